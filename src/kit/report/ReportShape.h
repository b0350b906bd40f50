// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// A filled rectangle of a report band: the rules of a page.
#pragma once

#include "Report.h"

#include <QColor>

namespace kit {

struct ReportShapeSettings {
    QColor BrushColor = Qt::black;

    bool operator==(const ReportShapeSettings&) const = default;
};

class ReportShape : public ReportElement {
public:
    ReportShape(QString name, const ReportRect& rect, const ReportShapeSettings& settings);

    const ReportShapeSettings& Settings() const { return m_settings; }

    ReportPaint Print() const override;

private:
    ReportShapeSettings m_settings;
};

} // namespace kit
