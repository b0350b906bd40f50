// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "ChmFile.h"

#include <chm_lib.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <tuple>
#include <vector>

namespace kit {

namespace {

// The header's length goes with its version: 0x58 bytes end just after the directory's length at
// 0x50, and version 3 adds eight bytes for the offset of the data.
constexpr qint64 kItsfV2Length = 0x58;
constexpr qint64 kItsfV3Length = 0x60;
constexpr quint64 kItspLength = 0x54;
constexpr quint32 kListingHeader = 0x14;
constexpr quint32 kIndexHeader = 0x08;
// Besides the number of directory blocks, this bounds the page numbers of index entries, so that
// they fit a qint32, and the reset figure in checkCompressedSection.
constexpr quint32 kMaxDirectoryBlocks = 1 << 16;
// An LZX frame is 32 KiB; a frame never grows by more than this when compressed.
constexpr quint64 kLzxFrame = 0x8000;
constexpr quint64 kLzxFrameSlack = 6144;

// The form under which names are stored and looked up, so that case does not matter. Qt 6 lowers
// ASCII letters only: "/Index.HTM" and "/index.htm" meet, while the UTF-8 bytes of "É" and "é"
// stay different.
QByteArray key(const QByteArray& name)
{
    return name.toLower();
}

const QByteArray& contentKey()
{
    static const QByteArray kKey = key("::DataSpace/Storage/MSCompressed/Content");
    return kKey;
}
const QByteArray& controlDataKey()
{
    static const QByteArray kKey = key("::DataSpace/Storage/MSCompressed/ControlData");
    return kKey;
}
const QByteArray& resetTableKey()
{
    static const QByteArray kKey = key("::DataSpace/Storage/MSCompressed/Transform/"
                                       "{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/InstanceData/ResetTable");
    return kKey;
}

// Little-endian, whatever the machine's own order: 54 00 00 00 gives 0x54. Nothing is
// bounds-checked here, so the caller must already know that at + 4 lies within the bytes; the same
// holds for u64 (8 bytes) and u16 (2 bytes).
quint32 u32(const QByteArray& b, quint64 at)
{
    const auto* p = reinterpret_cast<const uchar*>(b.constData()) + at;
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}
quint64 u64(const QByteArray& b, quint64 at)
{
    return u32(b, at) | quint64(u32(b, at + 4)) << 32;
}
quint16 u16(const QByteArray& b, quint64 at)
{
    const auto* p = reinterpret_cast<const uchar*>(b.constData()) + at;
    return quint16(p[0] | p[1] << 8);
}

// The format's variable-length number: 7 bits a byte, most significant first. False when it
// runs past the end or would not fit in 63 bits.
bool readEncInt(const QByteArray& b, qint64& at, qint64 end, quint64& value)
{
    // A set high bit says that another byte follows: 81 00 gives 1 << 7 | 0 = 128. Nine bytes of 7
    // bits make 63 bits, so the value also fits a signed 64-bit number. On success `at` stands
    // just past the number, ready for the next field.
    value = 0;
    for (int i = 0; i < 9; ++i) {
        if (at >= end) return false;
        const uchar c = uchar(b[at++]);
        value = value << 7 | (c & 0x7f);
        if (!(c & 0x80)) return true;
    }
    return false;
}

// The system record may name a file without the leading slash that directory names such as
// "/#SYSTEM" carry: "aide.hhc" becomes "/aide.hhc". An empty name stays empty, so that "none
// given" does not turn into the path "/".
QString insidePath(const QString& path)
{
    if (path.isEmpty() || path.startsWith(u'/')) return path;
    return u'/' + path;
}

ChmError tooLarge(const QString& fileName)
{
    return ChmError(QStringLiteral("Le fichier d'aide %1 est trop volumineux").arg(fileName).toStdString());
}

ChmError notFound(const QString& fileName)
{
    return ChmError(QStringLiteral("Fichier d'aide introuvable\u00a0: %1").arg(fileName).toStdString());
}

ChmError unreadable(const QString& fileName)
{
    return ChmError(QStringLiteral("Impossible de lire le fichier d'aide %1").arg(fileName).toStdString());
}

// Something else than a file where the help file should be: a folder, a FIFO, a device.
ChmError notRegular(const QString& fileName, mode_t mode)
{
    QString kind;
    if (S_ISDIR(mode)) {
        kind = QStringLiteral("un dossier");
    } else if (S_ISFIFO(mode)) {
        kind = QStringLiteral("un tube nommé");
    } else if (S_ISCHR(mode) || S_ISBLK(mode)) {
        kind = QStringLiteral("un périphérique");
    } else if (S_ISSOCK(mode)) {
        kind = QStringLiteral("une socket");
    }
    // A kind that none of the tests recognised leaves the parenthesis out of the message.
    const QString message = QStringLiteral("Le fichier d'aide %1 n'est pas un fichier ordinaire").arg(fileName);
    return ChmError((kind.isEmpty() ? message : QStringLiteral("%1 (%2)").arg(message, kind)).toStdString());
}

// Owns the descriptor, so that each throw in readWhole still closes it. Copies are forbidden
// because two owners would close the same number twice.
class FileCloser {
public:
    explicit FileCloser(int fd) : m_fd(fd) {}
    FileCloser(const FileCloser&) = delete;
    FileCloser& operator=(const FileCloser&) = delete;
    ~FileCloser() { close(m_fd); }

private:
    int m_fd;
};

} // namespace

ChmError ChmError::damaged(const QString& fileName, const QString& reason)
{
    return ChmError(QStringLiteral("Le fichier d'aide %1 est endommagé\u00a0: %2").arg(fileName, reason).toStdString());
}

// Malformed UTF-8 makes the whole text be read again as Latin-1, where each byte is a character
// and nothing can fail: E9 74 E9 is not UTF-8 and gives "été".
QString ChmFile::decodeText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (!utf8.hasError()) return text;
    return QString::fromLatin1(bytes);
}

