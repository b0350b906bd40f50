// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// A long session of random actions on the main window. After every action the five results,
// both charts and the results buffer must agree with a recomputation from the five shown input
// texts, or, after a conversion that failed, still show the last successful one.
#include "AboutWindow.h"
#include "GuiTest.h"
#include "MainWindow.h"
#include "PointDecimal.h"

#include "BarChart.h"
#include "BarSeries.h"
#include "ClickableImage.h"
#include "ConfirmationDialog.h"
#include "Estimators.h"
#include "FlatEdit.h"
#include "FlatSpinEdit.h"
#include "NumberSymbols.h"
#include "ResultsText.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QFile>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <optional>
#include <random>

namespace {

// What the window must show: computed apart from the window, from its input texts.
struct Expected {
    // The five estimate texts in the order Amoris, Friedewald, Hattori, Planella, Wagner. The
    // window's resultBoxes() must list its boxes in this same order, since the two lists are
    // compared whole.
    QStringList results;
    // Unrounded numbers, in the order the two charts plot them. They are compared with == and no
    // tolerance, so a chart fed from a rounded text would fail.
    std::vector<double> measured, estimates;
    QString buffer;
};

// Reads a field text with the standard library's correctly rounded reader, not the program's.
std::optional<double> readIndependently(const QString& text, char sep)
{
    // A text holding the other separator is refused before the replacement. Without this, "2.01"
    // under a comma locale would pass through unchanged and read as 2.01, while the window reports
    // such a text as a failed conversion.
    QString s = text;
    const QChar other = sep == ',' ? u'.' : u',';
    if (s.contains(other)) return std::nullopt;
    s.replace(QChar(sep), u'.');
    const QByteArray bytes = s.toLatin1();
    return testsupport::readPointDecimal(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

// All or nothing: one unreadable field gives nullopt for the whole set. The separator is the
// current one, not the one in force when a text was written, so "0,5" left over from the French
// locale is unreadable once the point applies.
std::optional<Expected> recompute(const MainWindow& form)
{
    const char sep = kit::currentNumberSymbols().decimalSeparator;
    double v[5];
    for (std::size_t i = 0; i < 5; ++i) {
        const auto value = readIndependently(form.inputFields()[i]->text(), sep);
        if (!value) return std::nullopt;
        v[i] = *value;
    }
    // The formulas, the formatting and the buffer text come from the program's own library. The
    // session therefore checks that the window keeps in step with its inputs, not that the
    // formulas are right.
    const auto e = lipid::computeEstimates({v[0], v[1], v[2], v[3], v[4]});
    Expected out;
    out.measured.assign(v, v + 5);
    out.estimates = {e.amoris, e.friedewald, e.hattori, e.planella, e.wagner};
    // Slots 0 to 4 take the input texts as shown, slots 5 to 9 the estimate texts, so estimate i
    // sits at 5 + i.
    std::array<std::string, 10> texts;
    for (std::size_t i = 0; i < 5; ++i) {
        texts[i] = form.inputFields()[i]->text().toStdString();
        texts[5 + i] = lipid::formatEstimate(out.estimates[i], sep);
        out.results << QString::fromStdString(texts[5 + i]);
    }
    lipid::FieldTexts views;
    for (std::size_t i = 0; i < 10; ++i) views[i] = texts[i];
    out.buffer = QString::fromStdString(lipid::buildResultsText(views));
    return out;
}

// Comparing two such vectors checks the number and order of the points as well as their values.
std::vector<double> values(const kit::BarSeries& series)
{
    std::vector<double> out;
    for (const auto& p : series.points()) out.push_back(p.value);
    return out;
}

// Resident memory of this process in kB, or -1 where the status file cannot be opened or has no
// VmRSS line. The six characters of the tag are cut off, then the padding, and the first word left
// is the number.
long residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// Answers the question the next action opens, from inside its dialog's own loop; it looks again
// at every turn of the event loop until the question is there.
void answerNextQuestion(bool yes, int turnsLeft = 1000)
{
    // Call this before the click that opens the question: the click may not return until the
    // question is closed. The lambda captures by value because this function has returned by the
    // time it runs, and each miss queues a new timer with one turn fewer.
    QTimer::singleShot(0, [yes, turnsLeft] {
        auto* question = qobject_cast<kit::ConfirmationDialog*>(QApplication::activeModalWidget());
        if (!question) {
            if (turnsLeft > 0)
                answerNextQuestion(yes, turnsLeft - 1);
            else
                ADD_FAILURE() << "no question opened";
            return;
        }
        (yes ? question->yesButton() : question->noButton())->click();
    });
}

// Closes the About window once it shows, the same way.
void closeWhenShown(AboutWindow& about, int turnsLeft = 1000)
{
    // The window is captured by reference, so it has to outlive the queued tries.
    QTimer::singleShot(0, [&about, turnsLeft] {
        if (QApplication::activeModalWidget() == &about)
            about.hide();
        else if (turnsLeft > 0)
            closeWhenShown(about, turnsLeft - 1);
        else
            ADD_FAILURE() << "the About window never showed";
    });
}

// French writes a decimal comma, Swiss German a point. Setting the default locale sends no event,
// so the change is sent to the application by hand; sendEvent delivers it before returning.
void switchLocale(bool comma)
{
    QLocale::setDefault(comma ? QLocale(QLocale::French, QLocale::France)
                              : QLocale(QLocale::German, QLocale::Switzerland));
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(qApp, &change);
}

// Each round notes the input texts, performs one random action and notes them again. Changed texts
// lead to a new recomputation, or to a required failure report when they cannot be read; unchanged
// texts must bring no report. The results, charts and buffer are then compared with the last
// expectation that could be computed.
TEST(LongSession, TwentyThousandRandomActionsKeepEverythingInStep)
{
    switchLocale(true);
    // Drops failures left by earlier tests, which the first round would otherwise count as its
    // own.
    guitest::takeReportedFailures();
    MainWindow form;
    AboutWindow about(&form);
    // The click on Image5 must open this very instance, as closeWhenShown compares the active
    // modal window with its address.
    form.services().aboutWindow = &about;
    form.services().terminate = [] { ADD_FAILURE() << "the session was never told to quit"; };
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    std::optional<Expected> expected = recompute(form);
    ASSERT_TRUE(expected);
    // The fixed seed gives the same actions on each run, so the action number in a failure message
    // can be reached again. An added, removed or reordered pick() shifts everything after it.
    std::mt19937 random(20261220);
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    bool comma = true;
    [[maybe_unused]] long residentAfterWarmUp = 0; // unread in the sanitizer build
    int failedConversions = 0, recalculated = 0;
    constexpr int kActions = 20'000;

    for (int action = 0; action < kActions; ++action) {
        // The memory baseline is taken after 2,000 actions, so that what is allocated once on
        // first use does not count as growth.
        if (action == 2'000) residentAfterWarmUp = residentKilobytes();
        const QStringList before = [&] {
            QStringList t;
            for (auto* e : form.inputFields()) t << e->text();
            return t;
        }();
        kit::FlatSpinEdit* field = form.inputFields()[std::size_t(pick(5))];
        kit::RepeatButton* arrow = pick(2) ? field->buttons()->upButton() : field->buttons()->downButton();
        // Shares out of 100: clicks 45, holds 15, keys 15, right-clicks 10, and 5 each for Copy,
        // About and the locale switch.
        const int kind = pick(100);
        std::string what;
        if (kind < 45) {
            what = "arrow click";
            QTest::mouseClick(arrow, Qt::LeftButton, {}, QPoint(5, 5));
        } else if (kind < 60) {
            what = "arrow hold";
            QTest::mousePress(arrow, Qt::LeftButton, {}, QPoint(5, 5));
            // Between 0 and 11 repeats, fired by hand instead of waiting for a timer. About one in
            // four is preceded by a pointer move to one of two places.
            for (int t = pick(12); t > 0; --t) {
                if (pick(4) == 0) QTest::mouseMove(arrow, pick(2) ? QPoint(40, 5) : QPoint(5, 5));
                arrow->repeatTick();
            }
            const QPoint end = pick(3) ? QPoint(5, 5) : QPoint(40, 5);
            QTest::mouseMove(arrow, end);
            QTest::mouseRelease(arrow, Qt::LeftButton, {}, end);
        } else if (kind < 75) {
            what = "key on the focused field";
            // When the focus is not on an input field the round does nothing, yet the checks below
            // still run.
            if (auto* focused = qobject_cast<kit::FlatSpinEdit*>(form.focusWidget()))
                QTest::keyClick(focused, pick(2) ? Qt::Key_Up : Qt::Key_Down);
        } else if (kind < 85) {
            what = "right-click answered Non";
            answerNextQuestion(false);
            QTest::mouseClick(field, Qt::RightButton, {}, QPoint(10, 10));
            // Delivers what the click has posted within this round, so that its effects are not
            // charged to the next action.
            QCoreApplication::sendPostedEvents();
        } else if (kind < 90) {
            what = "Copy answered Oui";
            answerNextQuestion(true);
            QTest::mouseClick(guitest::child<kit::ClickableImage>(form, "Image3"), Qt::LeftButton, {}, QPoint(5, 5));
            ASSERT_EQ(QGuiApplication::clipboard()->text(), form.resultsBuffer()) << action;
        } else if (kind < 95) {
            what = "About opened and closed";
            closeWhenShown(about);
            QTest::mouseClick(guitest::child<kit::ClickableImage>(form, "Image5"), Qt::LeftButton, {}, QPoint(5, 5));
        } else {
            what = "locale switch";
            // The source of the failed conversions: shown texts keep their old separator, so the
            // next step leaves one field in the new form beside others in the old one.
            comma = !comma;
            switchLocale(comma);
        }

        QStringList after;
        for (auto* e : form.inputFields()) after << e->text();
        const QStringList failures = guitest::takeReportedFailures();
        if (after != before) {
            // On nullopt the old expectation stays in place, and the comparisons below then
            // require the window to show its last successful state.
            if (auto now = recompute(form)) {
                expected = now;
                ++recalculated;
                ASSERT_TRUE(failures.isEmpty()) << action << " " << what;
            } else {
                ASSERT_FALSE(failures.isEmpty()) << action << " " << what << ": a failed conversion must be shown";
                ++failedConversions;
            }
        } else {
            ASSERT_TRUE(failures.isEmpty()) << action << " " << what << ": nothing changed, nothing to report";
        }

        QStringList results;
        for (auto* box : form.resultBoxes()) results << box->text();
        ASSERT_EQ(results, expected->results) << action << " " << what;
        ASSERT_EQ(values(guitest::child<kit::BarChart>(form, "Chart1")->series()), expected->measured)
            << action << " " << what;
        ASSERT_EQ(values(guitest::child<kit::BarChart>(form, "Chart2")->series()), expected->estimates)
            << action << " " << what;
        ASSERT_EQ(form.resultsBuffer(), expected->buffer) << action << " " << what;
    }

    // The session must have gone through both roads, or it proved less than it claims.
    EXPECT_GT(recalculated, kActions / 4);
    // Guards against a session in which the locale switches stopped causing failures and that
    // branch went untested.
    EXPECT_GT(failedConversions, 100);
    RecordProperty("recalculated", recalculated);
    RecordProperty("failed_conversions", failedConversions);

#if !defined(__SANITIZE_ADDRESS__)
    // The sanitizer build keeps freed memory in quarantine; its leak checker covers that build.
    const long growth = residentKilobytes() - residentAfterWarmUp;
    // The limit of 4 MB covers the 18,000 actions since the baseline. Where the memory cannot be
    // read both figures are -1, the growth is 0 and the check passes.
    EXPECT_LT(growth, 4096) << "resident memory grew by " << growth << " kB over the session";
#endif
    switchLocale(true);
}

} // namespace
