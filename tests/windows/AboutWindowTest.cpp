// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The About window: its rounded region at every showing, its look, its links, how it closes,
// where it is placed, and the fader that cycles whether the window is shown or not.
#include "AboutWindow.h"
#include "AboutLines.h"
#include "AboutWindowDefinition.h"
#include "Author.h"
#include "GuiTest.h"

#include "Placement.h"
#include "RegionSpans.h"

#include "GreyLogo.h"
#include "LinkLabel.h"
#include "RoundingDivision.h"
#include "TextFader.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRegion>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The grey of column x of a 404 px wide gradient from 166 down to 55 over 256 bands.
int gradientGrey(int x)
{
    int band = 0;
    while (band < 255 && kit::roundedMulDiv(band + 1, 404, 256) <= x) ++band;
    return 166 + kit::roundedMulDiv(band, -111, 255);
}

int channelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

class AboutForm : public ::testing::Test {
protected:
    void SetUp() override
    {
        guitest::takeReportedFailures();
        m_mainWindow.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
        m_mainWindow.setGeometry(100, 80, 704, 529);
        m_mainWindow.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_mainWindow));
        m_form = std::make_unique<AboutWindow>(&m_mainWindow, [this](int ms) { m_armed.push_back(ms); });
        for (kit::LinkLabel* link : {guitest::child<kit::LinkLabel>(*m_form, "AsUrlLabel3"),
                                     guitest::child<kit::LinkLabel>(*m_form, "AsUrlLabel2")})
            link->opener = [this](const QString& target) { m_opened << target; };
        guitest::expectModal([this](QWidget* modal) { return modal == m_form.get(); });
    }
    void TearDown() override
    {
        guitest::expectModal({});
        EXPECT_TRUE(guitest::takeReportedFailures().isEmpty());
    }

    // Shows the window over the main window and runs `whileShown` once it is active. Returns
    // whether the window was still open afterwards; it is then closed, so the showing ends.
    bool showAnd(const std::function<void()>& whileShown)
    {
        bool stillOpen = false;
        QTimer::singleShot(0, m_form.get(), [&] {
            // Exposure and activation come through the event loop after the showing.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(m_form.get()));
            EXPECT_TRUE(QTest::qWaitFor([this] { return m_form->isActiveWindow(); }));
            whileShown();
            QCoreApplication::sendPostedEvents(); // a right-click's menu request comes posted
            stillOpen = m_form->isVisible();
            m_form->close();
        });
        m_form->showOver(&m_mainWindow);
        EXPECT_FALSE(m_form->isVisible());
        return stillOpen;
    }

    QPoint centre(const QWidget* element) const { return element->mapTo(m_form.get(), element->rect().center()); }

    QWidget m_mainWindow;
    std::unique_ptr<AboutWindow> m_form;
    std::vector<int> m_armed; // the fader's timer intervals, in the order they were set
    QStringList m_opened;
};

TEST_F(AboutForm, EveryShowingHasTheRoundedRegion)
{
    const QRegion expected = guitest::readRegionSpans(QStringLiteral("region_about_box.spans"));
    ASSERT_FALSE(expected.isEmpty());
    auto checkRegion = [&] {
        const QRegion wrong = m_form->mask() ^ expected;
        EXPECT_TRUE(wrong.isEmpty()) << "pixels differ within " << wrong.boundingRect().x() << ","
                                     << wrong.boundingRect().y() << " " << wrong.boundingRect().width() << "x"
                                     << wrong.boundingRect().height();
        EXPECT_FALSE(m_form->mask().contains(QPoint(0, 120))); // the outer line of the outline
        EXPECT_TRUE(m_form->mask().contains(QPoint(403, 120)));
        EXPECT_FALSE(m_form->mask().contains(QPoint(4, 4))); // a cut corner
    };
    showAnd(checkRegion);
    m_form->clearMask(); // lost while hidden, as a recreated native window would lose it
    showAnd([&] {
        checkRegion();
        // Each activation cuts it again, not only the showing.
        m_form->clearMask();
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(m_form.get(), &activate);
        checkRegion();
    });
}

