// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The text fader: its cycle tick by tick, the channel mix, the text block, what it composes
// beneath itself, and how little it repaints.
#include "TextFader.h"

#include <gtest/gtest.h>

#include <QEvent>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <vector>

namespace {

using kit::TextFader;
using kit::TextFaderSettings;
using kit::TextFaderState;

// The settings shared by these tests. A step of 4 makes 25 ticks per line, 24 waits of 30 ms and a
// hold of 1250 ms, so a line lasts 1970 ms; the tick numbers used further down follow from this.
TextFaderSettings aboutSettings(QStringList lines)
{
    TextFaderSettings s;
    s.lines = std::move(lines);
    s.lineDelay = 1250;
    s.fadeDelay = 30;
    s.fadeStep = 4;
    s.horizontalAlignment = Qt::AlignHCenter;
    s.wordWrap = true;
    s.transparent = true;
    s.font = QFont(QStringLiteral("MS Sans Serif"));
    // A size in pixels keeps the text measurements independent of the screen's resolution.
    s.font.setPixelSize(11);
    s.textColour = Qt::white;
    return s;
}

const QStringList kThree{QStringLiteral("un"), QStringLiteral("deux"), QStringLiteral("trois")};
const QStringList kNine{QStringLiteral("un"),     QStringLiteral("deux"), QStringLiteral("trois"),
                        QStringLiteral("quatre"), QStringLiteral("cinq"), QStringLiteral("six"),
                        QStringLiteral("sept"),   QStringLiteral("huit"), QStringLiteral("neuf")};

TEST(TextFaderCycle, StartsFullyShownWithNoLineAndAFiveMillisecondWait)
{
    const TextFaderState start;
    EXPECT_EQ(start.lineIndex, TextFaderState::kNoLine);
    EXPECT_EQ(start.progress, 100);
    EXPECT_EQ(start.interval, 5);
    EXPECT_TRUE(start.current.isEmpty());
    EXPECT_TRUE(start.previous.isEmpty());
}

TEST(TextFaderCycle, FadesByFourEveryThirtyMsThenHoldsAndWrapsAfterTheLastLine)
{
    const TextFaderSettings settings = aboutSettings(kThree);
    // Each row is the state after that many ticks. Tick 25 reaches 25 × 4 = 100 and changes the
    // wait to the hold; the tick after it moves current to previous and starts the next line at 4,
    // not at 0.
    const struct {
        int tick;
        int line;
        const char* current;
        const char* previous;
        int progress;
        int interval;
    } rows[] = {
        {1, 0, "un", "", 4, 30}, // the first line fades in from nothing
        {2, 0, "un", "", 8, 30},
        {24, 0, "un", "", 96, 30},
        {25, 0, "un", "", 100, 1250}, // fully shown: hold
        {26, 1, "deux", "un", 4, 30},
        {50, 1, "deux", "un", 100, 1250},
        {51, 2, "trois", "deux", 4, 30},
        {75, 2, "trois", "deux", 100, 1250},
        {76, 0, "un", "trois", 4, 30}, // after the last line the first, with the same cross-fade
        {150, 2, "trois", "deux", 100, 1250},
        {151, 0, "un", "trois", 4, 30},
    };
    TextFaderState state;
    int tick = 0;
    for (const auto& row : rows) {
        // The state is carried from row to row, so the rows must stay in ascending order of ticks:
        // a smaller number would skip this loop and check a later state.
        while (tick < row.tick) {
            state = kit::nextFaderState(state, settings);
            ++tick;
        }
        EXPECT_EQ(state.lineIndex, row.line) << "tick " << row.tick;
        EXPECT_EQ(state.current, QString::fromUtf8(row.current)) << "tick " << row.tick;
        EXPECT_EQ(state.previous, QString::fromUtf8(row.previous)) << "tick " << row.tick;
        EXPECT_EQ(state.progress, row.progress) << "tick " << row.tick;
        EXPECT_EQ(state.interval, row.interval) << "tick " << row.tick;
    }
}

TEST(TextFaderCycle, EveryTickOfANineLineCycleAndItsDuration)
{
    const TextFaderSettings settings = aboutSettings(kNine);
    TextFaderState state;
    // Here elapsed is the time at which the coming tick fires, since each state holds the wait
    // that follows it.
    int elapsed = state.interval; // the first tick comes after the start interval
    int firstLineAgainAt = -1;
    // One tick more than nine lines of 25, to see the first line return at tick 226.
    for (int tick = 1; tick <= 9 * 25 + 1; ++tick) {
        state = kit::nextFaderState(state, settings);
        // Counts 1 to 25 within a line: tick 25 gives 24 % 25 + 1 = 25, and tick 26 gives 1 again.
        const int step = (tick - 1) % 25 + 1;
        ASSERT_EQ(state.progress, 4 * step) << "tick " << tick;
        ASSERT_EQ(state.lineIndex, (tick - 1) / 25 % 9) << "tick " << tick;
        ASSERT_EQ(state.interval, step == 25 ? 1250 : 30) << "tick " << tick;
        // Read before this tick's own wait is added, so it is the moment the tick fires: 5 + 9 ×
        // 1970 = 17735 ms.
        if (tick == 9 * 25 + 1) firstLineAgainAt = elapsed;
        elapsed += state.interval;
    }
    // The first line comes at 5 ms and again one cycle later: nine times 24 × 30 + 1250 ms.
    EXPECT_EQ(firstLineAgainAt - 5, 9 * (24 * 30 + 1250));
}

TEST(TextFaderCycle, StepsThatDoNotDivideAHundredStopAtAHundred)
{
    // With a step of 30 the fourth tick would reach 120 and is held at 100. That exact value
    // matters, because it starts the hold and lets the next tick change the line. A step of 0
    // counts as 1.
    const struct {
        int step;
        std::vector<int> progress; // after each tick of the first line
    } rows[] = {
        {30, {30, 60, 90, 100}},
        {100, {100}},
        {150, {100}},
        {0, {1, 2, 3}}, // a step below one still moves, or the cycle would stall
    };
    for (const auto& row : rows) {
        TextFaderSettings settings = aboutSettings(kThree);
        settings.fadeStep = row.step;
        TextFaderState state;
        for (size_t i = 0; i < row.progress.size(); ++i) {
            state = kit::nextFaderState(state, settings);
            EXPECT_EQ(state.progress, row.progress[i]) << "step " << row.step << " tick " << i + 1;
            EXPECT_EQ(state.lineIndex, 0) << "step " << row.step;
            EXPECT_EQ(state.interval, state.progress == 100 ? 1250 : 30) << "step " << row.step;
        }
    }
}

// With an empty list there is no index to move to, so the line stays kNoLine while progress and
// waits run as usual.
TEST(TextFaderCycle, WithoutLinesItKeepsCyclingOnEmptyText)
{
    const TextFaderSettings settings = aboutSettings({});
    TextFaderState state;
    for (int tick = 0; tick < 60; ++tick) state = kit::nextFaderState(state, settings);
    EXPECT_EQ(state.lineIndex, TextFaderState::kNoLine);
    EXPECT_TRUE(state.current.isEmpty());
    // Two fades of 25 ticks leave 10 of the 60, and 10 × 4 = 40.
    EXPECT_EQ(state.progress, 40); // the third fade, ten steps in
}

// The shares are cut to whole numbers before they are added, so a sum can be lower than the exact
// mix. White over white at 50 gives 127 + 127 = 254, and a channel of 1 gives 0 + 0 = 0.
TEST(TextFaderMix, EachChannelIsTheSumOfTwoRoundedDownShares)
{
    const struct {
        QRgb current, previous;
        int progress;
        QRgb mixed;
    } rows[] = {
        {qRgb(255, 255, 255), qRgb(0, 0, 0), 4, qRgb(10, 10, 10)},     // 10.2
        {qRgb(0, 0, 0), qRgb(255, 255, 255), 4, qRgb(244, 244, 244)},  // 244.8
        {qRgb(255, 128, 1), qRgb(255, 128, 1), 50, qRgb(254, 128, 0)}, // two halves, each rounded down
        {qRgb(200, 100, 50), qRgb(10, 20, 30), 100, qRgb(200, 100, 50)},
        {qRgb(200, 100, 50), qRgb(10, 20, 30), 0, qRgb(10, 20, 30)},
        {qRgb(255, 0, 166), qRgb(55, 255, 55), 96, qRgb(246, 10, 161)}, // 244.8+2.2, 0+10.2, 159.36+2.2
    };
    for (const auto& row : rows) {
        QImage current(2, 1, QImage::Format_RGB32);
        QImage previous(2, 1, QImage::Format_RGB32);
        current.fill(row.current);
        previous.fill(row.previous);
        // The second pixel is black over grey 100, which at progress 4 gives 96; an image filled
        // from its first pixel alone would fail here.
        current.setPixel(1, 0, qRgb(0, 0, 0)); // a second pixel keeps its own mix
        previous.setPixel(1, 0, qRgb(100, 100, 100));
        const QImage mixed = kit::crossFade(current, previous, row.progress);
        EXPECT_EQ(mixed.pixel(0, 0), row.mixed | 0xFF000000u)
            << "progress " << row.progress << " got " << std::hex << mixed.pixel(0, 0);
        const int grey = 100 * (100 - row.progress) / 100;
        EXPECT_EQ(mixed.pixel(1, 0), qRgb(grey, grey, grey)) << "progress " << row.progress;
    }
}

// The top is (box - block) / 2 in integer division: 25 - 26 = -1 gives 0, where rounding down
// would give -1, and 25 - 39 = -14 gives -7.
TEST(TextFaderText, BlockIsCentredVerticallyTruncatingTowardZero)
{
    const struct {
        int box, block, top;
    } rows[] = {{25, 13, 6}, {25, 12, 6}, {25, 25, 0}, {25, 26, 0}, {25, 27, -1}, {25, 39, -7}};
    for (const auto& row : rows) EXPECT_EQ(kit::faderTextTop(row.box, row.block), row.top) << row.block;
}

TEST(TextFaderText, OneLineIsCentredAndALongLineWrapsAtTheBoxWidth)
{
    // The third argument receives the waits the fader asks for. An empty function ignores them, so
    // the text moves on just when a test calls timerTick itself.
    TextFader fader(aboutSettings(kThree), nullptr, [](int) {});
    fader.resize(377, 25);
    const QFontMetrics metrics(fader.settings().font);

    // A single line measures one line of the font (Qt rounds the fractional ascent and descent up).
    const QRect one = fader.textBlock(QStringLiteral("Qorvane"));
    // The height is checked as a range, from one font line to less than two, because the measured
    // block may be a pixel or so taller than the font metrics say.
    EXPECT_GE(one.height(), metrics.height());
    EXPECT_LT(one.height(), 2 * metrics.height());
    EXPECT_EQ(one.top(), (25 - one.height()) / 2);
    EXPECT_EQ(one.width(), 377);

    QString longText;
    for (int i = 0; i < 25; ++i) longText += QStringLiteral("cholestérol ");
    // Makes sure that the text is wider than two boxes, 754 pixels, so that wrapping needs at
    // least three lines.
    ASSERT_GT(metrics.horizontalAdvance(longText), 2 * 377);
    const QRect wrapped = fader.textBlock(longText);
    // The allowance of 2 is for rounding: three lines measured together can be slightly lower than
    // three single lines that were each rounded up.
    EXPECT_GE(wrapped.height(), 3 * one.height() - 2) << "three lines or more";
    EXPECT_EQ(wrapped.top(), (25 - wrapped.height()) / 2);
    EXPECT_LT(wrapped.top(), 0) << "a wrapped block overhangs the box";

    TextFaderSettings noWrap = aboutSettings(kThree);
    noWrap.wordWrap = false;
    TextFader single(noWrap, nullptr, [](int) {});
    single.resize(377, 25);
    // Without wrapping the same long text stays one line high, so the extra height above came from
    // the wrapping alone.
    EXPECT_EQ(single.textBlock(longText).height(), one.height());
}

// Ink columns of a frame drawn over black: where any channel is lit.
std::pair<int, int> inkColumns(const QImage& frame)
{
    // The start values are crossed over, left beyond right. A frame without ink returns them
    // unchanged, and the caller's check that left is not greater than right then fails.
    int left = frame.width(), right = -1;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (qGray(frame.pixel(x, y)) > 0) left = std::min(left, x), right = std::max(right, x);
    return {left, right};
}

// A fader over a black ground that has shown `text` fully.
QImage fullyShown(const QString& text, bool wordWrap = true)
{
    // With a single line in the list, 25 ticks of 4 bring it to exactly 100, where the blank
    // previous text has no share left.
    TextFaderSettings settings = aboutSettings({text});
    settings.wordWrap = wordWrap;
    TextFader fader(settings, nullptr, [](int) {});
    fader.resize(377, 25);
    // Replaces the composing of whatever lies under the fader by a black ground, so any lit pixel
    // belongs to the text.
    fader.paintBeneath = [](QPainter& p) { p.fillRect(0, 0, 377, 25, Qt::black); };
    for (int tick = 0; tick < 25; ++tick) fader.timerTick();
    return fader.composeBox();
}

TEST(TextFaderText, DrawsCentredWithTheAmpersandAsAnOrdinaryCharacter)
{
    const QImage frame = fullyShown(QStringLiteral("Qorvane"));
    const auto [left, right] = inkColumns(frame);
    ASSERT_LE(left, right) << "the text was drawn";
    // Compares the empty columns on both sides: left of them before the ink and 376 - right after
    // it. Two pixels are allowed for the glyphs' own margins.
    EXPECT_LE(std::abs(left - (376 - right)), 2) << left << ".." << right;

    const auto [ampLeft, ampRight] = inkColumns(fullyShown(QStringLiteral("R&D")));
    const auto [plainLeft, plainRight] = inkColumns(fullyShown(QStringLiteral("RD")));
    // Taken as a mnemonic mark, the & would vanish and "R&D" would be about as wide as "RD"; the 4
    // extra pixels rule that out.
    EXPECT_GT(ampRight - ampLeft, plainRight - plainLeft + 4) << "the & takes its own place";
}

// Per-pixel expectation of the channel mix, written out here from the rule itself.
QImage expected(const QImage& current, const QImage& previous, int p)
{
    QImage out(current.size(), QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = current.pixel(x, y), q = previous.pixel(x, y);
            // Integer arithmetic on purpose: each product is divided by itself, as the mix table
            // above demands. Adding first and dividing once could come out one higher.
            auto mix = [p](int a, int b) { return a * p / 100 + b * (100 - p) / 100; };
            out.setPixel(x, y, qRgb(mix(qRed(c), qRed(q)), mix(qGreen(c), qGreen(q)), mix(qBlue(c), qBlue(q))));
        }
    return out;
}

// Takes the fully shown frames as references and checks the frames between them as mixes of two of
// those, so the test needs no stored picture of the text.
TEST(TextFaderPaint, FramesMixTheCurrentAndPreviousLinesOverTheGround)
{
    TextFader fader(aboutSettings(kThree), nullptr, [](int) {});
    fader.resize(377, 25);
    const QColor ground(128, 64, 200);
    fader.paintBeneath = [&](QPainter& p) { p.fillRect(0, 0, 377, 25, ground); };

    QImage plain(377, 25, QImage::Format_RGB32);
    plain.fill(ground);
    EXPECT_EQ(fader.composeBox(), plain) << "before the first tick only the ground shows";

    // One place more than the 75 ticks lets the index be the tick number; frame 0 stays unused.
    std::vector<QImage> frames(76);
    for (int tick = 1; tick <= 75; ++tick) {
        fader.timerTick();
        frames[tick] = fader.composeBox();
    }
    // At progress 100 the previous line's share is 0, so this frame is the first line alone over
    // the ground. The references stay valid because the vector is not resized afterwards.
    const QImage& un = frames[25]; // each line fully shown
    const QImage& deux = frames[50];
    const QImage& trois = frames[75];
    ASSERT_NE(un, plain);
    ASSERT_NE(deux, un);
    // The previous text is still blank at tick 1, so its side of the mix is the bare ground.
    EXPECT_EQ(frames[1], expected(un, plain, 4)) << "the first line fades in from nothing";
    EXPECT_EQ(frames[13], expected(un, plain, 52));
    EXPECT_EQ(frames[27], expected(deux, un, 8)) << "the second line over the first";
    EXPECT_EQ(frames[49], expected(deux, un, 96));
    // Tick 60 is the tenth of the third line, 10 × 4 = 40.
    EXPECT_EQ(frames[60], expected(trois, deux, 40));

    fader.timerTick(); // after the last line the first, over the last
    EXPECT_EQ(fader.composeBox(), expected(un, trois, 4));
}

// Records the waits the fader asks for. Equal waits in a row must not be asked for again, so a
// fade of many ticks leaves a single 30.
TEST(TextFaderTimer, ArmsFiveThenThirtyThenTheHoldAndOnlyWhenTheWaitChanges)
{
    std::vector<int> armed;
    TextFader fader(aboutSettings(kThree), nullptr, [&](int ms) { armed.push_back(ms); });
    EXPECT_EQ(armed, std::vector<int>{5}) << "started at creation";
    fader.timerTick();
    EXPECT_EQ(armed, (std::vector<int>{5, 30}));
    // Ticks 2 to 24 keep the wait of 30 and add nothing; tick 25 finishes the fade and adds 1250.
    for (int tick = 2; tick <= 25; ++tick) fader.timerTick();
    EXPECT_EQ(armed, (std::vector<int>{5, 30, 1250}));
    fader.timerTick();
    EXPECT_EQ(armed, (std::vector<int>{5, 30, 1250, 30}));
    EXPECT_EQ(fader.state().current, QStringLiteral("deux"));
    // The accessible name follows the current line, so assistive tools get the text although it is
    // painted by hand.
    EXPECT_EQ(fader.accessibleName(), QStringLiteral("deux"));

    TextFaderSettings idle = aboutSettings(kThree);
    idle.cycling = false;
    std::vector<int> none;
    TextFader inactive(idle, nullptr, [&](int ms) { none.push_back(ms); });
    // With cycling off not even the wait at creation is asked for, so no tick would ever be due.
    EXPECT_TRUE(none.empty());
}

// Without the third argument the fader uses a QTimer of its own, found here as its child.
TEST(TextFaderTimer, ItsOwnTimerDrivesTheCycle)
{
    TextFader fader(aboutSettings(kThree));
    auto* timer = fader.findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 5);

