// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The two encodings laboratory exports come in. Input bytes are passed through as they are; only
// the tool's own French texts are written in the input's encoding, and texts quoted in messages
// on the terminal are turned into UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace batch {

enum class Encoding { Utf8, Windows1252 };

inline constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool isValidUtf8(std::string_view bytes);

// UTF-8 when the bytes are valid UTF-8 (pure ASCII included), Windows-1252 otherwise. When the
// bytes are only the beginning of the input, a sequence cut at their end does not count against
// UTF-8.
Encoding detectEncoding(std::string_view bytes, bool wholeInput);

// A whole input's encoding, decided chunk by chunk as detectEncoding decides it on the whole: a
// file is read through once before it is converted, so that a Windows-1252 name far down the
// file decides as surely as one in its first line. Plain ASCII, nearly every byte of an export,
// is passed over eight bytes at a time.
class EncodingScan {
public:
    void feed(std::string_view chunk);
    // False once a byte is met that UTF-8 cannot hold: the rest need not be read.
    bool stillUtf8() const { return m_utf8; }
    Encoding result() const;

private:
    bool m_utf8 = true;
    std::string m_carry; // the start of a sequence cut by the end of the last chunk
};

// For the tool's own texts only: every character they use exists in Windows-1252; any other
// becomes '?'.
std::string utf8ToWindows1252(std::string_view utf8);

// The tool's own UTF-8 text in the given output encoding.
std::string inEncoding(std::string_view utf8, Encoding encoding);

// Input text made fit for a terminal line: UTF-8, control characters shown as '?'. A
// Windows-1252 byte becomes the character the code page gives it, its five unassigned bytes
// U+FFFD.
std::string forTerminal(std::string_view bytes, Encoding encoding);

char32_t windows1252CodePoint(unsigned char byte);

void appendUtf8(std::string& out, char32_t c);

// One code point of UTF-8 from position i (advanced); U+FFFD for a malformed sequence.
char32_t decodeUtf8(std::string_view bytes, std::size_t& i);

// Calls f with each code point of bytes read in the given encoding (invalid UTF-8 bytes as
// U+FFFD).
template <typename Function> void forEachCodePoint(std::string_view bytes, Encoding encoding, Function&& f)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (encoding == Encoding::Windows1252) {
            f(windows1252CodePoint(static_cast<unsigned char>(bytes[i++])));
        } else {
            f(decodeUtf8(bytes, i));
        }
    }
}

} // namespace batch
