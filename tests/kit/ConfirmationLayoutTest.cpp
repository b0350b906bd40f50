// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The confirmation dialog's numbers: the message font's X and Y, the measured question, the
// layout rule, the centring rule and the question-mark icon, all without showing a window.
#include "ConfirmationDialog.h"
#include "Placement.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>

namespace {

using kit::ConfirmationDialog;
using kit::ConfirmationLayout;

// The run of blanks at the end of each question belongs to the text. It widens the measured line
// and with it the dialog, so trimming these literals would change the widths expected in
// TheThreeQuestions.
const QString kCopy = QString::fromUtf8("Copier les r\u00e9sultats vers le presse papiers ?         ");
const QString kPrint = QString::fromUtf8("Imprimer les diff\u00e9rents r\u00e9sultats affich\u00e9s ?         ");
const QString kQuit = QString::fromUtf8("Voulez-vous vraiment quitter le programme ?           ");

// QFontInfo reports the font that was really found, not the one asked for, so a machine that falls
// back to another face fails here first. The pixel counts in the other message tests hold only for
// this face at 11 pixels.
TEST(MessageFont, IsTheEmbeddedFaceWithItsMeasuredAverageCharacter)
{
    const QFont font = ConfirmationDialog::messageFont();
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(QFontInfo(font).pixelSize(), 11);
    // 333 pixels for the 52 letters: 6.4, truncated.
    EXPECT_EQ(
        QFontMetrics(font).horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")),
        333);
    EXPECT_EQ(ConfirmationDialog::averageCharSize(font), QSize(6, 12));
}

// The three questions as the dialog lays them out with the message font (X 6, Y 12).
TEST(MessageLayout, TheThreeQuestions)
{
    // Both buttons are 75 wide (12.5 * 6) with a gap of 6, so the pair takes 156. For "copy" the
    // client is 32 + 15 + 241 + 24 = 312 and the first button starts at (312 - 156) / 2 = 78. For
    // "quit" the half is 83.5, which is cut to 83.
    const struct {
        const char* name;
        QString question;
        int textWidth;   // measured, trailing blanks included
        int clientWidth; // 32 + 15 + text + 2 * 12
        int firstButtonLeft;
    } cases[] = {
        {"copy", kCopy, 241, 312, 78},
        {"print", kPrint, 230, 301, 72}, // (301 - 156) div 2
        {"quit", kQuit, 252, 323, 83},
    };
    const QFont font = ConfirmationDialog::messageFont();
    const QFontMetrics metrics(font);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The limit of 400 is wider than each of the three questions, so no wrapping takes part in
        // this case.
        const kit::ConfirmationText text = ConfirmationDialog::measureText(font, c.question, 400);
        EXPECT_EQ(text.lines, QStringList{c.question}) << "one line, blanks kept";
        EXPECT_EQ(text.size, QSize(c.textWidth, 12));
        // The margin of 20 pixels makes the check fail if the blanks are dropped or only partly
        // counted, which a plain "greater than" would not show.
        EXPECT_GT(text.size.width(), metrics.horizontalAdvance(c.question.trimmed()) + 20)
            << "the trailing blanks are measured";

        // The caption "Non" is narrow enough that the buttons keep their width of 12.5 X. The row
        // "caption wider than 12.5 X" in the next test covers the other branch.
        const ConfirmationLayout layout = ConfirmationDialog::computeLayout(
            ConfirmationDialog::averageCharSize(font), text.size, metrics.horizontalAdvance("Non"));
        EXPECT_EQ(layout.client, QSize(c.clientWidth, 92)); // 32 + 21 + 15 + 2 * 12
        EXPECT_EQ(layout.icon, QRect(12, 12, 32, 32));
        EXPECT_EQ(layout.text, QRect(59, 12, c.textWidth, 12));
        // The top of the buttons is the upper margin, the icon's height and the gap: 12 + 32 + 15
        // = 59. The icon counts here because the text is only 12 high.
        EXPECT_EQ(layout.buttons[0], QRect(c.firstButtonLeft, 59, 75, 21));
        EXPECT_EQ(layout.buttons[1], QRect(c.firstButtonLeft + 81, 59, 75, 21));
    }
}