    // This sets the interval to 0 as well, so the 30 read afterwards can only come from the tick
    // itself. The new wait also keeps a second tick out of the same pass.
    timer->start(0); // due at once: the next pass of the event loop delivers one tick
    QCoreApplication::processEvents();
    EXPECT_EQ(fader.state().progress, 4);
    EXPECT_EQ(fader.state().current, QStringLiteral("un"));
    EXPECT_EQ(timer->interval(), 30);
    EXPECT_TRUE(timer->isActive());
}

// The About window's arrangement around the fader: a painted ground, a label below the fader
// in the stacking order, the fader, and a label above it that overlaps its last row.
class Window : public QWidget {
public:
    // The order of parenting is the stacking order: below, fader, above. The label beneath covers
    // window rows 132 to 153, the fader 152 to 176 and the label above 176 to 194, so they overlap
    // by two rows and by one.
    Window()
    {
        setFixedSize(404, 239);
        below.setParent(this);
        below.setGeometry(55, 132, 289, 22);
        below.setAutoFillBackground(true);
        below.setPalette(QPalette(Qt::green));
        fader = new TextFader(aboutSettings(kThree), this, [](int) {});
        fader->setGeometry(8, 152, 377, 25);
        above.setParent(this);
        above.setGeometry(58, 176, 77, 19);
        above.setAutoFillBackground(true);
        above.setPalette(QPalette(Qt::yellow));
    }
    // The two labels are members and also children of the window. They are destroyed before the
    // QWidget base and take themselves off the list of children, so they are not deleted twice;
    // the fader is created with new and is deleted by its parent.
    QWidget below;
    TextFader* fader = nullptr;
    QWidget above;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Two halves of 202 columns in different greys, so that a box composed at a wrong
        // horizontal offset shows the wrong one.
        QPainter p(this);
        p.fillRect(0, 0, 202, 239, QColor(0xA6, 0xA6, 0xA6));
        p.fillRect(202, 0, 202, 239, QColor(0x37, 0x37, 0x37));
    }
};

