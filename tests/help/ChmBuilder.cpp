// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "ChmBuilder.h"

#include <QFile>
#include <QTemporaryDir>

namespace chmtest {

namespace {

// Writes the low byte first whatever the machine's own byte order: 0x200 becomes 00 02 00 00.
void put32(QByteArray& b, quint32 v)
{
    for (int i = 0; i < 4; ++i) b.append(char(v >> (8 * i)));
}
void put64(QByteArray& b, quint64 v)
{
    // Low half first, so the eight bytes together are little-endian too.
    put32(b, quint32(v));
    put32(b, quint32(v >> 32));
}
void putEncInt(QByteArray& b, quint64 v)
{
    // Groups of seven bits, the highest first, with the top bit set on every byte but the last:
    // 600 becomes 84 58 (4 * 128 + 88). Zero still takes one byte.
    QByteArray bytes(1, char(v & 0x7f));
    while (v >>= 7) bytes.prepend(char(0x80 | (v & 0x7f)));
    b.append(bytes);
}
// The number at, moved past it.
quint64 takeEncInt(const QByteArray& b, qsizetype& at)
{
    quint64 v = 0;
    // Stops at the first byte without its top bit, or at the end of the buffer, so a number cut
    // short cannot read past it.
    while (at < b.size()) {
        const auto c = uchar(b[at++]);
        v = v << 7 | (c & 0x7f);
        if (!(c & 0x80)) break;
    }
    return v;
}
// Entries that do not fit are cut at the block's end, as a damaged file would have them.
QByteArray finish(QByteArray block)
{
    // An overfull block declares no free space; without the test the unsigned subtraction would
    // wrap to a huge number.
    const quint32 freeSpace = block.size() < qsizetype(kBlockLength) ? kBlockLength - quint32(block.size()) : 0;
    // Bytes 4 to 7 follow the four-letter signature; both callers have put a zero there to be
    // replaced.
    for (int i = 0; i < 4; ++i) block[4 + i] = char(freeSpace >> (8 * i));
    block.resize(kBlockLength, '\0');
    return block;
}

} // namespace

QByteArray listing(const std::vector<Entry>& entries, qint32 next)
{
    QByteArray b("PMGL");
    put32(b, 0); // free space, set when finished
    put32(b, 0);
    put32(b, quint32(-1));
    // Number of the block that follows in the chain; -1 ends it.
    put32(b, quint32(next));
    for (const Entry& e : entries) {
        putEncInt(b, quint64(e.name.size()));
        b.append(e.name);
        putEncInt(b, e.space);
        putEncInt(b, e.start);
        putEncInt(b, e.length);
    }
    return finish(b);
}

QByteArray index(const std::vector<std::pair<QByteArray, quint32>>& children)
{
    QByteArray b("PMGI");
    put32(b, 0);
    for (const auto& [name, page] : children) {
        putEncInt(b, quint64(name.size()));
        b.append(name);
        putEncInt(b, page);
    }
    return finish(b);
}

QByteArray file(const std::vector<QByteArray>& blocks, qint32 root, qint32 head, const QByteArray& data)
{
    constexpr quint64 kDirOffset = 0x60;
    // The directory is its 0x54-byte header plus the blocks. With one block that is 0x254, so the
    // data starts at 0x60 + 0x254 = 0x2b4.
    const quint64 dirLength = 0x54 + quint64(blocks.size()) * kBlockLength;
    QByteArray b("ITSF");
    put32(b, 3);
    put32(b, 0x60);
    put32(b, 1);
    put32(b, 0);        // time stamp
    put32(b, 0x40c);    // language
    b.append(32, '\0'); // two identifiers
    put64(b, 0);        // unused section
    put64(b, 0);
    put64(b, kDirOffset);
    put64(b, dirLength);
    // Where the data starts; the entries of section 0 count their start from here.
    put64(b, kDirOffset + dirLength);

    b.append("ITSP");
    put32(b, 1);
    put32(b, 0x54);
    put32(b, 0x0a);
    put32(b, kBlockLength);
    put32(b, 2);
    put32(b, 1);
    put32(b, quint32(root));
    // The same block is given as first and last listing.
    put32(b, quint32(head));
    put32(b, quint32(head));
    put32(b, quint32(-1));
    put32(b, quint32(blocks.size()));
    put32(b, 0x40c);
    b.append(16, '\0');
    put32(b, 0x54);
    put32(b, quint32(-1));
    put32(b, quint32(-1));
    put32(b, quint32(-1));
    for (const QByteArray& block : blocks) b.append(block);
    b.append(data);
    return b;
}

QByteArray systemRecord(const QByteArray& defaultTopic, const QByteArray& title)
{
    QByteArray b;
    put32(b, 3);
    for (const auto& [code, text] : {std::pair{2, defaultTopic}, std::pair{3, title}}) {
        b.append(char(code));
        b.append('\0');
        // The closing zero counts: "p.htm" is stored with length 6.
        const qsizetype length = text.size() + 1;
        b.append(char(length));
        b.append(char(length >> 8));
        b.append(text);
        b.append('\0');
    }
    return b;
}

QByteArray withObjectLength(const QByteArray& file, const QByteArray& name, quint64 length)
{
    // A directory entry: the name's length, the name, its section, its start and its length.
    QByteArray entry;
    // With its length in front, a name does not match as the tail of a longer one.
    putEncInt(entry, quint64(name.size()));
    entry.append(name);
    const qsizetype found = file.indexOf(entry);
    if (found < 0) return {};
    qsizetype at = found + entry.size();
    (void)takeEncInt(file, at); // section
    (void)takeEncInt(file, at); // start
    const qsizetype lengthAt = at;
    (void)takeEncInt(file, at);
    const qsizetype width = at - lengthAt;
    // Leading groups of zero bits keep the width.
    QByteArray encoded;
    // Example: 300 in three bytes becomes 80 82 2c. Keeping the width leaves every later byte of
    // the file where it was.
    for (qsizetype i = width - 1; i >= 0; --i) {
        const auto group = char((length >> (7 * i)) & 0x7f);
        encoded.append(i > 0 ? char(0x80 | group) : group);
    }
    // Bits left above the groups mean the length does not fit: 128 in one byte is refused. From
    // ten bytes on all 64 bits fit, and a shift by 70 would be undefined.
    if (width < 10 && length >> (7 * width) != 0) return {};
    QByteArray copy = file;
    copy.replace(lengthAt, width, encoded);
    return copy;
}

QString writeTemporary(const QString& name, const QByteArray& bytes)
{
    // One folder serves all calls, so writing a name again replaces the earlier file.
    static QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) return {};
    return path;
}

} // namespace chmtest
