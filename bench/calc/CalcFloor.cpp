// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The floor qorvane-calc is measured against: the same file read and written unchanged, with the
// same reader and writer, and nothing computed. Standard input to standard output, ";" records.
#include "ByteStreams.h"
#include "CsvReader.h"
#include "CsvWriter.h"

#include <cstdio>

int main()
{
    batch::FileSource input(stdin);
    batch::FileSink output(stdout);
    batch::CsvReader reader(input, ';');
    batch::CsvWriter writer(output, ';', "\r\n");
    batch::CsvRecord record;
    while (reader.next(record)) {
        for (const std::string_view field : record.fields) writer.field(field);
        writer.endRecord();
    }
    writer.flush();
    return std::fflush(stdout) == 0 ? 0 : 2;
}
