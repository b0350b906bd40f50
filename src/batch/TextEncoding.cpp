// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "TextEncoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace batch {

namespace {

// Windows-1252 bytes 0x80 to 0x9F; 0 where the code page assigns nothing.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

} // namespace

// The ranges follow what each length can hold: 7 bits in one byte, 11 in two, 16 in three, the
// rest in four. U+00E9 gives 0xC3 0xA9: 0xE9 >> 6 is 3, and its low six bits are 0x29. c is
// expected to be a code point that decodeUtf8 or windows1252CodePoint can return, since no range
// is checked here.
void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        // U+20AC comes out as 0xE2 0x82 0xAC.
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

namespace {

// Length of the well-formed UTF-8 sequence at i, 0 when malformed, -1 when cut by the end.
int sequenceLength(std::string_view s, std::size_t i)
{
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    if (c < 0x80) return 1;
    int n = 0;
    unsigned char low = 0x80, high = 0xBF; // the bounds of the second byte
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII. A
    // continuation byte met here, 0x80 to 0xBF, ends in the last branch and is malformed too.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) low = 0xA0;  // no overlong forms
        if (c == 0xED) high = 0x9F; // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        // 0xF0 followed by less than 0x90 would be an overlong form of a code point below U+10000;
        // 0xF4 followed by more than 0x8F would pass U+10FFFF.
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    for (int k = 1; k < n; ++k) {
        // The end is tested byte by byte, so -1 also says that the bytes present are a good start:
        // "E2 82" gives -1, but "E2 41" gives 0 even at the end of the text.
        if (i + std::size_t(k) >= s.size()) return -1;
        const unsigned char x = b(i + std::size_t(k));
        if (k == 1 ? (x < low || x > high) : (x < 0x80 || x > 0xBF)) return 0;
    }
    return n;
}

} // namespace

char32_t windows1252CodePoint(unsigned char byte)
{
    // Outside 0x80 to 0x9F the code page agrees with Latin-1, where a byte is its own code point.
    if (byte < 0x80 || byte >= 0xA0) return byte;
    const char16_t c = kHighControls[byte - 0x80];
    return c == 0 ? U'\uFFFD' : char32_t(c);
}

// i must be below s.size(), as sequenceLength reads that byte unchecked.
char32_t decodeUtf8(std::string_view s, std::size_t& i)
{
    const int n = sequenceLength(s, i);
    if (n <= 0) {
        // Advancing by one byte, not by the whole bad sequence, keeps callers' loops moving and
        // gives the next byte its own chance. A final "E2 82" thus yields U+FFFD twice.
        ++i;
        return U'\uFFFD';
    }
    const auto b = [&](std::size_t k) { return char32_t(static_cast<unsigned char>(s[k])); };
    char32_t c = 0;
    // sequenceLength has already checked the bytes, so the masks only strip the marker bits.
    switch (n) {
    case 1:
        c = b(i);
        break;
    case 2:
        c = ((b(i) & 0x1F) << 6) | (b(i + 1) & 0x3F);
        break;
    case 3:
        c = ((b(i) & 0x0F) << 12) | ((b(i + 1) & 0x3F) << 6) | (b(i + 2) & 0x3F);
        break;
    default:
        c = ((b(i) & 0x07) << 18) | ((b(i + 1) & 0x3F) << 12) | ((b(i + 2) & 0x3F) << 6) | (b(i + 3) & 0x3F);
        break;
    }
    i += std::size_t(n);
    return c;
}

bool isValidUtf8(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size();) {
        const int n = sequenceLength(bytes, i);
        // A sequence cut by the end counts as invalid here, unlike in detectEncoding on a partial
        // input.
        if (n <= 0) return false;
        i += std::size_t(n);
    }
    return true;
}

Encoding detectEncoding(std::string_view bytes, bool wholeInput)
{
    for (std::size_t i = 0; i < bytes.size();) {
        const int n = sequenceLength(bytes, i);
        if (n == -1 && !wholeInput) return Encoding::Utf8;
        if (n <= 0) return Encoding::Windows1252;
        i += std::size_t(n);
    }
    return Encoding::Utf8;
}