TEST_F(AboutForm, RenderShowsTheReversedGradientTheOutlineAndTheWordmarkOverTheBall)
{
    QImage shot(404, 239, QImage::Format_ARGB32);
    shot.fill(Qt::transparent);
    m_form->render(&shot);
    auto grey = [](int level) { return qRgb(level, level, level); };
    const struct {
        int x, y;
        QRgb colour;
        const char* what;
    } pixels[] = {
        {0, 0, grey(0xA6), "gradient start, outside the rounded outline"},
        {403, 238, grey(0x37), "gradient end, outside the rounded outline"},
        {3, 120, grey(0xA5), "first column inside the outline, band 2"},
        {400, 120, grey(0x38), "last column inside the outline, band 253"},
        {201, 228, grey(111), "band 127"},
        {202, 228, grey(110), "band 128"},
        {1, 120, qRgb(255, 255, 255), "outline, left"},
        {2, 120, qRgb(255, 255, 255), "outline, left, inner line"},
        {401, 120, qRgb(255, 255, 255), "outline, right"},
        {403, 120, qRgb(255, 255, 255), "outline, right, outer line"},
        {200, 1, qRgb(255, 255, 255), "outline, top"},
        {200, 238, qRgb(255, 255, 255), "outline, bottom"},
        {200, 235, grey(gradientGrey(200)), "inside the bottom line"},
        {3, 3, grey(0xA5), "inside the cut corner, no outline"},
    };
    for (const auto& p : pixels)
        EXPECT_EQ(shot.pixel(p.x, p.y) & RGB_MASK, p.colour & RGB_MASK) << p.what << " at " << p.x << "," << p.y;

    // The wordmark's box: each pixel is the wordmark blended onto the gradient or, where the
    // ball lies beneath, onto the grey ball.
    const QImage wordmark =
        QImage(QStringLiteral(":/artwork/wordmark-about.png")).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(wordmark.size(), QSize(261, 46));
    kit::GreyLogoSettings ballSettings;
    ballSettings.picture = QImage(QStringLiteral(":/artwork/ball.png"));
    ballSettings.greyScale = true;
    ballSettings.transparent = true;
    const QImage ball = kit::GreyLogo::displayed(ballSettings);
    const QRect ballBox(QPoint(167, 14), ball.size());
    int opaqueSeen = 0, overBallSeen = 0, wrong = 0;
    for (int y = 0; y < wordmark.height(); ++y) {
        for (int x = 0; x < wordmark.width(); ++x) {
            const QPoint at(72 + x, 24 + y);
            QRgb beneath = grey(gradientGrey(at.x()));
            if (ballBox.contains(at) && qAlpha(ball.pixel(at - ballBox.topLeft())) != 0) {
                beneath = ball.pixel(at - ballBox.topLeft());
                ++overBallSeen;
            }
            const QRgb mark = wordmark.pixel(x, y);
            const int a = qAlpha(mark);
            opaqueSeen += a == 255;
            auto mix = [a](int over, int under) { return (over * a + under * (255 - a) + 127) / 255; };
            const QRgb expected = qRgb(mix(qRed(mark), qRed(beneath)), mix(qGreen(mark), qGreen(beneath)),
                                       mix(qBlue(mark), qBlue(beneath)));
            if (channelDistance(shot.pixel(at), expected) > 2 && ++wrong <= 5)
                ADD_FAILURE() << "wordmark pixel " << x << "," << y << " shows " << std::hex << shot.pixel(at)
                              << " instead of " << expected;
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(opaqueSeen, 100); // the picture has solid letters, so the check has teeth
    EXPECT_GT(overBallSeen, 100);
}

TEST_F(AboutForm, LeftClickOnALinkOpensItOnceAndLeavesTheWindowOpen)
{
    const struct {
        const char* name;
        QString target;
    } links[] = {
        {"web site", QString::fromUtf8(author::kWebSite)},
        {"mail", QStringLiteral("mailto:") + QString::fromUtf8(author::kMail)},
    };
    kit::LinkLabel* labels[] = {guitest::child<kit::LinkLabel>(*m_form, "AsUrlLabel3"),
                                guitest::child<kit::LinkLabel>(*m_form, "AsUrlLabel2")};
    for (std::size_t i = 0; i < std::size(links); ++i) {
        SCOPED_TRACE(links[i].name);
        m_opened.clear();
        const bool stillOpen =
            showAnd([&] { QTest::mouseClick(m_form->windowHandle(), Qt::LeftButton, {}, centre(labels[i])); });
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(m_opened, QStringList{links[i].target});
    }
}

TEST_F(AboutForm, RightClickAnywhereOrTheMenuKeyClosesItOtherInputDoesNot)
{
    const struct {
        const char* what;
        std::function<void(AboutWindow&)> act;
        bool closes;
    } rows[] = {
        {"right-click on the background",
         [](AboutWindow& f) { QTest::mouseClick(f.windowHandle(), Qt::RightButton, {}, QPoint(200, 225)); }, true},
        {"right-click on the credit",
         [](AboutWindow& f) { QTest::mouseClick(f.windowHandle(), Qt::RightButton, {}, QPoint(200, 118)); }, true},
        {"right-click on the web link",
         [this](AboutWindow& f) {
             QTest::mouseClick(f.windowHandle(), Qt::RightButton, {},
                               centre(guitest::child<kit::LinkLabel>(f, "AsUrlLabel3")));
         },
         true},
        {"right-click on the mail link",
         [this](AboutWindow& f) {
             QTest::mouseClick(f.windowHandle(), Qt::RightButton, {},
                               centre(guitest::child<kit::LinkLabel>(f, "AsUrlLabel2")));
         },
         true},
        {"right press, then release",
         [](AboutWindow& f) {
             // Closed on the press, the window would leave the release to the main window.
             QTest::mousePress(f.windowHandle(), Qt::RightButton, {}, QPoint(200, 225));
             QCoreApplication::sendPostedEvents();
             EXPECT_TRUE(f.isVisible()) << "closed on the press";
             QTest::mouseRelease(f.windowHandle(), Qt::RightButton, {}, QPoint(200, 225));
         },
         true},
        {"menu key", [](AboutWindow& f) { QTest::keyClick(&f, Qt::Key_Menu); }, true},
        {"Shift+F10", [](AboutWindow& f) { QTest::keyClick(&f, Qt::Key_F10, Qt::ShiftModifier); }, true},
        {"Esc", [](AboutWindow& f) { QTest::keyClick(&f, Qt::Key_Escape); }, false},
        {"Enter", [](AboutWindow& f) { QTest::keyClick(&f, Qt::Key_Return); }, false},
        {"left-click on the background",
         [](AboutWindow& f) { QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {}, QPoint(200, 225)); }, false},
        {"left-click on the logo",
         [](AboutWindow& f) { QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {}, QPoint(202, 80)); }, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(showAnd([&] { row.act(*m_form); }), !row.closes);
    }
    EXPECT_TRUE(m_opened.isEmpty()); // right-clicks on the links open nothing
}

TEST_F(AboutForm, IsCentredOverTheMainWindowAtEveryShowing)
{
    const struct {
        QRect mainWindow;
        QPoint about;
    } rows[] = {
        {{100, 80, 704, 529}, {250, 225}},  {{0, 0, 704, 529}, {150, 145}},
        {{-100, -100, 704, 529}, {50, 45}}, {{-200, -150, 704, 529}, {0, 0}}, // raised to 0, never off the top left
        {{10, 20, 403, 238}, {10, 20}},    // -1 div 2 truncates to 0, it does not round down
        {{-300, 500, 200, 100}, {0, 431}}, // smaller than the About window: -139 div 2 is -69
    };
    for (const auto& row : rows)
        EXPECT_EQ(kit::centreOver(row.mainWindow, QSize(404, 239)), row.about) << row.mainWindow.x();

    QPoint shownAt;
    showAnd([&] { shownAt = m_form->pos(); });
    EXPECT_EQ(shownAt, QPoint(250, 225));
    // The user has dragged the main window meanwhile: the next showing follows it.
    m_mainWindow.move(300, 10);
    showAnd([&] { shownAt = m_form->pos(); });
    EXPECT_EQ(shownAt, QPoint(450, 155));
}

TEST_F(AboutForm, TheFaderCyclesFromCreationWhileHiddenAndPaintsOnlyWhenShown)
{
    EXPECT_FALSE(m_form->isVisible());
    EXPECT_EQ(m_armed, std::vector<int>{5});

    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    guitest::child<kit::TextFader>(*m_form, "TextFader1")->installEventFilter(&counter);

    // A line and a fifth of the next: 25 ticks bring the first line in, 5 more start the second.
    for (int tick = 0; tick < 30; ++tick) guitest::child<kit::TextFader>(*m_form, "TextFader1")->timerTick();
    EXPECT_EQ(counter.paints, 0);
    EXPECT_EQ(m_armed, (std::vector<int>{5, 30, 1250, 30}));
    EXPECT_EQ(guitest::child<kit::TextFader>(*m_form, "TextFader1")->state().lineIndex, 1);
    EXPECT_EQ(guitest::child<kit::TextFader>(*m_form, "TextFader1")->state().progress, 20);

    // Showing the window neither restarts nor stops the cycle; a tick while shown paints.
    int lineWhenShown = -1, progressWhenShown = -1, paintsOfATick = 0;
    showAnd([&] {
        lineWhenShown = guitest::child<kit::TextFader>(*m_form, "TextFader1")->state().lineIndex;
        progressWhenShown = guitest::child<kit::TextFader>(*m_form, "TextFader1")->state().progress;
        const int before = counter.paints;
        guitest::child<kit::TextFader>(*m_form, "TextFader1")->timerTick();
        paintsOfATick = counter.paints - before;
    });
    EXPECT_EQ(lineWhenShown, 1);
    EXPECT_EQ(progressWhenShown, 20);
    EXPECT_EQ(paintsOfATick, 1);

    // Hidden again, it carries on where it was: past the ninth line comes the first.
    const int paintsAfterClosing = counter.paints;
    for (int tick = 0; tick < 25 * 8; ++tick) guitest::child<kit::TextFader>(*m_form, "TextFader1")->timerTick();
    EXPECT_EQ(guitest::child<kit::TextFader>(*m_form, "TextFader1")->state().lineIndex, 0);
    EXPECT_EQ(guitest::child<kit::TextFader>(*m_form, "TextFader1")->state().progress, 24);
    EXPECT_EQ(counter.paints, paintsAfterClosing);
    EXPECT_EQ(m_armed.back(), 30);
}

// Run alone with QT_SCALE_FACTOR=2 (the windows_high_dpi test).
TEST(HighDpi, TheAboutWindowKeepsItsLayoutWithDoubleDrawings)
{
    AboutWindow form(nullptr, [](int) {});
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_EQ(form.devicePixelRatio(), 2.0) << "run with QT_SCALE_FACTOR=2";
    EXPECT_EQ(form.size(), QSize(404, 239));
    const auto* wordmark = form.findChild<QLabel*>(QStringLiteral("Image2"));
    ASSERT_NE(wordmark, nullptr);
    EXPECT_EQ(wordmark->pixmap().devicePixelRatio(), 2.0) << "the wordmark's double drawing";
    EXPECT_EQ(wordmark->geometry(), QRect(72, 24, 261, 46));
    const auto* logo = form.findChild<QWidget*>(QStringLiteral("ImageColorizer1"));
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->geometry(), QRect(167, 14, 70, 70));
    EXPECT_TRUE(form.mask().contains(QPoint(403, 120)));
    EXPECT_FALSE(form.mask().contains(QPoint(4, 4)));
    form.close();
}

TEST(AboutLines, NineDistinctLinesEachOnOneLineOfTheFader)
{
    const QStringList lines = aboutFaderLines();
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(QSet<QString>(lines.begin(), lines.end()).size(), 9);
    kit::TextFaderSettings settings = about_window::fader();
    settings.lines = lines;
    kit::TextFader fader(settings, nullptr, [](int) {});
    fader.resize(377, 25);
    const QFontMetrics metrics(fader.settings().font);
    const int oneLine = fader.textBlock(QStringLiteral("Qorvane")).height();
    for (const QString& line : lines) {
        EXPECT_FALSE(line.trimmed().isEmpty());
        EXPECT_LE(metrics.horizontalAdvance(line), 377) << line.toStdString();
        EXPECT_EQ(fader.textBlock(line).height(), oneLine) << line.toStdString() << " wraps";
    }
}

} // namespace
