// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The nine lines the About window's text fader cycles through: the program and its five
// formulas, each short enough for one line of the fader's box.
#pragma once

#include <QString>
#include <QStringList>

inline QStringList aboutFaderLines()
{
    return {
        QStringLiteral("Qorvane " QORVANE_VERSION "\u00a0: estimation du LDL-cholestérol"),
        QStringLiteral("Cinq valeurs mesurées en g/l, cinq estimations"),
        QStringLiteral("Amoris\u00a0: cholestérol total, triglycérides et Apo\u00a0A1"),
        QStringLiteral("Friedewald\u00a0: cholestérol total, HDL et VLDL (TG\u00a0/\u00a05)"),
        QStringLiteral("Hattori\u00a0: cholestérol total, HDL et triglycérides"),
        QStringLiteral("Planella\u00a0: cholestérol total, triglycérides et Apo\u00a0B"),
        QStringLiteral("Wagner\u00a0: cholestérol total, triglycérides et Apo\u00a0B"),
        QStringLiteral("Des estimations, jamais un dosage direct du LDL"),
        QStringLiteral("Résultats à copier, à imprimer ou à lire dans l'aide"),
    };
}
