// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// Reading help files: the built help file as it is, hand-made structures, and damaged copies,
// which must give a French failure naming the file, never a crash or a hang.
#include "ChmBuilder.h"

#include "ChmFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

using kit::ChmError;
using kit::ChmFile;

namespace {

// Empty when the file cannot be opened. The tests that damage it assert that it is not, as their
// loops would otherwise run no round and prove nothing.
QByteArray helpBytes()
{
    QFile file(QStringLiteral(QORVANE_HELP_FILE));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The message of the failure opening the file gives, or "" when it opens.
std::string openFailure(const QString& path)
{
    // Only ChmError is turned into text; another exception goes through and fails the test.
    try {
        ChmFile file(path);
    } catch (const ChmError& failure) {
        return failure.what();
    }
    return {};
}

// The given name becomes part of the path, so a caller can look for it in the message.
std::string openFailure(const char* name, const QByteArray& bytes)
{
    return openFailure(chmtest::writeTemporary(QString::fromUtf8(name), bytes));
}

// Paths as the directory holds them, with the leading slash. The tests use them to read the whole
// file through, so an object renamed in the help must be renamed here.
const QStringList kHelpObjects{"/pages/accueil.htm",  "/pages/fenetre.htm",   "/pages/valeurs.htm",
                               "/pages/clavier.htm",  "/pages/commandes.htm", "/pages/impression.htm",
                               "/pages/formules.htm", "/pages/amoris.htm",    "/pages/friedewald.htm",
                               "/pages/hattori.htm",  "/pages/planella.htm",  "/pages/wagner.htm",
                               "/pages/negatif.htm",  "/pages/unites.htm",    "/pages/style.css",
                               "/images/bouee.png",   "/qorvane.hhc",         "/qorvane.hhk"};

} // namespace

TEST(ChmFile, ReadsTheBuiltHelpFile)
{
    const ChmFile file(QStringLiteral(QORVANE_HELP_FILE));
    EXPECT_EQ(file.title(), QStringLiteral("Aide de Qorvane"));
    EXPECT_EQ(file.defaultTopic(), QStringLiteral("/pages/accueil.htm"));
    EXPECT_EQ(file.contentsFile(), QStringLiteral("/qorvane.hhc"));
    EXPECT_EQ(file.indexFile(), QStringLiteral("/qorvane.hhk"));
    for (const QString& path : kHelpObjects) {
        const std::optional<QByteArray> bytes = file.read(path);
        // Must stop the test here, since the next line looks inside the optional.
        ASSERT_TRUE(bytes) << path.toStdString();
        EXPECT_FALSE(bytes->isEmpty()) << path.toStdString();
    }
    // Written in UTF-8, and names are looked up regardless of case.
    const std::optional<QByteArray> page = file.read(QStringLiteral("/PAGES/Formules.HTM"));
    ASSERT_TRUE(page);
    EXPECT_TRUE(QString::fromUtf8(*page).contains(QStringLiteral("Les cinq formules")));
    EXPECT_TRUE(QString::fromUtf8(*page).contains(QStringLiteral("CT − HDL − TG/5")));
    // The first four bytes of any PNG picture, so binary data comes out unchanged. The loop above
    // has already shown that the object is there.
    EXPECT_TRUE(file.read(QStringLiteral("/images/bouee.png"))->startsWith("\x89PNG"));
    EXPECT_FALSE(file.read(QStringLiteral("/pages/absente.htm")));
    EXPECT_FALSE(file.read(QStringLiteral("pages/accueil.htm"))) << "paths inside the file start with /";
}

TEST(ChmFile, MissingOrForeignFilesFailInFrench)
{
    // The whole message is compared, with the no-break space French puts before a colon.
    EXPECT_EQ(openFailure(QStringLiteral("/nonexistent/qorvane.chm")),
              "Fichier d'aide introuvable\u00a0: /nonexistent/qorvane.chm");
    // A file of no bytes is reported as not being a help file, not as a truncated one.
    const QString empty = chmtest::writeTemporary(QStringLiteral("vide.chm"), {});
    EXPECT_EQ(openFailure(empty), "Le fichier d'aide " + empty.toStdString() +
                                      " est endommagé\u00a0: ce n'est pas un fichier d'aide compilé");
    EXPECT_NE(openFailure("page.chm", "<html><body>pas un fichier compilé</body></html>")
                  .find("ce n'est pas un fichier d'aide compilé"),
              std::string::npos);
}

// Something else than a file where the help file should be is named for what it is, and read no
// further: a FIFO with no writer, opened for reading, would wait for one for ever.
TEST(ChmFile, WhatStandsInPlaceOfTheFileIsNamed)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString fifo = folder.filePath(QStringLiteral("tube.chm"));
    // Nothing ever opens this pipe for writing, so a reader that opened it before checking its
    // kind would block the test.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString directory = folder.filePath(QStringLiteral("dossier.chm"));
    ASSERT_TRUE(QDir().mkdir(directory));
    const QString zero = folder.filePath(QStringLiteral("zero.chm"));
    // The link is followed: the message names the link's path but the kind of its target. Reading
    // the target would never reach an end.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    const QString dangling = folder.filePath(QStringLiteral("perdu.chm"));
    // The link exists but its target does not, which counts as a file not found.
    ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("absent.chm")), dangling));
    const QString socketPath = folder.filePath(QStringLiteral("prise.chm"));
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketName = QFile::encodeName(socketPath);
    // The address has a fixed array for the path, so the length is checked before the copy.
    // Strictly less leaves room for the closing zero, already there because the structure starts
    // zeroed.
    ASSERT_LT(size_t(socketName.size()), sizeof(address.sun_path));
    std::copy(socketName.begin(), socketName.end(), address.sun_path);
    // Binding is what creates the socket's entry in the folder.
    ASSERT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);

    auto notRegular = [](const QString& path, const char* kind) {
        return "Le fichier d'aide " + path.toStdString() + " n'est pas un fichier ordinaire (" + kind + ")";
    };
    // Each path with its whole expected message. The last row is a missing file inside a folder
    // that exists, so it is not found rather than of the wrong kind.
    const std::vector<std::pair<QString, std::string>> cases{
        {fifo, notRegular(fifo, "un tube nommé")},
        {directory, notRegular(directory, "un dossier")},
        {QStringLiteral("/tmp"), notRegular(QStringLiteral("/tmp"), "un dossier")},
        {zero, notRegular(zero, "un périphérique")},
        {socketPath, notRegular(socketPath, "une socket")},
        {dangling, "Fichier d'aide introuvable\u00a0: " + dangling.toStdString()},
        {directory + QStringLiteral("/qorvane.chm"),
         "Fichier d'aide introuvable\u00a0: " + directory.toStdString() + "/qorvane.chm"},
    };
    for (const auto& [path, message] : cases) {
        EXPECT_EQ(openFailure(path), message);
        // Opening and reading whole are separate ways in, and both must refuse the path with the
        // same words.
        try {
            (void)ChmFile::readWhole(path);
            // Reached only when nothing was thrown, which is itself the failure.
            ADD_FAILURE() << path.toStdString() << " read";
        } catch (const ChmError& failure) {
            EXPECT_EQ(failure.what(), message);
        }
    }
    close(listener);
}

