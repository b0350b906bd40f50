// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The nine lines the About window's text fader cycles through: the program and its five
// formulas, each short enough for one line of the fader's box.
#pragma once

#include <QString>
#include <QStringList>

inline QStringList AboutFaderLines()
{
    return {
        QStringLiteral("Qorvane " QORVANE_VERSION " : estimation du LDL-cholestérol"),
        QStringLiteral("Cinq valeurs mesurées en g/l, cinq estimations"),
        QStringLiteral("Amoris : cholestérol total, triglycérides et apo A1"),
        QStringLiteral("Friedewald : cholestérol total, HDL et VLDL (TG / 5)"),
        QStringLiteral("Hattori : cholestérol total, HDL et triglycérides"),
        QStringLiteral("Planella : cholestérol total, triglycérides et apo B"),
        QStringLiteral("Wagner : cholestérol total, triglycérides et apo B"),
        QStringLiteral("Des estimations, jamais un dosage direct du LDL"),
        QStringLiteral("Résultats à copier, à imprimer ou à lire dans l'aide"),
    };
}
