// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// A text of a report band: on its own background, top-aligned and word-wrapped at its width,
// cut at its height rather than growing.
#pragma once

#include "Report.h"

#include <QColor>
#include <QString>

#include <optional>

namespace kit {

struct ReportLabelSettings {
    QString fontFamily = QStringLiteral("Arial");
    int pointSize = 10;
    bool bold = false;
    // No colour of its own: the desktop's window-text colour at the time of printing.
    std::optional<QColor> textColour;
    Qt::AlignmentFlag horizontalAlignment = Qt::AlignLeft; // the text always starts at the top
    QColor background = Qt::white;
    bool wordWrap = true; // at the label's width; off, the text is cut there

    bool operator==(const ReportLabelSettings&) const = default;
};

class ReportLabel : public ReportElement {
public:
    ReportLabel(QString name, const ReportRect& rect, const ReportLabelSettings& settings, QString caption = {});

    const ReportLabelSettings& settings() const { return m_settings; }
    const QString& caption() const { return m_caption; }
    void setCaption(const QString& caption) { m_caption = caption; }

    ReportPaint print() const override;

private:
    ReportLabelSettings m_settings;
    QString m_caption;
};

} // namespace kit