// These sizes reach the branches that the real questions miss: an average character whose
// multiples end in a half, buttons wider than the text block, and a text higher than the icon.
TEST(MessageLayout, RuleForOtherSizes)
{
    // The expected layout lists client, icon, text and the two buttons. In the first row X is 5
    // and Y is 10, so the client is 32 + 13 + 200 + 20 = 265 wide and 32 + 18 + 13 + 20 = 83 high;
    // the pair takes 63 + 5 + 63 = 131 and starts at (265 - 131) / 2 = 67. In the second row the
    // pair takes 108 + 6 + 108 = 222, more than the 87 of icon, gap and text, so the client is 222
    // + 24 = 246 wide.
    const struct {
        const char* name;
        QSize averageChar, text;
        int widestCaption;
        ConfirmationLayout expected;
    } cases[] = {
        // Halves round up: 2.5 * 5 = 13, 12.5 * 5 = 63, 1.25 * 10 = 13, 1.75 * 10 = 18.
        {"halves round away from zero",
         {5, 10},
         {200, 10},
         20,
         {{265, 83}, {10, 10, 32, 32}, {55, 10, 200, 10}, {{{67, 55, 63, 18}, {135, 55, 63, 18}}}}},
        // A long caption widens both buttons; a short text lets the buttons set the width.
        {"caption wider than 12.5 X",
         {6, 12},
         {40, 12},
         100,
         {{246, 92}, {12, 12, 32, 32}, {59, 12, 40, 12}, {{{12, 59, 108, 21}, {126, 59, 108, 21}}}}},
        // A text taller than the icon sets the upper block's height.
        {"three lines",
         {6, 12},
         {300, 36},
         20,
         {{371, 96}, {12, 12, 32, 32}, {59, 12, 300, 36}, {{{107, 63, 75, 21}, {188, 63, 75, 21}}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ConfirmationLayout layout = ConfirmationDialog::computeLayout(c.averageChar, c.text, c.widestCaption);
        EXPECT_EQ(layout.client, c.expected.client);
        EXPECT_EQ(layout.icon, c.expected.icon);
        EXPECT_EQ(layout.text, c.expected.text);
        EXPECT_EQ(layout.buttons[0], c.expected.buttons[0]);
        EXPECT_EQ(layout.buttons[1], c.expected.buttons[1]);
    }
}

TEST(MessageText, BreaksAtWordsWithinTheWidth)
{
    const QFont font = ConfirmationDialog::messageFont();
    const QFontMetrics metrics(font);
    // The two spare pixels let the first two words fit without leaving room for a third one, so
    // the break must come after "bbbb".
    const int maxWidth = metrics.horizontalAdvance("aaaa bbbb") + 2;

    const kit::ConfirmationText wrapped = ConfirmationDialog::measureText(font, "aaaa bbbb cccc dddd", maxWidth);
    // The blank at the break stays at the end of the first line's string, although the width
    // checked below leaves it out.
    EXPECT_EQ(wrapped.lines, (QStringList{"aaaa bbbb ", "cccc dddd"}));
    const int widest = std::max(metrics.horizontalAdvance("aaaa bbbb"), metrics.horizontalAdvance("cccc dddd"));
    EXPECT_EQ(wrapped.size, QSize(widest, 2 * metrics.height())) << "the blank at the break hangs";

    const QString blanks = QStringLiteral("aaaa bbbb          ");
    // The blanks run past maxWidth, yet they cause no break and add no second line. Unlike the
    // blank at a break, they do count in the width.
    const kit::ConfirmationText hanging = ConfirmationDialog::measureText(font, blanks, maxWidth);
    EXPECT_EQ(hanging.lines, QStringList{blanks});
    EXPECT_EQ(hanging.size.width(), metrics.horizontalAdvance(blanks)) << "the text's own final blanks count";

    const kit::ConfirmationText word = ConfirmationDialog::measureText(font, "aaaabbbbccccdddd", maxWidth);
    EXPECT_EQ(word.lines, QStringList{"aaaabbbbccccdddd"}) << "a word is never split";
    EXPECT_GT(word.size.width(), maxWidth);

    // Both "\r\n" and a lone "\n" end a line, and neither leaves a character behind in the
    // strings. The last line is the widest one because of its blanks.
    const kit::ConfirmationText lines = ConfirmationDialog::measureText(font, "un\r\ndeux\nun      ", 400);
    EXPECT_EQ(lines.lines, (QStringList{"un", "deux", "un      "}));
    EXPECT_EQ(lines.size, QSize(metrics.horizontalAdvance("un      "), 3 * metrics.height()));
}

TEST(MessageText, TabsStopEveryEightAverageCharacters)
{
    const QFont font = ConfirmationDialog::messageFont();
    const QFontMetrics metrics(font);
    // With an average width of 6 a stop comes every 48 pixels. A tab moves to the next stop and
    // does not add a fixed width, so the "a" in front of the first tab does not show up in the
    // total.
    const int tab = 8 * ConfirmationDialog::averageCharSize(font).width();
    EXPECT_EQ(ConfirmationDialog::measureText(font, "a\tb", 400).size.width(), tab + metrics.horizontalAdvance("b"));
    EXPECT_EQ(ConfirmationDialog::measureText(font, "\t\tb", 400).size.width(),
              2 * tab + metrics.horizontalAdvance("b"));
}

TEST(MessageForm, CentredOverTheOwner)
{
    // Each coordinate is the owner's edge plus half the difference in size, then raised to 0 if
    // negative. The first row gives 100 + 381 / 2 = 290 and 80 + 437 / 2 = 298. In the third row
    // -101 / 2 is -50 and -103 / 2 is -51, hence 50 and 49; rounding down would give 49 and 48.
    const struct {
        const char* name;
        QRect owner;
        QSize dialog;
        QPoint expected;
    } cases[] = {
        {"main window at its start place", {100, 80, 704, 529}, {323, 92}, {290, 298}},
        {"odd difference truncated", {10, 20, 101, 51}, {50, 20}, {35, 35}},
        {"dialog wider than owner truncates towards zero", {100, 100, 100, 100}, {201, 203}, {50, 49}},
        {"negative left raised to 0", {-300, 50, 200, 100}, {100, 50}, {0, 75}},
        {"negative top raised to 0", {40, -400, 200, 100}, {100, 50}, {90, 0}},
        {"far right and below is left alone", {5000, 4000, 200, 100}, {100, 50}, {5050, 4025}},
    };
    for (const auto& c : cases) EXPECT_EQ(kit::centreOver(c.owner, c.dialog), c.expected) << c.name;
}

TEST(MessageForm, QuestionIconIsABlueDiscWithAWhiteMark)
{
    const QImage icon = ConfirmationDialog::questionIcon();
    // The pixel reads below use fixed coordinates, so a picture of another size has to stop the
    // test here.
    ASSERT_EQ(icon.size(), QSize(32, 32));
    for (const QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)})
        EXPECT_EQ(qAlpha(icon.pixel(corner)), 0) << corner.x() << "," << corner.y();
    EXPECT_EQ(icon.pixel(6, 16), qRgb(0x2a, 0x64, 0xc8)) << "inside the disc, left of the mark";
    // Only pure white counts, so the blended pixels at the edge of the mark are left out. The low
    // threshold leaves room for small differences in how the mark is drawn.
    int white = 0;
    for (int y = 4; y < 28; ++y)
        for (int x = 10; x < 22; ++x) white += icon.pixel(x, y) == qRgb(255, 255, 255);
    EXPECT_GT(white, 20) << "the question mark is drawn in the middle";
}

} // namespace
