// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The runs go round a ring of 8 x threads slots, so that their buffers are reused and the reader
// can be at most that far ahead of the writing. The thread that finishes the run next in the
// input's order writes it, and those after it that are finished too, rather than wake another
// thread to do it: on a busy machine a thread woken can wait a while for a core, and every run
// after it would wait with it. One thread writes at a time. Whatever stops the rows (the end of
// the input, a row not UTF-8, a failed read or write, an exception in any thread) is met by the
// writing in the input's order; the calling thread then stops every thread before it returns or
// throws.
#include "ParallelRows.h"

#include "CsvReader.h"
#include "CsvWriter.h"

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace batch {

namespace {

// Runs held for each thread. Runs are written in turn: while the thread on one is held up (on a
// busy machine a thread is often kept off its core for several milliseconds, a few times what
// converting a run takes), the others go on with the runs after it only as far as the ring
// reaches. On 15 busy cores, 10 million rows took a median 1.83 s with 4 runs a thread, 1.42 s
// with 8 and 1.22 s with 16, for 43, 72 and 126 MB resident.
constexpr std::size_t kRunsPerThread = 8;

struct Run {
    enum class State { Free, Read, Converting, Done };
    State state = State::Free;

    // The reader's.
    RecordSplitter::Piece piece = RecordSplitter::Piece::End;
    std::string input;
    std::uint64_t firstLine = 0;
    CsvRecord longRecord;
    std::string readFailure;
    bool last = false; // the input ends with this run

    // The converter's.
    std::string output;
    std::vector<std::string> messages;
    std::string notUtf8;
    bool rowFailed = false;

    std::exception_ptr failure; // thrown while reading or converting it
};

// The input of the run a converter is on.
class RunInput : public ByteSource {
public:
    std::size_t read(char* buffer, std::size_t size) override { return m_bytes.read(buffer, size); }
    void setRun(const Run& run) { m_bytes = MemorySource(run.input); }

private:
    MemorySource m_bytes{{}};
};

// Appends to the run a converter is on.
class RunOutput : public ByteSink {
public:
    void write(std::string_view bytes) override { m_run->output.append(bytes); }
    void setRun(Run& run) { m_run = &run; }

private:
    Run* m_run = nullptr;
};

class RunMessages : public DiagnosticSink {
public:
    void line(std::string_view utf8) override { m_run->messages.emplace_back(utf8); }
    void setRun(Run& run) { m_run = &run; }

private:
    Run* m_run = nullptr;
};

class Pipeline {
public:
    Pipeline(RecordSplitter& splitter, const RowSettings& settings, ByteSink& output, DiagnosticSink& diagnostics,
             bool& rowFailed, unsigned threads, std::size_t chunkBytes)
        : m_splitter(splitter), m_settings(settings), m_output(output), m_diagnostics(diagnostics),
          m_rowFailed(rowFailed), m_chunkBytes(chunkBytes), m_runs(kRunsPerThread * std::size_t(threads))
    {
        // Started last: every thread sees the pipeline whole. If one cannot be started, those
        // that were are stopped by the destructor.
        try {
            m_threads.emplace_back([this] { readRuns(); });
            for (unsigned t = 0; t < threads; ++t) m_threads.emplace_back([this] { convertRuns(); });
        } catch (...) {
            stopAndJoin();
            throw;
        }
    }
    ~Pipeline() { stopAndJoin(); }
    Pipeline(const Pipeline&) = delete;
    Pipeline& operator=(const Pipeline&) = delete;

    // Once the rows have stopped, with every thread: how, or what was thrown.
    RowsEnd wait()
    {
        {
            std::unique_lock lock(m_mutex);
            m_toFinish.wait(lock, [&] { return m_finished; });
        }
        stopAndJoin();
        if (m_failure) std::rethrow_exception(m_failure);
        return m_end;
    }

private:
    Run& slot(std::uint64_t index) { return m_runs[index % m_runs.size()]; }

    void stopAndJoin()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_toRead.notify_all();
        m_toConvert.notify_all();
        // A reader inside a read stops once the read returns.
        for (std::thread& t : m_threads)
            if (t.joinable()) t.join();
        m_threads.clear();
    }

    // Marks the run done and, unless another thread is writing, writes it and the runs after it
    // that are done, in order.
    void finishRun(Run& run)
    {
        std::unique_lock lock(m_mutex);
        run.state = Run::State::Done;
        if (m_writing) return;
        m_writing = true;
        bool freed = false;
        while (!m_finished && m_written < m_read && slot(m_written).state == Run::State::Done) {
            Run& next = slot(m_written);
            lock.unlock();
            const bool last = write(next);
            lock.lock();
            if (last) {
                m_finished = true;
                m_stop = true;
                break;
            }
            next.state = Run::State::Free;
            ++m_written;
            freed = true;
        }
        m_writing = false;
        const bool finished = m_finished;
        lock.unlock();
        if (finished) {
            m_toFinish.notify_one();
            m_toRead.notify_all();
            m_toConvert.notify_all();
        } else if (freed) {
            m_toRead.notify_one();
        }
    }

    // True when the rows stop with this run, m_end or m_failure saying how.
    bool write(Run& run)
    {
        try {
            if (run.failure) std::rethrow_exception(run.failure);
            for (const std::string& m : run.messages) m_diagnostics.line(m);
            if (!run.output.empty()) m_output.write(run.output);
        } catch (...) {
            m_failure = std::current_exception();
            return true;
        }
        m_rowFailed = m_rowFailed || run.rowFailed;
        if (!run.notUtf8.empty()) {
            m_end = {RowsEnd::Kind::NotUtf8, run.notUtf8};
            return true;
        }
        if (!run.readFailure.empty()) {
            m_end = {RowsEnd::Kind::ReadFailed, run.readFailure};
            return true;
        }
        return run.last;
    }

    void readRuns()
    {
        for (std::uint64_t index = 0;; ++index) {
            Run* run = nullptr;
            {
                std::unique_lock lock(m_mutex);
                m_toRead.wait(lock, [&] { return m_stop || index - m_written < m_runs.size(); });
                if (m_stop) return;
                run = &slot(index);
            }
            // The slot is the reader's alone until it is marked read; what it held is written. A
            // run grown for a long record gives its memory back.
            if (run->input.capacity() > 2 * m_chunkBytes) std::string().swap(run->input);
            if (run->output.capacity() > 8 * m_chunkBytes) std::string().swap(run->output);
            run->failure = nullptr;
            run->readFailure.clear();
            run->last = false;
            run->output.clear();
            run->messages.clear();
            run->notUtf8.clear();
            run->rowFailed = false;
            try {
                run->piece = m_splitter.next(run->input, run->firstLine, run->longRecord, m_chunkBytes);
                run->last = run->piece == RecordSplitter::Piece::End;
            } catch (const StreamError& error) {
                run->readFailure = error.what();
                run->last = true;
            } catch (...) {
                run->failure = std::current_exception();
                run->last = true;
            }
            if (run->last) {
                // Nothing to convert: the converters stop once they have taken the runs before.
                {
                    const std::lock_guard lock(m_mutex);
                    m_read = index + 1;
                    m_readerDone = true;
                }
                m_toConvert.notify_all();
                finishRun(*run);
                return;
            }
            {
                const std::lock_guard lock(m_mutex);
                run->state = Run::State::Read;
                m_read = index + 1;
            }
            m_toConvert.notify_one();
        }
    }

    void convertRuns()
    {
        const RowSettings& s = m_settings;
        RunInput input;
        CsvReader reader(input, s.layout.delimiter);
        RunOutput output;
        RunMessages messages;
        CsvWriter writer(output, s.layout.delimiter, s.lineEnd);
        RowWriter rows(s.layout, writer, messages);
        for (;;) {
            Run* run = nullptr;
            std::uint64_t index = 0;
            {
                std::unique_lock lock(m_mutex);
                m_toConvert.wait(lock, [&] { return m_stop || m_taken < m_read || m_readerDone; });
                if (m_stop || m_taken == m_read) return;
                index = m_taken++;
                run = &slot(index);
                if (run->state != Run::State::Read) continue; // the last one: nothing to convert
                run->state = Run::State::Converting;
            }
            input.setRun(*run);
            reader.restart(run->firstLine);
            output.setRun(*run);
            messages.setRun(*run);
            convert(*run, index, reader, writer, rows);
            finishRun(*run);
        }
    }

    void convert(Run& run, std::uint64_t index, CsvReader& reader, CsvWriter& writer, RowWriter& rows)
    {
        try {
            if (m_settings.beforeEachRun) m_settings.beforeEachRun(index);
            if (run.piece == RecordSplitter::Piece::LongRecord) {
                rows.write(run.longRecord, m_settings.name);
            } else {
                CsvRecord record;
                while (reader.next(record)) {
                    if (m_settings.checkUtf8 && !record.tooLong) {
                        run.notUtf8 = notUtf8Problem(record);
                        if (!run.notUtf8.empty()) break;
                    }
                    rows.write(record, m_settings.name);
                }
            }
            writer.flush();
        } catch (...) {
            run.failure = std::current_exception();
        }
        run.rowFailed = rows.rowFailed();
        rows.clearRowFailed();
    }

    RecordSplitter& m_splitter;
    const RowSettings& m_settings;
    ByteSink& m_output;
    DiagnosticSink& m_diagnostics;
    bool& m_rowFailed;
    const std::size_t m_chunkBytes;

    std::mutex m_mutex;
    std::condition_variable m_toRead;
    std::condition_variable m_toConvert;
    std::condition_variable m_toFinish;
    std::vector<Run> m_runs;
    std::uint64_t m_read = 0;    // runs the reader has handed out
    std::uint64_t m_taken = 0;   // runs a converter has taken, or passed over
    std::uint64_t m_written = 0; // runs written
    bool m_readerDone = false;
    bool m_writing = false;  // a thread is writing runs
    bool m_finished = false; // the rows have stopped: m_end or m_failure says how
    bool m_stop = false;
    RowsEnd m_end;
    std::exception_ptr m_failure;
    std::vector<std::thread> m_threads;
};

} // namespace

RowsEnd convertRowsInParallel(RecordSplitter& splitter, const RowSettings& settings, ByteSink& output,
                              DiagnosticSink& diagnostics, bool& rowFailed, unsigned threads, std::size_t chunkBytes)
{
    Pipeline pipeline(splitter, settings, output, diagnostics, rowFailed, threads, chunkBytes);
    return pipeline.wait();
}

} // namespace batch
