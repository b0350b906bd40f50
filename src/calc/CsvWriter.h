// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Writes records the way CsvReader reads them back: a field is quoted only when it holds the
// delimiter, a quote or a line break. Output is gathered and handed to the sink in large blocks.
#pragma once

#include "calc/ByteStreams.h"

#include <string>
#include <string_view>

namespace calc {

class CsvWriter {
public:
    CsvWriter(ByteSink& sink, char delimiter, std::string_view lineEnd);
    ~CsvWriter();
    CsvWriter(const CsvWriter&) = delete;
    CsvWriter& operator=(const CsvWriter&) = delete;

    void Field(std::string_view text);
    void EndRecord();
    // Bytes written as they are, outside any record (a byte order mark).
    void Raw(std::string_view bytes) { m_pending.append(bytes); }
    void Flush();

private:
    ByteSink& m_sink;
    char m_delimiter;
    std::string m_lineEnd;
    std::string m_pending;
    bool m_firstField = true;
};

} // namespace calc
