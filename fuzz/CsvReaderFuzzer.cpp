// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Any bytes, read as records with each delimiter, must write back to bytes that read back to the
// same records; read again with a small limit, arriving a few bytes at a time, they must give the
// same records, those over the limit passed over without their fields and without the buffer
// growing for them, whichever way the bytes arrive; and the whole conversion of qorvane-calc must
// take any bytes without failing.
#include "BatchConverter.h"
#include "CsvReader.h"
#include "CsvWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace {

struct Record {
    std::vector<std::string> fields;
    std::uint64_t line;
    std::uint64_t lastLine;
    std::string terminator;
    bool unterminatedQuote;
    bool tooLong;
    bool operator==(const Record&) const = default;
};

using Records = std::vector<Record>;

constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

// Hands out at most step bytes at a time, and notes the most the reader asks for: its buffer.
class TrickleSource : public batch::ByteSource {
public:
    TrickleSource(std::string_view data, std::size_t step) : m_data(data), m_step(step) {}
    std::size_t read(char* buffer, std::size_t size) override
    {
        if (m_firstRequest == 0) m_firstRequest = size;
        m_largestRequest = std::max(m_largestRequest, size);
        const std::size_t n = std::min({size, m_step, m_data.size()});
        std::copy_n(m_data.data(), n, buffer);
        m_data.remove_prefix(n);
        return n;
    }
    std::size_t firstRequest() const { return m_firstRequest; }
    std::size_t largestRequest() const { return m_largestRequest; }

private:
    std::string_view m_data;
    std::size_t m_step;
    std::size_t m_firstRequest = 0;
    std::size_t m_largestRequest = 0;
};

Records readAll(batch::ByteSource& source, char delimiter, std::size_t limit)
{
    batch::CsvReader reader(source, delimiter);
    batch::CsvRecord r;
    Records out;
    while (reader.next(r, limit)) {
        // Each record starts on the line after the one the record before it ended on.
        if (r.lastLine < r.line || (!out.empty() && r.line != out.back().lastLine + 1)) std::abort();
        if (r.tooLong && !r.fields.empty()) std::abort();
        out.push_back({{r.fields.begin(), r.fields.end()},
                       r.line,
                       r.lastLine,
                       std::string(r.terminator),
                       r.unterminatedQuote,
                       r.tooLong});
    }
    return out;
}

class Discard : public batch::DiagnosticSink {
public:
    void line(std::string_view) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // For the reader, the first two bytes choose a limit under 256 and reads of 1 to 16 bytes, so
    // that short inputs hold records over the limit and split them anywhere; the rest is the text.
    const std::size_t limit = size >= 2 ? data[0] : 1;
    const std::size_t step = size >= 2 ? 1 + data[1] % 16 : 1;
    const std::string_view text = size >= 2 ? input.substr(2) : input;

    for (const char delimiter : {';', ',', '\t'}) {
        batch::MemorySource whole(text);
        const Records records = readAll(whole, delimiter, kNoLimit);

        batch::StringSink sink;
        {
            batch::CsvWriter writer(sink, delimiter, "\r\n");
            for (const Record& r : records) {
                if (r.tooLong) std::abort();
                for (const auto& f : r.fields) writer.field(f);
                writer.endRecord();
            }
        }
        batch::MemorySource written(sink.bytes());
        const Records back = readAll(written, delimiter, kNoLimit);
        if (back.size() != records.size()) std::abort();
        for (std::size_t i = 0; i < records.size(); ++i)
            if (back[i].fields != records[i].fields) std::abort();

        // The same records with the small limit: those over it only lose their fields.
        TrickleSource trickle(text, step);
        const Records limited = readAll(trickle, delimiter, limit);
        if (limited.size() != records.size()) std::abort();
        for (std::size_t i = 0; i < records.size(); ++i) {
            Record expected = records[i];
            if (limited[i].tooLong) {
                expected.fields.clear();
                expected.tooLong = true;
            }
            if (limited[i] != expected) std::abort();
        }
        if (trickle.largestRequest() > std::max(trickle.firstRequest(), limit + 1)) std::abort();
        // Which records are over the limit does not depend on how the bytes arrive.
        batch::MemorySource atOnce(text);
        if (readAll(atOnce, delimiter, limit) != limited) std::abort();
    }

    batch::StringSink output;
    Discard diagnostics;
    batch::BatchConverter converter({}, output, diagnostics);
    batch::MemorySource source(input);
    converter.convert(source, "fuzz.csv");
    converter.finish();
    const int status = converter.exitStatus();
    if (status < 0 || status > 2) std::abort();
    return 0;
}
