// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The whole conversion of qorvane-calc on records over the reader's own 1 MiB limit, from short
// inputs: past the header, a marked byte stands for a long run of the byte after it. Any bytes so
// scaled up must convert without failing. Kept apart from the CSV reader's harness, whose inputs
// stay short and fast: each record over the limit is a mebibyte read byte by byte.
#include "BatchConverter.h"
#include "CsvReader.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

namespace {

// Where the header ends, whichever delimiter the conversion takes: after the most lines its
// first record spans with any of them.
std::size_t headerLength(std::string_view input)
{
    std::uint64_t lines = 0;
    for (const char delimiter : {';', ',', '\t'}) {
        batch::MemorySource source(input);
        batch::CsvReader reader(source, delimiter);
        batch::CsvRecord header;
        if (reader.next(header, std::numeric_limits<std::size_t>::max())) lines = std::max(lines, header.lastLine);
    }
    // Past that many line ends: CR LF, LF or a lone CR.
    std::size_t at = 0;
    for (std::uint64_t ends = 0; at < input.size() && ends < lines; ++at) {
        if (input[at] == '\n' || (input[at] == '\r' && (at + 1 == input.size() || input[at + 1] != '\n'))) ++ends;
    }
    return at;
}

// Past the header, the mark and the byte after it become a run of that byte a little over half
// the reader's limit: two of them make a record over it. Line ends are not repeated (each would be
// a record of its own), and a few runs are enough. A header over the limit is the unit tests':
// matching its columns byte by byte, instrumented, takes seconds.
constexpr char kRunMark = '\x01';
constexpr std::size_t kRunLength = batch::CsvReader::kMaxRecordBytes / 2 + 1;
constexpr int kMostRuns = 4;

std::string scaledUp(std::string_view input)
{
    std::string out;
    int runs = 0;
    for (std::size_t i = 0, header = headerLength(input); i < input.size(); ++i) {
        const bool run = i >= header && input[i] == kRunMark && i + 1 < input.size() && input[i + 1] != '\n' &&
                         input[i + 1] != '\r' && runs < kMostRuns;
        if (!run) {
            out.push_back(input[i]);
            continue;
        }
        out.append(kRunLength, input[++i]);
        ++runs;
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
    const std::string scaled = scaledUp(std::string_view(reinterpret_cast<const char*>(data), size));
    batch::StringSink output;
    Discard diagnostics;
    batch::BatchConverter converter({}, output, diagnostics);
    batch::MemorySource source(scaled);
    converter.convert(source, "fuzz.csv");
    converter.finish();
    const int status = converter.exitStatus();
    if (status < 0 || status > 2) std::abort();
    return 0;
}