// The window has not been shown when the first box is composed, so composing cannot rely on what
// is on screen. No tick has come yet either, and the box holds no text.
TEST(TextFaderPaint, ComposesExactlyWhatLiesBeneathItsBox)
{
    Window window;
    const QImage box = window.fader->composeBox();
    ASSERT_EQ(box.size(), QSize(377, 25));
    // Box coordinates: the window's x - 8, y - 152.
    EXPECT_EQ(box.pixel(0, 10), qRgb(0xA6, 0xA6, 0xA6)) << "the ground at the left";
    // Box column 376 is window column 384, well inside the right half.
    EXPECT_EQ(box.pixel(376, 10), qRgb(0x37, 0x37, 0x37)) << "the ground at the right";
    EXPECT_EQ(box.pixel(60, 0), qRgb(0, 255, 0)) << "the label beneath (rows 152, 153)";
    EXPECT_EQ(box.pixel(60, 1), qRgb(0, 255, 0));
    EXPECT_EQ(box.pixel(60, 2), qRgb(0xA6, 0xA6, 0xA6)) << "below the label beneath";
    // The label starts at window column 55, box column 47, so column 46 is the last one free of
    // it.
    EXPECT_EQ(box.pixel(46, 0), qRgb(0xA6, 0xA6, 0xA6)) << "left of the label beneath";
    EXPECT_EQ(box.pixel(60, 24), qRgb(0xA6, 0xA6, 0xA6)) << "the label above is not drawn beneath";

    window.below.hide();
    EXPECT_EQ(window.fader->composeBox().pixel(60, 0), qRgb(0xA6, 0xA6, 0xA6)) << "a hidden label is not";

    // On screen the label above still covers the fader's last row.
    window.below.show();
    // The grab is converted so that both images have the same format for the comparison below.
    const QImage shown = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.pixel(8 + 60, 152 + 24), qRgb(255, 255, 0));
    // Leaves out row 24, which the label above covers in part. The box was composed before the
    // label beneath was hidden, so that label has to be visible again here.
    EXPECT_EQ(shown.copy(8, 152, 377, 24), box.copy(0, 0, 377, 24)) << "the window shows the composed box";
}

