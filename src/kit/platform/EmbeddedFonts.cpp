// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "EmbeddedFonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QResource>

// The static library's resources must be pulled in by name from outside any namespace.
static void InitFontResources()
{
    Q_INIT_RESOURCE(fonts);
}

namespace kit {

void InstallEmbeddedFonts()
{
    InitFontResources();
    for (const char* face : {":/fonts/LiberationSans-Regular.ttf", ":/fonts/LiberationSans-Bold.ttf"}) {
        // Stored uncompressed, the faces are read where they lie in the binary: no copy on the heap.
        const QResource resource(QString::fromLatin1(face));
        if (resource.compressionAlgorithm() == QResource::NoCompression)
            QFontDatabase::addApplicationFontFromData(
                QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), qsizetype(resource.size())));
        else
            QFontDatabase::addApplicationFont(resource.fileName());
    }
    // One fixed substitute for both names, so text measures the same on every machine.
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}

} // namespace kit
