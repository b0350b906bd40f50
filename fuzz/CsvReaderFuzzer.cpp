// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Any bytes, read as records with each delimiter, must write back to bytes that read back to the
// same records; and the whole conversion of qorvane-calc must take any bytes without failing.
#include "BatchConverter.h"
#include "CsvReader.h"
#include "CsvWriter.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Records = std::vector<std::vector<std::string>>;

Records ReadAll(std::string_view bytes, char delimiter)
{
    calc::MemorySource source(bytes);
    calc::CsvReader reader(source, delimiter);
    calc::CsvRecord record;
    Records out;
    while (reader.Next(record)) out.emplace_back(record.Fields.begin(), record.Fields.end());
    return out;
}

class Discard : public calc::DiagnosticSink {
public:
    void Line(std::string_view) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    for (const char delimiter : {';', ',', '\t'}) {
        Records records;
        try {
            records = ReadAll(input, delimiter);
        } catch (const calc::RecordTooLong&) {
            continue;
        }
        calc::StringSink sink;
        {
            calc::CsvWriter writer(sink, delimiter, "\r\n");
            for (const auto& r : records) {
                for (const auto& f : r) writer.Field(f);
                writer.EndRecord();
            }
        }
        if (ReadAll(sink.Bytes(), delimiter) != records) std::abort();
    }

    calc::StringSink output;
    Discard diagnostics;
    calc::BatchConverter converter({}, output, diagnostics);
    calc::MemorySource source(input);
    converter.Convert(source, "fuzz.csv");
    converter.Finish();
    const int status = converter.ExitStatus();
    if (status < 0 || status > 2) std::abort();
    return 0;
}
