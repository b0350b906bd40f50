// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "AboutWindowDefinition.h"

#include "AboutLines.h"
#include "Author.h"

#include <QApplication>
#include <QPalette>

#include <string_view>

namespace about_window {

namespace {

constexpr Qt::Alignment kCentreTop = Qt::AlignHCenter | Qt::AlignTop;
constexpr Qt::Alignment kLeftTop = Qt::AlignLeft | Qt::AlignTop;
// What the author does, shown only here.

constexpr AboutLabel kLabels[] = {
    {"Label6", {55, 88, 289, 22}, "Logiciel d\u00e9velopp\u00e9 par le", 16, true, kCentreTop},
    {"Label5", {55, 108, 289, 22}, author::kTitleAndName, 21, false, kCentreTop},
    {"Label2", {55, 132, 289, 22}, author::kProfession, 16, false, kCentreTop},
    {"Label4", {58, 176, 0, 0}, "Site Web :", 16, true, kLeftTop},
    {"Label1", {72, 198, 0, 0}, "E mail :", 16, true, kLeftTop},
};
static_assert(std::string_view(kLabels[kLabelsBeneathFader].name) == "Label4");

constexpr AboutLink kLinks[] = {
    {"AsUrlLabel3", {141, 176, 206, 18}, author::kWebSite, "", Qt::AlignTop},
    {"AsUrlLabel2", {133, 198, 200, 18}, author::kMail, "mailto:", Qt::AlignVCenter},
};

QFont arialPixels(int pixels)
{
    QFont font(QString::fromLatin1(kLabelFamily));
    font.setPixelSize(pixels);
    return font;
}

} // namespace

std::span<const AboutLabel> labels()
{
    return kLabels;
}
std::span<const AboutLink> links()
{
    return kLinks;
}

kit::GradientSettings background()
{
    // Light at the left edge, dark at the right: the main window's gradient reversed.
    return {QColor(0xA6, 0xA6, 0xA6), QColor(0x37, 0x37, 0x37), kit::GradientDirection::Horizontal, true};
}

kit::OutlineShapeSettings outline()
{
    return {3, Qt::white};
}

kit::TextFaderSettings fader()
{
    kit::TextFaderSettings s;
    s.active = true;
    s.lines = aboutFaderLines();
    s.lineDelay = 1250;
    s.fadeDelay = 30;
    s.fadeStep = 4;
    s.alignment = Qt::AlignHCenter;
    s.wordWrap = true;
    s.transparent = true;
    s.colour = Qt::white;
    s.font = QFont(QStringLiteral("MS Sans Serif"));
    s.font.setPixelSize(11);
    s.fontColour = Qt::white;
    return s;
}

kit::LinkLabelSettings linkSettings(const AboutLink& link)
{
    const QString address = QString::fromUtf8(link.address);
    kit::LinkLabelSettings s;
    s.normal.caption = address;
    s.normal.font = arialPixels(16);
    s.normal.fontColour = QColor::fromRgb(kTextColour);
    s.normal.alignment = Qt::AlignLeft;
    s.normal.layout = link.layout;
    s.hover = s.normal;
    // The button face: the label stays transparent, so it never shows.
    s.hover.colour = QApplication::palette().color(QPalette::Button);
    s.hover.font.setUnderline(true);
    s.hover.fontColour = QColor(0xFF, 0xFF, 0x80);
    s.url = QString::fromUtf8(link.urlPrefix) + address;
    s.transparent = true;
    return s;
}

} // namespace about_window
