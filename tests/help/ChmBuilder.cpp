// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "ChmBuilder.h"

#include <QFile>
#include <QTemporaryDir>

namespace chmtest {

namespace {

void Put32(QByteArray& b, quint32 v)
{
    for (int i = 0; i < 4; ++i) b.append(char(v >> (8 * i)));
}
void Put64(QByteArray& b, quint64 v)
{
    Put32(b, quint32(v));
    Put32(b, quint32(v >> 32));
}
void PutEncInt(QByteArray& b, quint64 v)
{
    QByteArray bytes(1, char(v & 0x7f));
    while (v >>= 7) bytes.prepend(char(0x80 | (v & 0x7f)));
    b.append(bytes);
}
// Entries that do not fit are cut at the block's end, as a damaged file would have them.
QByteArray Finish(QByteArray block)
{
    const quint32 freeSpace = block.size() < qsizetype(BlockLength) ? BlockLength - quint32(block.size()) : 0;
    for (int i = 0; i < 4; ++i) block[4 + i] = char(freeSpace >> (8 * i));
    block.resize(BlockLength, '\0');
    return block;
}

} // namespace

QByteArray Listing(const std::vector<Entry>& entries, qint32 next)
{
    QByteArray b("PMGL");
    Put32(b, 0); // free space, set when finished
    Put32(b, 0);
    Put32(b, quint32(-1));
    Put32(b, quint32(next));
    for (const Entry& e : entries) {
        PutEncInt(b, quint64(e.Name.size()));
        b.append(e.Name);
        PutEncInt(b, e.Space);
        PutEncInt(b, e.Start);
        PutEncInt(b, e.Length);
    }
    return Finish(b);
}

QByteArray Index(const std::vector<std::pair<QByteArray, quint32>>& children)
{
    QByteArray b("PMGI");
    Put32(b, 0);
    for (const auto& [name, page] : children) {
        PutEncInt(b, quint64(name.size()));
        b.append(name);
        PutEncInt(b, page);
    }
    return Finish(b);
}

QByteArray File(const std::vector<QByteArray>& blocks, qint32 root, qint32 head, const QByteArray& data)
{
    constexpr quint64 dirOffset = 0x60;
    const quint64 dirLength = 0x54 + quint64(blocks.size()) * BlockLength;
    QByteArray b("ITSF");
    Put32(b, 3);
    Put32(b, 0x60);
    Put32(b, 1);
    Put32(b, 0);        // time stamp
    Put32(b, 0x40c);    // language
    b.append(32, '\0'); // two identifiers
    Put64(b, 0);        // unused section
    Put64(b, 0);
    Put64(b, dirOffset);
    Put64(b, dirLength);
    Put64(b, dirOffset + dirLength);

    b.append("ITSP");
    Put32(b, 1);
    Put32(b, 0x54);
    Put32(b, 0x0a);
    Put32(b, BlockLength);
    Put32(b, 2);
    Put32(b, 1);
    Put32(b, quint32(root));
    Put32(b, quint32(head));
    Put32(b, quint32(head));
    Put32(b, quint32(-1));
    Put32(b, quint32(blocks.size()));
    Put32(b, 0x40c);
    b.append(16, '\0');
    Put32(b, 0x54);
    Put32(b, quint32(-1));
    Put32(b, quint32(-1));
    Put32(b, quint32(-1));
    for (const QByteArray& block : blocks) b.append(block);
    b.append(data);
    return b;
}

QByteArray SystemRecord(const QByteArray& defaultTopic, const QByteArray& title)
{
    QByteArray b;
    Put32(b, 3);
    for (const auto& [code, text] : {std::pair{2, defaultTopic}, std::pair{3, title}}) {
        b.append(char(code));
        b.append('\0');
        const qsizetype length = text.size() + 1;
        b.append(char(length));
        b.append(char(length >> 8));
        b.append(text);
        b.append('\0');
    }
    return b;
}

QString WriteTemporary(const QString& name, const QByteArray& bytes)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) return {};
    return path;
}

} // namespace chmtest