// A file whose size is not known before it is read, as the kernel's own files, is read whole.
TEST(ChmFile, AFileOfUnknownSizeIsReadWhole)
{
    const QString path = QStringLiteral("/proc/self/cmdline");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The program's own command line, the same at each read, so two separate reads can be
    // compared.
    const QByteArray expected = file.readAll();
    ASSERT_GT(expected.size(), 2);
    // Shows that the case is real: the size reported is 0 although more than two bytes were just
    // read. A reader trusting the size would return nothing.
    EXPECT_EQ(QFileInfo(path).size(), 0);
    EXPECT_EQ(ChmFile::readWhole(path), expected);
}

TEST(ChmFile, ReadsAtMostTheLargestFileAllowed)
{
    // Sparse: takes no room on the disk.
    const QString large = chmtest::writeTemporary(QStringLiteral("grand.chm"), {});
    {
        // The inner block closes the file before it is opened again below.
        QFile file(large);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // One byte over the limit, the smallest size that must be refused.
        ASSERT_TRUE(file.resize(ChmFile::kMaxFileSize + 1));
    }
    EXPECT_EQ(openFailure(large), "Le fichier d'aide " + large.toStdString() + " est trop volumineux");
    try {
        (void)ChmFile::readWhole(large);
        ADD_FAILURE() << "read whole";
    } catch (const ChmError& failure) {
        EXPECT_EQ(failure.what(), "Le fichier d'aide " + large.toStdString() + " est trop volumineux");
    }
    // The bytes read are the file's; opened from them, it is the same file.
    const QByteArray bytes = ChmFile::readWhole(QStringLiteral(QORVANE_HELP_FILE));
    EXPECT_EQ(bytes, helpBytes());
    // The path given with the bytes is only a name here: the title and the objects must come from
    // the bytes, while fileName() returns the path as given.
    const ChmFile file(QStringLiteral("/ailleurs/qorvane.chm"), bytes);
    EXPECT_EQ(file.fileName(), QStringLiteral("/ailleurs/qorvane.chm"));
    EXPECT_EQ(file.title(), QStringLiteral("Aide de Qorvane"));
    for (const QString& path : kHelpObjects) EXPECT_TRUE(file.paths().contains(path)) << path.toStdString();
}

