// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "MainWindowDefinition.h"

namespace main_window {

namespace {

constexpr QRgb kCream = 0xFFFFFFE8;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr Qt::Alignment kLeftTop = Qt::AlignLeft | Qt::AlignTop;
constexpr Qt::Alignment kCentreTop = Qt::AlignHCenter | Qt::AlignTop;
constexpr Qt::Alignment kGridLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kGridRight = Qt::AlignRight | Qt::AlignVCenter;

// The value grid: five rows 24 px apart, captions 20 px high, Arial 11 px, white.
constexpr int kRow[] = {341, 365, 389, 413, 437};
constexpr int kGridHeight = 20;
constexpr int kGridPixels = 11;

constexpr borderless::Label kTitle{"Label21", {42, 84, 295, 25}, "Calculer le LDL cholest\u00e9rol ", 24, false,
                                   kCream,    kLeftTop};
constexpr borderless::Label kCreditLine{"Label1", {96, 466, 513, 25}, "Logiciel d\u00e9velopp\u00e9 par le ", 19, false,
                                        kCream,   kCentreTop};

constexpr borderless::Label kGridCaptions[] = {
    {"Label6", {26, kRow[0], 107, kGridHeight}, "Cholest\u00e9rol total", kGridPixels, true, kWhite, kGridLeft},
    {"Label12", {183, kRow[0], 33, kGridHeight}, "g/l", kGridPixels, false, kWhite, kGridRight},
    {"Label7", {26, kRow[1], 99, kGridHeight}, "Cholest\u00e9rol HDL", kGridPixels, true, kWhite, kGridLeft},
    {"Label13", {183, kRow[1], 33, kGridHeight}, "g/l", kGridPixels, false, kWhite, kGridRight},
    {"Label8", {26, kRow[2], 87, kGridHeight}, "Triglyc\u00e9rides", kGridPixels, true, kWhite, kGridLeft},
    {"Label14", {183, kRow[2], 33, kGridHeight}, "g/l", kGridPixels, false, kWhite, kGridRight},
    {"Label20", {26, kRow[3], 147, kGridHeight}, "Apolipoprot\u00e9ines A1", kGridPixels, true, kWhite, kGridLeft},
    {"Label22", {183, kRow[3], 33, kGridHeight}, "g/l", kGridPixels, false, kWhite, kGridRight},
    {"Label2", {26, kRow[4], 147, kGridHeight}, "Apolipoprot\u00e9ines B", kGridPixels, true, kWhite, kGridLeft},
    {"Label3", {183, kRow[4], 33, kGridHeight}, "g/l", kGridPixels, false, kWhite, kGridRight},

    {"Label9", {368, kRow[0], 79, kGridHeight}, "Cholest\u00e9rol LDL", kGridPixels, false, kWhite, kGridLeft},
    {"Label24", {447, kRow[0], 64, kGridHeight}, "Amoris", kGridPixels, true, kWhite, kGridLeft},
    {"Label15", {525, kRow[0], 33, kGridHeight}, "g/l", kGridPixels, false, kWhite, kGridRight},
    {"Label10", {368, kRow[1], 79, kGridHeight}, "Cholest\u00e9rol LDL ", kGridPixels, false, kWhite, kGridLeft},
    {"Label29", {447, kRow[1], 64, kGridHeight}, "Friedewald", kGridPixels, true, kWhite, kGridLeft},
    {"Label16", {525, kRow[1], 33, kGridHeight}, "g/l", kGridPixels, false, kWhite, kGridRight},
    {"Label5", {368, kRow[2], 79, kGridHeight}, "Cholest\u00e9rol LDL ", kGridPixels, false, kWhite, kGridLeft},
    {"Label31", {447, kRow[2], 64, kGridHeight}, "Hattori", kGridPixels, true, kWhite, kGridLeft},
    {"Label34", {525, kRow[2], 33, kGridHeight}, "g/l", kGridPixels, false, kWhite, kGridRight},
    {"Label11", {368, kRow[3], 79, kGridHeight}, "Cholest\u00e9rol LDL", kGridPixels, false, kWhite, kGridLeft},
    {"Label32", {447, kRow[3], 64, kGridHeight}, "Planella", kGridPixels, true, kWhite, kGridLeft},
    {"Label28", {525, kRow[3], 33, kGridHeight}, "g/l", kGridPixels, false, kWhite, kGridRight},
    {"Label4", {368, kRow[4], 79, kGridHeight}, "Cholest\u00e9rol LDL", kGridPixels, false, kWhite, kGridLeft},
    {"Label17", {447, kRow[4], 56, kGridHeight}, "Wagner", kGridPixels, true, kWhite, kGridLeft},
    {"Label35", {525, kRow[4], 33, kGridHeight}, "g/l", kGridPixels, false, kWhite, kGridRight},
};

// The command captions: 55 × 18 at top 109, Arial 11 px, white, centred.
constexpr borderless::Label commandCaption(const char* name, int left, const char* text)
{
    return {name, {left, 109, 55, 18}, text, 11, false, kWhite, Qt::AlignCenter};
}

constexpr CommandButton kCommandButtons[] = {
    {"Image3", 382, ":/artwork/copy.png", commandCaption("Label18", 370, "Copier"), "Copier", Command::Copy},
    {"Image2", 430, ":/artwork/print.png", commandCaption("Label27", 418, "Imprimer"), "Imprimer", Command::Print},
    {"Image10", 478, ":/artwork/help.png", commandCaption("Label19", 466, "Aide"), "Aide", Command::Help},
    {"Image5", 526, ":/artwork/about.png", commandCaption("Label25", 514, "A propos"), "\u00c0 propos", Command::About},
    {"Image9", 574, ":/artwork/quit.png", commandCaption("Label26", 563, "Quitter"), "Quitter", Command::Quit},
};

constexpr CommandKey kCommandKeys[] = {
    {Qt::CTRL | Qt::SHIFT | Qt::Key_C, Command::Copy},
    {Qt::CTRL | Qt::Key_P, Command::Print},
    {Qt::CTRL | Qt::Key_I, Command::About},
    {Qt::CTRL | Qt::Key_Q, Command::Quit},
};

constexpr InputField kInputFields[] = {
    {"EditCT", "Cholest\u00e9rol total", {231, kRow[0]}, 2.0},
    {"EditHDL", "Cholest\u00e9rol HDL", {231, kRow[1]}, 0.5},
    {"EditTG", "Triglyc\u00e9rides", {231, kRow[2]}, 1.0},
    {"EditAPOA1", "Apolipoprot\u00e9ines A1", {231, kRow[3]}, 1.4},
    {"EditAPOB", "Apolipoprot\u00e9ines B", {231, kRow[4]}, 1.0},
};

// No MaxLength is applied to the result boxes: it would cut a six-character estimate such as
// -11,90 that the program itself writes.
constexpr ResultBox kResultBoxes[] = {
    {"EditAMORIS", "Cholest\u00e9rol LDL Amoris", {573, kRow[0]}, 4},
    {"EditFRIEDEWALD", "Cholest\u00e9rol LDL Friedewald", {573, kRow[1]}, 1},
    {"EditHATTORI", "Cholest\u00e9rol LDL Hattori", {573, kRow[2]}, 5},
    {"EditPLANELLA", "Cholest\u00e9rol LDL Planella", {573, kRow[3]}, 2},
    {"EditWAGNER", "Cholest\u00e9rol LDL Wagner", {573, kRow[4]}, 3},
};

constexpr ChartCard kChartCards[] = {
    {"MMJPanel1", "Chart1", "Graphique des valeurs mesur\u00e9es", {26, 134, 311, 195}, {11, 9, 290, 177}},
    {"MMJPanel2",
     "Chart2",
     "Graphique des estimations du cholest\u00e9rol LDL",
     {368, 134, 311, 195},
     {11, 9, 290, 177}},
};

constexpr PointStyle kMeasuredPoints[] = {
    {"CT", kOrange}, {"HDL", kOrange}, {"TG", kOrange}, {"Apo A1", kOrange}, {"Apo B", kOrange},
};

constexpr PointStyle kEstimatePoints[] = {
    {"Amoris", kOrange}, {"Friedewald", kSalmon}, {"Hattori", kOrange}, {"Planella", kDarkRed}, {"Wagner", kOrange},
};

} // namespace

kit::GradientSettings background()
{
    return {QColor::fromRgb(0xFF373737), QColor::fromRgb(0xFFA6A6A6), kit::GradientDirection::Horizontal, true};
}

kit::OutlineShapeSettings outline()
{
    return {3, Qt::white};
}

const borderless::Label& title()
{
    return kTitle;
}
const borderless::Label& creditLine()
{
    return kCreditLine;
}
std::span<const borderless::Label> gridCaptions()
{
    return kGridCaptions;
}
std::span<const InputField> inputFieldDefinitions()
{
    return kInputFields;
}
std::span<const CommandButton> commandButtons()
{
    return kCommandButtons;
}
std::span<const CommandKey> commandKeys()
{
    return kCommandKeys;
}
std::span<const ResultBox> resultBoxDefinitions()
{
    return kResultBoxes;
}
std::span<const ChartCard> chartCards()
{
    return kChartCards;
}
std::span<const PointStyle, 5> measuredPoints()
{
    return kMeasuredPoints;
}
std::span<const PointStyle, 5> estimatePoints()
{
    return kEstimatePoints;
}

} // namespace main_window
