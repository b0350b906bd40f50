// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Where the tool's bytes come from and go to: a file, a standard stream or memory, so that the
// whole conversion runs in tests without touching the disk.
#pragma once

#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>

namespace batch {

// A read or write that failed in the operating system; what() is French.
class StreamError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A write to the output that failed: nothing more can be written anywhere.
class WriteError : public StreamError {
public:
    using StreamError::StreamError;
};

// "erreur d'écriture sur la sortie : plus de place sur le périphérique".
std::string writeFailure(int error);

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to size bytes into buffer; 0 only at the end of the input. Throws StreamError.
    virtual std::size_t read(char* buffer, std::size_t size) = 0;
};

class ByteSink {
public:
    virtual ~ByteSink() = default;
    // Throws WriteError.
    virtual void write(std::string_view bytes) = 0;
};

class MemorySource : public ByteSource {
public:
    explicit MemorySource(std::string_view data) : m_data(data) {}
    std::size_t read(char* buffer, std::size_t size) override;

private:
    std::string_view m_data;
};

// The bytes already read to look at a file's beginning, then the rest of the file.
class ReplaySource : public ByteSource {
public:
    ReplaySource(std::string_view replayed, ByteSource& rest) : m_replayed(replayed), m_rest(rest) {}
    std::size_t read(char* buffer, std::size_t size) override;
    // What has not been read again yet.
    std::string_view stillToReplay() const { return m_replayed; }

private:
    std::string_view m_replayed;
    ByteSource& m_rest;
};

class FileSource : public ByteSource {
public:
    explicit FileSource(std::FILE* file) : m_file(file) {}
    std::size_t read(char* buffer, std::size_t size) override;

private:
    std::FILE* m_file;
};

class StringSink : public ByteSink {
public:
    void write(std::string_view bytes) override { m_bytes.append(bytes); }
    const std::string& bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

class FileSink : public ByteSink {
public:
    explicit FileSink(std::FILE* file) : m_file(file) {}
    void write(std::string_view bytes) override;
    // Hands the C library's buffer to the system. Throws WriteError.
    void flush();

private:
    std::FILE* m_file;
};

} // namespace batch