ChmFile::ChmFile(const QString& fileName) : ChmFile(fileName, readWhole(fileName)) {}

// The order matters: checkStructure fills m_objects and refuses what the decompressor could not
// walk, openDecompressor then hands it the same bytes, and readSystemRecord needs both, since it
// goes through read(). A throw at any step means that no ChmFile comes to exist.
ChmFile::ChmFile(const QString& fileName, const QByteArray& bytes) : m_fileName(fileName)
{
    // Repeated here because bytes passed straight to this constructor have not gone through
    // readWhole's own limit.
    if (bytes.size() > kMaxFileSize) throw tooLarge(fileName);
    checkStructure(bytes);
    openDecompressor(bytes);
    readSystemRecord();
}

QByteArray ChmFile::readWhole(const QString& fileName)
{
    const QByteArray localName = QFile::encodeName(fileName);
    struct stat status {};
    // Looked at before it is opened, since merely opening a device can have effects. stat follows
    // symbolic links, so a link to a regular file is accepted.
    if (stat(localName.constData(), &status) != 0) throw notFound(fileName);
    if (!S_ISREG(status.st_mode)) throw notRegular(fileName, status.st_mode);
    // Without waiting: a FIFO put in the file's place after the check would hold the open until a
    // writer came. The open file is checked again: it is what is read.
    const int fd = open(localName.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // The file can vanish between stat and open; that is still reported as not found, while
        // other causes, such as missing permission, get the message about opening.
        if (errno == ENOENT || errno == ENOTDIR) throw notFound(fileName);
        throw ChmError(QStringLiteral("Impossible d'ouvrir le fichier d'aide %1").arg(fileName).toStdString());
    }
    // Declared before the QFile, which is told not to close the handle: the descriptor is closed
    // once, after the QFile is gone.
    const FileCloser closer{fd};
    if (fstat(fd, &status) != 0) throw unreadable(fileName);
    if (!S_ISREG(status.st_mode)) throw notRegular(fileName, status.st_mode);
    if (status.st_size > kMaxFileSize) throw tooLarge(fileName);

    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle)) {
        throw unreadable(fileName);
    }
    // Room for the size the file has, and one byte more to see its end; the size on the disk may
    // change under us: the buffer grows for a file that grew, and the bound holds for what is read.
    QByteArray bytes(qsizetype(status.st_size) + 1, Qt::Uninitialized);
    qsizetype got = 0;
    while (true) {
        // A full buffer means the end has not been seen yet. For a steady 100-byte file the buffer
        // has 101 bytes, the first read gives 100, the next gives 0, and nothing grows. Growth
        // doubles up to kMaxFileSize + 1: filling that last byte proves the file too large, while
        // a file of exactly kMaxFileSize passes.
        if (got == bytes.size()) {
            if (got > kMaxFileSize) throw tooLarge(fileName);
            bytes.resize(std::min<qsizetype>(2 * got, kMaxFileSize + 1));
        }
        const qint64 n = file.read(bytes.data() + got, bytes.size() - got);
        if (n == 0) break;
        if (n < 0) throw unreadable(fileName);
        got += qsizetype(n);
    }
    bytes.truncate(got);
    return bytes;
}