TEST(ChmFile, OpensAHandMadeFileWithoutCompressedSection)
{
    // The record takes 24 bytes: 4, then 4 + 6 for each of the two texts. The page's 11 bytes
    // therefore start at 24, right behind it. Root -1 means there is no index block, and the
    // listing is block 0.
    const QByteArray system = chmtest::systemRecord("p.htm", "Essai");
    const QByteArray page = "<p>page</p>";
    const QByteArray bytes =
        chmtest::file({chmtest::listing({{"/#SYSTEM", 0, 0, quint64(system.size())},
                                         {"/p.htm", 0, quint64(system.size()), quint64(page.size())}})},
                      -1, 0, system + page);
    const ChmFile file(chmtest::writeTemporary(QStringLiteral("main.chm"), bytes));
    EXPECT_EQ(file.paths(), QStringList({"/#SYSTEM", "/p.htm"}));
    EXPECT_EQ(file.title(), QStringLiteral("Essai"));
    // The record holds "p.htm"; the reader adds the slash, so the result can be passed straight to
    // read().
    EXPECT_EQ(file.defaultTopic(), QStringLiteral("/p.htm"));
    EXPECT_EQ(file.read(QStringLiteral("/p.htm")), page);
}

// Each row damages a structure the reader trusts; the failure must say what is wrong.
TEST(ChmFile, DamagedStructuresFailWithTheirReason)
{
    const QByteArray system = chmtest::systemRecord("p.htm", "Essai");
    // A sound entry for the system record, put in the rows where something else is damaged, so
    // that a missing record is not what the reader reports.
    const chmtest::Entry systemEntry{"/#SYSTEM", 0, 0, quint64(system.size())};
    const QByteArray help = helpBytes();
    ASSERT_FALSE(help.isEmpty());
    // Place of the compression settings' signature in the built file. indexOf gives -1 when it is
    // absent, and the offset taken from it below would then be meaningless.
    const qsizetype lzxc = help.indexOf("LZXC");
    ASSERT_GT(lzxc, 0);
    // Only its size is used, to declare the page one byte longer than it is.
    const QByteArray accueil =
        ChmFile(QStringLiteral(QORVANE_HELP_FILE)).read(QStringLiteral("/pages/accueil.htm")).value();

    struct Case {
        const char* name;
        QByteArray bytes;
        // A part of the message, searched for within it, as the rest holds the path.
        const char* reason;
    };
    // Overwrites without moving anything: the copy keeps its length, so only the replaced bytes
    // differ. Each call starts again from the undamaged file.
    auto withBytes = [&](qsizetype at, const QByteArray& replacement) {
        QByteArray b = help;
        b.replace(at, replacement.size(), replacement);
        return b;
    };
    // In the loop rows a block leads to itself: listing 0 names 0 as next, and index block 1 sends
    // to page 1. Page 7 does not exist among two blocks. The object past the end claims 4096 bytes
    // of 24, and the 600-byte name exceeds a block of 512. Section 1 is the compressed one, which
    // hand-made files lack. In the overlap, /p.htm starts at 23 while the record runs to 24.
    const std::vector<Case> cases{
        {"header-only", help.left(0x40), "fichier tronqué"},
        {"half-directory", help.left(0x400), "fichier tronqué"},
        {"no-directory-signature", withBytes(0x78, "XXXX"), "répertoire invalide"},
        // The decompressor would walk these loops for ever.
        {"listing-loop", chmtest::file({chmtest::listing({systemEntry}, 0)}, -1, 0, system), "répertoire invalide"},
        {"index-loop", chmtest::file({chmtest::listing({systemEntry}), chmtest::index({{"/", 1}})}, 1, 0, system),
         "répertoire invalide"},
        {"index-to-missing-block",
         chmtest::file({chmtest::listing({systemEntry}), chmtest::index({{"/", 7}})}, 1, 0, system),
         "répertoire invalide"},
        {"object-past-the-end", chmtest::file({chmtest::listing({{"/#SYSTEM", 0, 0, 4096}})}, -1, 0, system),
         "fichier tronqué"},
        {"name-past-the-block", chmtest::file({chmtest::listing({{QByteArray(600, 'a'), 0, 0, 0}})}, -1, 0, {}),
         "répertoire invalide"},
        {"zero-window", withBytes(lzxc + 12, QByteArray(4, '\0')), "section compressée invalide"},
        {"compressed-object-without-section",
         chmtest::file({chmtest::listing({systemEntry, {"/c.htm", 1, 0, 10}})}, -1, 0, system),
         "section compressée incomplète"},
        {"no-system-record", chmtest::file({chmtest::listing({{"/p.htm", 0, 0, 0}})}, -1, 0, {}),
         "enregistrement système illisible"},
        // A length that reaches into the next object would show that object's bytes as its own.
        {"overlapping-objects",
         chmtest::file({chmtest::listing({systemEntry, {"/p.htm", 0, quint64(system.size()) - 1, 1}})}, -1, 0, system),
         "l'objet /#SYSTEM empiète sur /p.htm"},
        {"enlarged-page", chmtest::withObjectLength(help, "/pages/accueil.htm", accueil.size() + 1),
         "l'objet /pages/accueil.htm empiète sur /pages/fenetre.htm"},
    };
    for (const Case& c : cases) {
        // withObjectLength() returns nothing when it cannot make the change; an empty file would
        // fail to open for another reason than the one tested.
        ASSERT_FALSE(c.bytes.isEmpty()) << c.name;
        const std::string failure = openFailure(c.name, c.bytes);
        EXPECT_NE(failure.find(c.reason), std::string::npos) << c.name << ": " << failure;
        // The case's name is also the file's name, so finding it shows that the message carries
        // the path.
        EXPECT_NE(failure.find(c.name), std::string::npos) << c.name << ": the message names the file";
    }
}