void EncodingScan::feed(std::string_view chunk)
{
    // Once false, the verdict is final and later chunks are ignored.
    if (!m_utf8) return;
    std::size_t i = 0;
    if (!m_carry.empty()) {
        // Complete the cut sequence with at most three bytes of this chunk.
        const std::size_t taken = std::min<std::size_t>(chunk.size(), 4 - m_carry.size());
        // m_carry holds one to three bytes, so joined never exceeds four, the longest sequence.
        std::string joined = m_carry + std::string(chunk.substr(0, taken));
        const int n = sequenceLength(joined, 0);
        if (n == -1) {
            m_carry = joined; // still cut: the chunk was shorter than the rest of it
            return;
        }
        if (n <= 0) {
            m_utf8 = false;
            return;
        }
        // n counts the carried bytes too, so they are taken off to find where this chunk goes on:
        // with "E2 82" carried and 0xAC first in the chunk, n is 3 and i becomes 1. n is always
        // greater than the carry's size, because the carry alone was incomplete.
        i = std::size_t(n) - m_carry.size();
        m_carry.clear();
    }
    const std::size_t size = chunk.size();
    while (i < size) {
        // Eight ASCII bytes at a time.
        while (i + 8 <= size) {
            std::uint64_t word;
            // memcpy because the position in the chunk need not be aligned for a 64-bit read.
            std::memcpy(&word, chunk.data() + i, 8);
            // A byte of UTF-8 beyond ASCII has its top bit set; the mask tests all eight at once,
            // whatever the byte order.
            if (word & 0x8080808080808080ull) break;
            i += 8;
        }
        if (i >= size) break;
        // Steps over the ASCII bytes ahead of the one that stopped the fast loop, and over a tail
        // shorter than eight bytes.
        if (static_cast<unsigned char>(chunk[i]) < 0x80) {
            ++i;
            continue;
        }
        const int n = sequenceLength(chunk, i);
        if (n == -1) {
            // The cut sequence is copied, at most three bytes, so the caller may reuse its buffer
            // before the next feed.
            m_carry.assign(chunk.substr(i));
            return;
        }
        if (n == 0) {
            m_utf8 = false;
            return;
        }
        i += std::size_t(n);
    }
}

Encoding EncodingScan::result() const
{
    // A sequence cut by the end of the input is no UTF-8.
    return m_utf8 && m_carry.empty() ? Encoding::Utf8 : Encoding::Windows1252;
}

std::string utf8ToWindows1252(std::string_view utf8)
{
    std::string out;
    // Each code point gives exactly one byte, so the result never outgrows its source.
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = decodeUtf8(utf8, i);
        // U+0080 to U+009F are not passed through: those byte values stand for other characters in
        // the code page, so such a code point becomes '?'.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        char byte = '?';
        // The index gives the byte back: U+0153 stands at 28, hence 0x9C.
        for (std::size_t k = 0; k < kHighControls.size(); ++k)
            if (kHighControls[k] != 0 && char32_t(kHighControls[k]) == c) byte = static_cast<char>(0x80 + k);
        out.push_back(byte);
    }
    return out;
}

std::string inEncoding(std::string_view utf8, Encoding encoding)
{
    return encoding == Encoding::Utf8 ? std::string(utf8) : utf8ToWindows1252(utf8);
}

std::string forTerminal(std::string_view bytes, Encoding encoding)
{
    std::string out;
    out.reserve(bytes.size());
    forEachCodePoint(bytes, encoding, [&](char32_t c) {
        // Line ends and tabs count as controls, so quoted text stays on one line. The range 0x80
        // to 0x9F is tested on code points, after decoding, so it does not touch UTF-8
        // continuation bytes.
        const bool control = c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0);
        appendUtf8(out, control ? U'?' : c);
    });
    return out;
}

} // namespace batch