ChmFile::~ChmFile() = default;

void ChmFile::Closer::operator()(chmFile* chm) const
{
    chm_close(chm);
}

// Does not return. The checks below rely on it: the lines after a failed test would otherwise read
// offsets that the test has just refused.
void ChmFile::fail(const QString& reason) const
{
    throw ChmError::damaged(m_fileName, reason);
}

void ChmFile::checkStructure(const QByteArray& bytes)
{
    const quint64 size = quint64(bytes.size());
    if (!bytes.startsWith("ITSF")) fail(QStringLiteral("ce n'est pas un fichier d'aide compilé"));
    // From here the fields up to 0x50, eight bytes long, can be read; the field at 0x58 waits for
    // the test against headerLength.
    if (size < quint64(kItsfV2Length)) fail(QStringLiteral("fichier tronqué"));
    const quint32 version = u32(bytes, 4);
    const quint32 headerLength = u32(bytes, 8);
    if (!(version == 2 && headerLength == kItsfV2Length) && !(version == 3 && headerLength == kItsfV3Length)) {
        fail(QStringLiteral("version d'en-tête inconnue"));
    }
    if (size < headerLength) fail(QStringLiteral("fichier tronqué"));

    const quint64 dirOffset = u64(bytes, 0x48);
    const quint64 dirLength = u64(bytes, 0x50);
    // Written as a subtraction because dirOffset + dirLength could wrap around in 64 bits and seem
    // small. The first test keeps the subtraction from going below zero.
    if (dirOffset > size || dirLength > size - dirOffset) fail(QStringLiteral("fichier tronqué"));
    // A version 2 header has no field for it: the data begins right after the directory.
    m_dataOffset = version == 3 ? u64(bytes, 0x58) : dirOffset + dirLength;
    if (m_dataOffset > size) fail(QStringLiteral("fichier tronqué"));

    if (dirLength < kItspLength || bytes.mid(qsizetype(dirOffset), 4) != "ITSP" ||
        u32(bytes, dirOffset + 8) != kItspLength) {
        fail(QStringLiteral("répertoire invalide"));
    }
    const quint32 blockLength = u32(bytes, dirOffset + 0x10);
    // The lower bound exceeds both block headers (0x14 and 0x08), so that `length - header` in
    // checkDirectoryBlock cannot wrap.
    if (blockLength < 0x20 || blockLength > 0x10000) fail(QStringLiteral("répertoire invalide"));
    // The directory must be its header and whole blocks, as many as it declares: a length of
    // 0x2054 with blocks of 0x1000 gives (0x2054 - 0x54) / 0x1000 = 2, with no remainder.
    const quint64 blocks = (dirLength - kItspLength) / blockLength;
    if (blocks == 0 || blocks > kMaxDirectoryBlocks || (dirLength - kItspLength) % blockLength != 0 ||
        u32(bytes, dirOffset + 0x2c) != blocks) {
        fail(QStringLiteral("répertoire invalide"));
    }
    // Read as signed because -1 stands for "no index tree", which is allowed for the root; the
    // listing chain must have a first block.
    const auto root = qint32(u32(bytes, dirOffset + 0x1c));
    const auto head = qint32(u32(bytes, dirOffset + 0x20));
    if (head < 0 || quint64(head) >= blocks || root < -1 || (root >= 0 && quint64(root) >= blocks)) {
        fail(QStringLiteral("répertoire invalide"));
    }

    std::vector<bool> listing(blocks);
    std::vector<qint32> next(blocks, -1);
    std::vector<std::vector<qint32>> children(blocks);
    // Each block is read, even one that no chain or tree reaches, so its names enter m_objects
    // too. The links are only collected here; they are followed below, once the kind of each block
    // is known.
    for (quint64 i = 0; i < blocks; ++i) {
        // A plain bool because an element of std::vector<bool> cannot be bound to the bool& that
        // checkDirectoryBlock fills.
        bool isListing = false;
        checkDirectoryBlock(bytes, qint64(dirOffset + kItspLength + i * blockLength), blockLength, isListing, next[i],
                            children[i]);
        listing[i] = isListing;
    }

    // The decompressor walks the listing chain to enumerate and the index tree to find a name:
    // a loop in either would never end.
    std::vector<bool> seen(blocks);
    // Each page of the chain must be a listing block met for the first time: 0, 1, then 0 again
    // fails at the second 0. An index block in the chain fails as well.
    for (qint32 page = head; page != -1; page = next[page]) {
        if (page < 0 || quint64(page) >= blocks || seen[page] || !listing[page]) {
            fail(QStringLiteral("répertoire invalide"));
        }
        seen[page] = true;
    }
    if (root >= 0) {
        // A depth-first walk with its own stack, so that a deep tree does not use up the call
        // stack. Open marks the blocks on the path from the root to here, and only a link back to
        // one of those is a loop: 2 to 3 to 2 fails, while a Done block reached by a second path
        // is accepted.
        enum class Mark : char { New, Open, Done };
        std::vector<Mark> mark(blocks, Mark::New);
        std::vector<std::pair<qint32, size_t>> stack{{root, 0}};
        mark[root] = Mark::Open;
        while (!stack.empty()) {
            auto& [page, child] = stack.back();
            if (child == children[page].size()) {
                mark[page] = Mark::Done;
                stack.pop_back();
                continue;
            }
            // The position moves on before anything is pushed: `page` and `child` refer into the
            // stack, and emplace_back may move its elements.
            const qint32 target = children[page][child++];
            if (target < 0 || quint64(target) >= blocks || mark[target] == Mark::Open) {
                fail(QStringLiteral("répertoire invalide"));
            }
            // Listing blocks are the leaves, with no children to follow, so they are never pushed
            // from here.
            if (mark[target] == Mark::New && !listing[target]) {
                mark[target] = Mark::Open;
                stack.emplace_back(target, 0);
            }
        }
    }
    checkCompressedSection(bytes);
    checkObjectsApart();
}

