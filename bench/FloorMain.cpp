// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The floor program: the floor window alone, titled by its argument; with --text it also shows
// one line of text.
//
//   qorvane_floor [--text] [TITLE]
#include "FloorWindow.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    const bool withText = args.removeAll(QStringLiteral("--text")) > 0;
    FloorWindow window(withText ? QStringLiteral("Cholest\u00e9rol total") : QString());
    window.setWindowTitle(args.isEmpty() ? QStringLiteral("Qorvane floor") : args.first());
    window.show();
    return app.exec();
}