// Every shorter copy of the help file is refused: a truncated file never opens half-read.
TEST(ChmFile, EveryTruncationIsRefused)
{
    const QByteArray help = helpBytes();
    ASSERT_FALSE(help.isEmpty());
    // Lengths 0, 61, 122 and so on. The step is odd, so the cuts fall at every alignment, and it
    // keeps the number of files written low.
    for (qsizetype length = 0; length < help.size(); length += 61) {
        EXPECT_FALSE(openFailure("tronque.chm", help.left(length)).empty()) << "length " << length;
    }
    // The smallest loss, a single byte at the end, which the steps above can pass over.
    EXPECT_FALSE(openFailure("tronque.chm", help.left(help.size() - 1)).empty());
}

// Damage anywhere in the file, header, directory or compressed pages: opening either fails with
// a message or succeeds, and reading every object then returns bytes or nothing.
TEST(ChmFile, DamageAnywhereNeverCrashes)
{
    const QByteArray help = helpBytes();
    ASSERT_FALSE(help.isEmpty());
    int refused = 0;
    int opened = 0;
    // Eight bytes are damaged every 23: 0 to 7, 23 to 30, 46 to 53. The condition keeps the last
    // group inside the file.
    for (qsizetype at = 0; at + 8 <= help.size(); at += 23) {
        QByteArray damaged = help;
        // Exclusive or with a value other than zero changes every byte, 00 to a5 and 49 to ec,
        // where writing a fixed value could leave some as they were.
        for (qsizetype i = at; i < at + 8; ++i) damaged[i] = char(damaged[i] ^ 0xa5);
        const QString path = chmtest::writeTemporary(QStringLiteral("abime.chm"), damaged);
        try {
            const ChmFile file(path);
            // Counted before the objects are read, so a ChmError thrown by a read would add to
            // both counts.
            ++opened;
            for (const QString& object : kHelpObjects) (void)file.read(object);
        } catch (const ChmError& failure) {
            ++refused;
            // Damaged contents must be blamed on the file: the message for a missing one starts
            // differently and would fail here.
            EXPECT_TRUE(QString::fromUtf8(failure.what()).startsWith(QStringLiteral("Le fichier d'aide ")))
                << "offset " << at << ": " << failure.what();
        }
    }
    // Damage to the directory or the headers is always caught; damage inside a page's text is not.
    EXPECT_GT(refused, 0);
    // With both counts above zero, the loop has gone through the refusal and the reading; either
    // one alone would leave half of the test unproved.
    EXPECT_GT(opened, 0);
}