// Reads one block. A listing block adds its objects to m_objects and gives its successor in
// `next`; an index block adds the pages it points to to `children` and leaves `next` at the
// caller's -1. The caller has made sure that the whole block lies within the bytes.
void ChmFile::checkDirectoryBlock(const QByteArray& bytes, qint64 at, quint32 length, bool& listing, qint32& next,
                                  std::vector<qint32>& children)
{
    const QByteArray signature = bytes.mid(at, 4);
    listing = signature == "PMGL";
    if (!listing && signature != "PMGI") fail(QStringLiteral("répertoire invalide"));
    const quint32 header = listing ? kListingHeader : kIndexHeader;
    const quint32 freeSpace = u32(bytes, quint64(at) + 4);
    if (freeSpace > length - header) fail(QStringLiteral("répertoire invalide"));
    if (listing) next = qint32(u32(bytes, quint64(at) + 0x10));

    const quint64 size = quint64(bytes.size());
    // Entries fill the block from its header up to the free space at its end: with a length of
    // 0x1000 and 0xF00 free, they stop at `at` + 0x100.
    const qint64 end = at + length - freeSpace;
    qint64 p = at + header;
    while (p < end) {
        quint64 nameLength = 0;
        // The length is compared with what is left before the name is taken, because mid() would
        // quietly return a shorter name. CHM_MAX_PATHLEN is chm_lib's own limit for a path.
        if (!readEncInt(bytes, p, end, nameLength) || nameLength == 0 || nameLength > CHM_MAX_PATHLEN ||
            nameLength > quint64(end - p)) {
            fail(QStringLiteral("répertoire invalide"));
        }
        const QByteArray name = bytes.mid(p, qsizetype(nameLength));
        p += qint64(nameLength);
        if (!listing) {
            quint64 page = 0;
            // This bound only makes the cast to qint32 hold; whether the page exists is tested by
            // the walk in checkStructure, which knows the number of blocks.
            if (!readEncInt(bytes, p, end, page) || page >= kMaxDirectoryBlocks) {
                fail(QStringLiteral("répertoire invalide"));
            }
            children.push_back(qint32(page));
            continue;
        }
        ChmObject object;
        quint64 space = 0;
        // The three numbers follow one another in the file, and || evaluates them in that order. A
        // zero byte in a name is refused because a C string would end there, and the library would
        // see another name than ours.
        if (!readEncInt(bytes, p, end, space) || !readEncInt(bytes, p, end, object.start) ||
            !readEncInt(bytes, p, end, object.length) || space > 1 || name.contains('\0')) {
            fail(QStringLiteral("répertoire invalide"));
        }
        object.space = int(space);
        object.name = name;
        // Objects of space 0 lie uncompressed after m_dataOffset and can be measured now: with
        // 1000 bytes and the data at 200, a start of 700 allows a length of 100, not 101. Those of
        // space 1 wait for checkCompressedSection, which learns the uncompressed length.
        if (object.space == 0 &&
            (object.start > size - m_dataOffset || object.length > size - m_dataOffset - object.start)) {
            fail(QStringLiteral("fichier tronqué"));
        }
        // Two names that differ only in case would let the decompressor and us disagree.
        if (!m_objects.emplace(key(name), object).second) fail(QStringLiteral("répertoire invalide"));
    }
}

