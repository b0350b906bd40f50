// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The help file reader on mutated copies of our own help file: a clear failure or a readable
// file, never a crash, a hang or a read outside the bytes given.
#include "ChmFile.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The reader takes a file name, as the program gives it one: one file per process.
    static const QString kPath = QStringLiteral("/tmp/qorvane-fuzz-%1.chm").arg(getpid());
    {
        QFile file(kPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    try {
        kit::ChmFile chm(kPath);
        for (const QString& name : {chm.defaultTopic(), chm.contentsFile(), chm.indexFile(),
                                    QStringLiteral("/pages/accueil.htm"), QStringLiteral("/../etc/passwd")}) {
            if (name.isEmpty()) continue;
            if (chm.contains(name)) (void)chm.read(name);
        }
    } catch (const kit::ChmError&) {
    }
    return 0;
}
