// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "AboutWindowDefinition.h"

#include "AboutLines.h"
#include "Author.h"

namespace about_window {

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kHoverYellow = 0xFFFFFF80;
constexpr Qt::Alignment kCentreTop = Qt::AlignHCenter | Qt::AlignTop;
constexpr Qt::Alignment kLeftTop = Qt::AlignLeft | Qt::AlignTop;

constexpr borderless::Label kCreditLabels[] = {
    {"Label6", {55, 88, 289, 22}, "Logiciel d\u00e9velopp\u00e9 par le", 16, true, kWhite, kCentreTop},
    {"Label5", {55, 108, 289, 22}, author::kTitleAndName, 21, false, kWhite, kCentreTop},
    {"Label2", {55, 132, 289, 22}, author::kProfession, 16, false, kWhite, kCentreTop},
};

// Each as wide as its text.
constexpr borderless::Label kLinkCaptions[] = {
    {"Label4", {58, 176, 0, 0}, "Site Web :", 16, true, kWhite, kLeftTop},
    {"Label1", {72, 198, 0, 0}, "E mail :", 16, true, kWhite, kLeftTop},
};

constexpr borderless::Link kLinks[] = {
    {"AsUrlLabel3", {141, 176, 206, 18}, author::kWebSite, "", 16, kWhite, kHoverYellow, Qt::AlignTop},
    {"AsUrlLabel2", {133, 198, 200, 18}, author::kMail, "mailto:", 16, kWhite, kHoverYellow, Qt::AlignVCenter},
};

} // namespace

std::span<const borderless::Label> creditLabels()
{
    return kCreditLabels;
}
std::span<const borderless::Label> linkCaptions()
{
    return kLinkCaptions;
}
std::span<const borderless::Link> links()
{
    return kLinks;
}

kit::GradientSettings background()
{
    // The main window's gradient reversed.
    return {QColor(0xA6, 0xA6, 0xA6), QColor(0x37, 0x37, 0x37), kit::GradientDirection::Horizontal, true};
}

kit::OutlineShapeSettings outline()
{
    return {3, Qt::white};
}

kit::TextFaderSettings fader()
{
    kit::TextFaderSettings s;
    s.cycling = true;
    s.lines = aboutFaderLines();
    s.lineDelay = 1250;
    s.fadeDelay = 30;
    s.fadeStep = 4;
    s.horizontalAlignment = Qt::AlignHCenter;
    s.wordWrap = true;
    s.transparent = true;
    s.background = Qt::white;
    s.font = QFont(QStringLiteral("MS Sans Serif"));
    s.font.setPixelSize(11);
    s.textColour = Qt::white;
    return s;
}

} // namespace about_window