void ChmFile::checkCompressedSection(const QByteArray& bytes)
{
    bool compressed = false;
    for (const auto& entry : m_objects) compressed = compressed || entry.second.space == 1;
    if (!compressed) return;

    const auto content = m_objects.find(contentKey());
    const auto control = m_objects.find(controlDataKey());
    const auto reset = m_objects.find(resetTableKey());
    // The three objects that describe the compressed section must themselves be uncompressed.
    // Their bounds were then checked with the directory, so they can be read straight from the
    // bytes below.
    if (content == m_objects.end() || control == m_objects.end() || reset == m_objects.end() ||
        content->second.space != 0 || control->second.space != 0 || reset->second.space != 0) {
        fail(QStringLiteral("section compressée incomplète"));
    }

    const quint64 c = m_dataOffset + control->second.start;
    if (control->second.length < 0x18 || bytes.mid(qsizetype(c + 4), 4) != "LZXC") {
        fail(QStringLiteral("section compressée invalide"));
    }
    const quint32 lzxVersion = u32(bytes, c + 8);
    quint64 resetInterval = u32(bytes, c + 12);
    quint64 window = u32(bytes, c + 16);
    const quint64 windowsPerReset = u32(bytes, c + 20);
    // Version 2 counts both sizes in frames, version 1 in bytes: an interval of 2 becomes 2 *
    // 0x8000 = 0x10000. The 64-bit variables keep the products from overflowing.
    if (lzxVersion == 2) {
        resetInterval *= kLzxFrame;
        window *= kLzxFrame;
    } else if (lzxVersion != 1) {
        fail(QStringLiteral("section compressée invalide"));
    }
    // From 32 KiB to 2 MiB and a power of two: 0x10000 & 0xFFFF is 0 and passes, 0x18000 & 0x17FFF
    // is 0x10000 and fails.
    const bool windowOk = window >= (1u << 15) && window <= (1u << 21) && (window & (window - 1)) == 0;
    // windowOk comes first, so that the divisions by window / 2 never divide by zero. With a
    // window of 0x10000, an interval of 0x20000 and 1 window per reset, the last figure is 0x20000
    // / 0x8000 * 1 = 4.
    if (!windowOk || resetInterval == 0 || resetInterval % (window / 2) != 0 || windowsPerReset == 0 ||
        resetInterval / (window / 2) * windowsPerReset > kMaxDirectoryBlocks) {
        fail(QStringLiteral("section compressée invalide"));
    }

    const quint64 r = m_dataOffset + reset->second.start;
    const quint64 tableLength = reset->second.length;
    if (tableLength < 0x28) fail(QStringLiteral("section compressée invalide"));
    const quint64 blockCount = u32(bytes, r + 4);
    const quint64 tableOffset = u32(bytes, r + 12);
    m_uncompressedLength = u64(bytes, r + 0x10);
    const quint64 compressedLength = u64(bytes, r + 0x18);
    // The offsets take 8 bytes each and must fit in the table object, and the frames must be
    // enough for the uncompressed length: 70000 bytes need 3 frames, as 2 hold only 65536.
    if (u32(bytes, r + 8) != 8 || u64(bytes, r + 0x20) != kLzxFrame || blockCount == 0 || tableOffset > tableLength ||
        blockCount > (tableLength - tableOffset) / 8 || m_uncompressedLength > blockCount * kLzxFrame ||
        compressedLength > content->second.length) {
        fail(QStringLiteral("section compressée invalide"));
    }
    quint64 previous = 0;
    // One turn more than there are offsets: the last takes compressedLength as the end of the last
    // frame. Offsets 0, 9000 and 20000 with a length of 25000 give frames of 9000, 11000 and 5000
    // bytes. The test for a falling offset comes before the subtraction, which would otherwise
    // wrap.
    for (quint64 i = 0; i <= blockCount; ++i) {
        const quint64 bound = i < blockCount ? u64(bytes, r + tableOffset + 8 * i) : compressedLength;
        if ((i == 0 && bound != 0) || bound < previous || bound > compressedLength ||
            bound - previous > kLzxFrame + kLzxFrameSlack) {
            fail(QStringLiteral("section compressée invalide"));
        }
        previous = bound;
    }
    for (const auto& [name, object] : m_objects) {
        if (object.space == 1 &&
            (object.start > m_uncompressedLength || object.length > m_uncompressedLength - object.start)) {
            fail(QStringLiteral("fichier tronqué"));
        }
    }
}