TEST(TextFaderPaint, SeesThroughATransparentContainerAndFillsWhenOpaque)
{
    Window window;
    QWidget container(&window);
    // The container is added last and lies over the window's other widgets. It fills nothing
    // itself, so the nested fader must look past it to the window.
    container.setGeometry(4, 150, 390, 30);
    TextFaderSettings opaque = aboutSettings(kThree);
    opaque.transparent = false;
    opaque.background = QColor(10, 20, 30);
    TextFader nested(aboutSettings(kThree), &container, [](int) {});
    // 4 + 4 = 8 and 150 + 2 = 152 put it over the other fader, which has no text yet and so adds
    // nothing to the picture.
    nested.setGeometry(4, 2, 377, 25); // the same place in the window as the other fader
    TextFader filled(opaque, &container, [](int) {});
    filled.setGeometry(0, 0, 10, 10);

    const QImage box = nested.composeBox();
    EXPECT_EQ(box.pixel(60, 0), qRgb(0, 255, 0)) << "the window's label beneath the container";
    EXPECT_EQ(box.pixel(376, 10), qRgb(0x37, 0x37, 0x37));
    // With transparent off the box has the background colour, whatever lies under it.
    EXPECT_EQ(filled.composeBox().pixel(5, 5), qRgb(10, 20, 30));
}

