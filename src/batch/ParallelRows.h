// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The rows of one input converted on several threads, written as one thread writes them: one
// thread cuts the input into runs of whole records, in order; each run is converted by whichever
// thread is free, into bytes and messages of its own; the calling thread writes the runs in the
// input's order. At most 8 x threads runs are held at once, read, converted or waiting to be
// written, each of about chunkBytes of input (a record of up to 1 MiB makes one run longer) with
// its output, however long the input.
#pragma once

#include "ByteStreams.h"
#include "RecordSplitter.h"
#include "RowWriter.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace batch {

// What stopped the rows: the input's end, a row that UTF-8 cannot hold (when the encoding was
// decided on the beginning), or a failed read; message says which row or why.
struct RowsEnd {
    enum class Kind { InputEnd, NotUtf8, ReadFailed };
    Kind kind = Kind::InputEnd;
    std::string message;
};

struct RowSettings {
    RowLayout layout;
    std::string lineEnd;
    bool checkUtf8 = false;
    std::string_view name;                            // before line numbers in messages
    std::function<void(std::uint64_t)> beforeEachRun; // for tests: see Parallelism
};

// Every row the splitter gives, written to output and its messages to diagnostics in the input's
// order, rowFailed set when one could not be computed. Returns once the rows stop, after the rows
// before that point were written and their messages given; every other thread has stopped by
// then. Throws WriteError, or what a thread threw, once the threads have stopped.
RowsEnd convertRowsInParallel(RecordSplitter& splitter, const RowSettings& settings, ByteSink& output,
                              DiagnosticSink& diagnostics, bool& rowFailed, unsigned threads, std::size_t chunkBytes);

} // namespace batch