void ChmFile::checkObjectsApart()
{
    // Each object's bytes are its own: a length that reaches into the next object would show
    // that object's text as part of this one.
    std::vector<const ChmObject*> laidOut;
    // Empty objects are left out: they hold no bytes and may rightly share their start with a
    // neighbour.
    for (const auto& entry : m_objects) {
        if (entry.second.length > 0) laidOut.push_back(&entry.second);
    }
    std::sort(laidOut.begin(), laidOut.end(), [](const ChmObject* a, const ChmObject* b) {
        return std::tie(a->space, a->start) < std::tie(b->space, b->start);
    });
    // Once sorted, comparing neighbours is enough: if each object ends before the next begins, it
    // ends before all later ones. A start of 100 with a length of 50 allows a next start of 150,
    // not 149. Starts in different spaces count from different origins and are not compared.
    for (size_t i = 1; i < laidOut.size(); ++i) {
        const ChmObject& before = *laidOut[i - 1];
        const ChmObject& after = *laidOut[i];
        if (before.space == after.space && before.length > after.start - before.start) {
            fail(QStringLiteral("l'objet %1 empiète sur %2")
                     .arg(QString::fromUtf8(before.name), QString::fromUtf8(after.name)));
        }
    }
}

void ChmFile::openDecompressor(const QByteArray& bytes)
{
    // The decompressor reads the very bytes we checked, from memory: the file on disk may change
    // or vanish while the viewer is open.
    const int fd = memfd_create("qorvane-help", MFD_CLOEXEC);
    if (fd < 0) fail(QStringLiteral("lecture impossible"));
    qint64 written = 0;
    while (written < bytes.size()) {
        const ssize_t n = write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n <= 0) break;
        written += n;
    }
    // chm_open wants a file name, and this one leads to the memory file. It opens a descriptor of
    // its own, reading from the beginning, so ours can be closed afterwards. After an incomplete
    // write m_chm stays empty, which is reported below.
    if (written == bytes.size()) {
        m_chm.reset(chm_open(QStringLiteral("/proc/self/fd/%1").arg(fd).toLocal8Bit().constData()));
    }
    // Closed before the test, since fail() throws and would leave the descriptor open.
    close(fd);
    if (!m_chm) fail(QStringLiteral("lecture impossible"));
}