// Paint events of the window and of everything on it, by widget.
class PaintRecorder : public QObject {
public:
    // Returning false lets the event go on to the widget, so recording does not change the
    // painting. The region is stored by value because the event is gone afterwards. The casts to
    // QWidget hold as long as the filter is installed on widgets alone.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted.push_back({static_cast<QWidget*>(watched), static_cast<QPaintEvent*>(event)->region()});
        return false;
    }
    std::vector<std::pair<QWidget*, QRegion>> painted;
};

TEST(TextFaderPaint, ATickRepaintsOnlyTheBoxAndNothingWhileHidden)
{
    Window window;
    int composed = 0;
    // Counts how often the box is composed, which the paint events alone would not tell.
    window.fader->paintBeneath = [&](QPainter& p) {
        ++composed;
        p.fillRect(0, 0, 377, 25, Qt::black);
    };
    PaintRecorder recorder;
    window.installEventFilter(&recorder);
    // findChildren goes through all levels below the window but leaves out the window itself,
    // hence the separate call before it.
    for (QWidget* w : window.findChildren<QWidget*>()) w->installEventFilter(&recorder);

    for (int tick = 0; tick < 30; ++tick) window.fader->timerTick();
    EXPECT_EQ(composed, 0) << "hidden: the cycle goes on, nothing is composed";
    EXPECT_TRUE(recorder.painted.empty());
    EXPECT_EQ(window.fader->state().lineIndex, 1);
    // 30 ticks are one whole line and 5 more, so the second line stands at 5 × 4 = 20.
    EXPECT_EQ(window.fader->state().progress, 20);

    window.show();
    // The first showing paints everything. It has to be over before the records are cleared, or
    // its paint events would be counted for the tick.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    recorder.painted.clear();
    composed = 0;

    window.fader->timerTick();
    // No events are processed between the tick and this check, so the repaint must happen inside
    // timerTick.
    EXPECT_EQ(composed, 1) << "repainted at once, in one piece";
    ASSERT_FALSE(recorder.painted.empty());
    const QRect box = window.fader->geometry();
    bool faderPainted = false;
    for (const auto& [widget, region] : recorder.painted) {
        if (widget == window.fader) {
            faderPainted = true;
            // All of the box but what the opaque label above covers anyway.
            const QRect covered = window.above.geometry().translated(-window.fader->pos());
            EXPECT_EQ(region, QRegion(window.fader->rect()).subtracted(QRegion(covered)));
        }
        // Paint regions are relative to their own widget and are moved to the window's coordinates
        // before they are compared with the box.
        const QRegion inWindow = region.translated(widget->mapTo(&window, QPoint(0, 0)));
        EXPECT_TRUE(QRegion(box).contains(inWindow.boundingRect()))
            << widget->metaObject()->className() << " painted outside the box";
        EXPECT_NE(widget, &window) << "the window beneath is not repainted";
    }
    EXPECT_TRUE(faderPainted);

    window.hide();
    recorder.painted.clear();
    composed = 0;
    for (int tick = 0; tick < 30; ++tick) window.fader->timerTick();
    EXPECT_EQ(composed, 0);
    EXPECT_TRUE(recorder.painted.empty());
    // With the one tick while shown this makes 61 in all, and 60 / 25 = 2 is the third line.
    EXPECT_EQ(window.fader->state().lineIndex, 2) << "and the cycle went on";
}

} // namespace
