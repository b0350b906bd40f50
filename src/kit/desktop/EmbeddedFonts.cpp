// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "EmbeddedFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QResource>

#ifndef QORVANE_FONT_DIR
// The static library's resources must be pulled in by name from outside any namespace.
static void initFontResources()
{
    Q_INIT_RESOURCE(fonts);
}
#endif

namespace kit {

void installEmbeddedFonts()
{
#ifdef QORVANE_FONT_DIR
    // A distribution's build registers the installed files by path, just as the embedded build
    // registers its copies, so both draw with the same faces.
    for (const char* face : {"/LiberationSans-Regular.ttf", "/LiberationSans-Bold.ttf"})
        QFontDatabase::addApplicationFont(QStringLiteral(QORVANE_FONT_DIR) + QLatin1String(face));
#else
    initFontResources();
    for (const char* face : {":/fonts/LiberationSans-Regular.ttf", ":/fonts/LiberationSans-Bold.ttf"}) {
        // Stored uncompressed, the faces are read where they lie in the binary: no copy on the heap.
        const QResource resource(QString::fromLatin1(face));
        if (resource.compressionAlgorithm() == QResource::NoCompression)
            QFontDatabase::addApplicationFontFromData(
                QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), qsizetype(resource.size())));
        else
            QFontDatabase::addApplicationFont(resource.fileName());
    }
#endif
    // One fixed substitute for both names, so text measures the same on every machine.
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}

} // namespace kit