// The record is a run of entries, each a 16-bit code, a 16-bit length and the value: 03 00 05 00
// followed by "Aide" and a zero byte sets the title to "Aide". Other codes are stepped over by
// their length, and when a code comes twice the last value stays.
void ChmFile::readSystemRecord()
{
    const std::optional<QByteArray> record = read(QStringLiteral("/#SYSTEM"));
    if (!record) fail(QStringLiteral("enregistrement système illisible"));
    const QByteArray& b = *record;
    quint64 at = 4; // after the record's version
    while (at + 4 <= quint64(b.size())) {
        const quint16 code = u16(b, at);
        const quint16 length = u16(b, at + 2);
        at += 4;
        // The loop's condition keeps `at` within the record, so the subtraction cannot wrap.
        if (length > quint64(b.size()) - at) fail(QStringLiteral("enregistrement système invalide"));
        QByteArray value = b.mid(qsizetype(at), length);
        at += length;
        if (const qsizetype nul = value.indexOf('\0'); nul >= 0) value.truncate(nul);
        const QString text = ChmFile::decodeText(value);
        switch (code) {
        case 0:
            m_contentsFile = insidePath(text);
            break;
        case 1:
            m_indexFile = insidePath(text);
            break;
        case 2:
            m_defaultTopic = insidePath(text);
            break;
        case 3:
            m_title = text;
            break;
        default:
            break;
        }
    }
}

// The pointer leads into m_objects, which the constructor's checks fill. It also serves as the key
// of the read cache, so entries must not be removed or replaced while the ChmFile lives.
const ChmFile::ChmObject* ChmFile::find(const QString& path) const
{
    const auto it = m_objects.find(key(path.toUtf8()));
    return it == m_objects.end() ? nullptr : &it->second;
}

QStringList ChmFile::paths() const
{
    QStringList paths;
    // The names as the file spells them, not the lowered keys they are stored under.
    for (const auto& entry : m_objects) paths << QString::fromUtf8(entry.second.name);
    return paths;
}

bool ChmFile::contains(const QString& path) const
{
    return find(path) != nullptr;
}

std::optional<quint64> ChmFile::length(const QString& path) const
{
    const ChmObject* object = find(path);
    if (!object) return std::nullopt;
    return object->length;
}

// None for an unknown path, an object above kMaxObjectSize or a failed decompression; an object of
// length 0 gives an empty array instead. A failure is not remembered, so the next call tries
// again.
std::optional<QByteArray> ChmFile::read(const QString& path) const
{
    const ChmObject* object = find(path);
    if (!object || object->length > kMaxObjectSize) return std::nullopt;
    // Kept by object, not by the path asked for: "/A.htm" and "/a.htm" find the same bytes.
    if (const auto kept = m_readCache.find(object); kept != m_readCache.end()) return kept->second;
    QByteArray bytes(qsizetype(object->length), Qt::Uninitialized);
    if (bytes.isEmpty()) return bytes;
    // Filled from our own checked directory entry, so the library does not look the name up again
    // and cannot arrive at another object.
    chmUnitInfo unit{};
    unit.start = object->start;
    unit.length = object->length;
    unit.space = object->space;
    const LONGINT64 got = chm_retrieve_object(m_chm.get(), &unit, reinterpret_cast<unsigned char*>(bytes.data()), 0,
                                              LONGINT64(object->length));
    // A partial result counts as a failure: the rest of the buffer was never initialised.
    if (got != LONGINT64(object->length)) return std::nullopt;
    // A large object is not kept; once the room is taken, what was kept makes way.
    if (bytes.size() <= kReadCacheBytes / 4) {
        // m_readCacheBytes is the sum of the sizes kept and never passes kReadCacheBytes: an
        // object is at most a quarter of the room, so it fits once the cache is emptied. Both are
        // reset together, or the sum would drift.
        if (m_readCacheBytes + bytes.size() > kReadCacheBytes) {
            m_readCache.clear();
            m_readCacheBytes = 0;
        }
        m_readCache.emplace(object, bytes);
        m_readCacheBytes += bytes.size();
    }
    return bytes;
}

} // namespace kit
