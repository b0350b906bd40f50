// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// A compiled help file (.chm), read in-process. The file is outside input: its whole structure
// is checked before the decompressor sees it, so that a damaged or truncated file gives a clear
// failure instead of a crash or a hang.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

struct chmFile;

namespace kit {

// A help file that cannot be used; the message is French and names the file.
class ChmError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;

    // The file is there but damaged; the reason says how ("fichier tronqué").
    static ChmError damaged(const QString& fileName, const QString& reason);
};

class ChmFile {
public:
    // Limits that keep a hostile file from taking the machine's memory.
    static constexpr qint64 kMaxFileSize = 64 << 20;
    static constexpr quint64 kMaxObjectSize = 16 << 20;

    // Reads, checks and opens the file; throws ChmError.
    explicit ChmFile(const QString& fileName);
    // Checks and opens the bytes read from the file of that name; throws ChmError.
    ChmFile(const QString& fileName, const QByteArray& bytes);

    // The whole file as it lies on the disk, at most kMaxFileSize bytes; throws ChmError, which
    // says what stands there when it is not a file (a folder, a FIFO, a device). A FIFO is never
    // waited on; the read may wait on a slow or stalled disk: the viewer runs it off the window
    // thread.
    static QByteArray readWhole(const QString& fileName);
    ~ChmFile();
    ChmFile(const ChmFile&) = delete;
    ChmFile& operator=(const ChmFile&) = delete;

    QString fileName() const { return m_fileName; }

    // Text the file holds outside its pages (its system record, its contents and index lists):
    // UTF-8, else Latin-1.
    static QString decodeText(const QByteArray& bytes);

    // Paths inside the file start with "/" and ignore case, as the format wants.
    bool contains(const QString& path) const;
    // The object's bytes, or nothing when the file holds no such object or it cannot be read.
    // The objects read lately are kept (kReadCacheBytes in all), so that the start page checked
    // and then shown, a page shown again, and the style sheet and pictures every page asks for
    // are decompressed once. For one thread at a time, as the viewer's window thread reads.
    std::optional<QByteArray> read(const QString& path) const;
    static constexpr qsizetype kReadCacheBytes = 2 << 20;
    // The object's length as the directory records it, before anything is decompressed.
    std::optional<quint64> length(const QString& path) const;
    // Every object's path, as the file spells it, in path order regardless of case.
    QStringList paths() const;

    // From the file's system record; paths with a leading "/", empty when the file names none.
    QString title() const { return m_title; }
    QString defaultTopic() const { return m_defaultTopic; }
    QString contentsFile() const { return m_contentsFile; }
    QString indexFile() const { return m_indexFile; }

private:
    struct ChmObject {
        quint64 start = 0;
        quint64 length = 0;
        int space = 0;
        QByteArray name;
    };

    [[noreturn]] void fail(const QString& reason) const;
    void checkStructure(const QByteArray& bytes);
    void checkDirectoryBlock(const QByteArray& bytes, qint64 at, quint32 length, bool& listing, qint32& next,
                             std::vector<qint32>& children);
    void checkCompressedSection(const QByteArray& bytes);
    void checkObjectsApart();
    void openDecompressor(const QByteArray& bytes);
    void readSystemRecord();
    const ChmObject* find(const QString& path) const;

    // Owned from the moment it opens: a failure later in the constructor must still close it.
    struct Closer {
        void operator()(chmFile* chm) const;
    };

    QString m_fileName;
    std::map<QByteArray, ChmObject> m_objects; // keyed by the lower-case path
    quint64 m_dataOffset = 0;
    quint64 m_uncompressedLength = 0;
    std::unique_ptr<chmFile, Closer> m_chm;
    QString m_title;
    QString m_defaultTopic;
    QString m_contentsFile;
    QString m_indexFile;
    mutable std::map<const ChmObject*, QByteArray> m_readCache;
    mutable qsizetype m_readCacheBytes = 0;
};

} // namespace kit
