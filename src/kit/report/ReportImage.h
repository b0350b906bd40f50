// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// A picture of a report band, at its natural size taken at the screen's 96 pixels per inch,
// centred in its area and cut to it, never stretched.
#pragma once

#include "Report.h"

#include <QSize>
#include <QString>

namespace kit {

struct ReportImageSettings {
    QString picture; // a file or resource; a "@2x" file beside it serves for the sharper print
    bool centre = true;

    bool operator==(const ReportImageSettings&) const = default;
};

class ReportImage : public ReportElement {
public:
    ReportImage(QString name, const ReportRect& rect, const ReportImageSettings& settings);

    const ReportImageSettings& settings() const { return m_settings; }

    // Where a picture of the given size in 96-dpi pixels lands on the page, for an area in
    // printer pixels: centred (or at the top-left corner), possibly beyond the area.
    static QRect placement(const QRect& area, QSize natural, const ReportPageMap& map, bool centre);

    // Reads the picture now; throws when it cannot be read, which abandons the job.
    ReportPaint print() const override;

private:
    ReportImageSettings m_settings;
};

} // namespace kit
