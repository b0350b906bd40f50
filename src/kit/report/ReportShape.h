// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// A filled rectangle of a report band: the rules of a page.
#pragma once

#include "Report.h"

#include <QColor>

namespace kit {

struct ReportShapeSettings {
    QColor fillColour = Qt::black;

    bool operator==(const ReportShapeSettings&) const = default;
};

class ReportShape : public ReportElement {
public:
    ReportShape(QString name, const ReportRect& rect, const ReportShapeSettings& settings);

    const ReportShapeSettings& settings() const { return m_settings; }

    ReportPaint print() const override;

private:
    ReportShapeSettings m_settings;
};

} // namespace kit
