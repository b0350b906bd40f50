// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Builds small help files byte by byte, so a test can give the reader a structure that a compiler
// would never write (a loop in the directory, an object past the end of the file).
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace chmtest {

struct Entry {
    QByteArray name;
    quint64 space = 0;
    quint64 start = 0;
    quint64 length = 0;
};

constexpr quint32 kBlockLength = 0x200;

QByteArray listing(const std::vector<Entry>& entries, qint32 next = -1);
// An index block whose entries send every name to the given pages.
QByteArray index(const std::vector<std::pair<QByteArray, quint32>>& children);
// A whole file: header, directory of the given blocks, then the uncompressed data.
QByteArray file(const std::vector<QByteArray>& blocks, qint32 root, qint32 head, const QByteArray& data);
// A system record naming the start page and the title.
QByteArray systemRecord(const QByteArray& defaultTopic, const QByteArray& title);

// A copy of a compiled file whose directory gives the named object another length, written in as
// many bytes as the one it replaces; empty when the name is not in the directory or the length
// does not fit.
QByteArray withObjectLength(const QByteArray& file, const QByteArray& name, quint64 length);

// Writes bytes to a file in a fresh temporary folder that lives until the program ends.
QString writeTemporary(const QString& name, const QByteArray& bytes);

} // namespace chmtest
