// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The report's definition as data: the page, the detail band and every element at its place on
// the sheet, with its font, alignment and text.
#pragma once

#include <array>

namespace kit {
class Report;
class ReportChart;
class ReportLabel;
} // namespace kit

inline constexpr const char* kReportName = "QuickReportImage";
inline constexpr const char* kReportJobName = " Aperçu avant impression";

// The elements a print fills, as the definition created them.
struct ReportFields {
    kit::ReportChart* measuredChart = nullptr;
    kit::ReportChart* estimatesChart = nullptr;
    // In the order the Print command fills them: the five measured values, then the five
    // estimates, each on the row of its caption.
    std::array<kit::ReportLabel*, 10> valueLabels{};
};

// Gives the report its page, band and elements, in the order they print.
ReportFields defineReport(kit::Report& report);
