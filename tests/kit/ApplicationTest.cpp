// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The error box's wording rule, failures raised inside guarded handlers, and the toolkit's menus
// in French.
#include "Application.h"
#include "EventGuard.h"
#include "GuiTest.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <memory>

#include <stdexcept>

namespace {

using kit::Application;

TEST(ErrorBoxText, FinalPeriodRule)
{
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"'0,5' n'est pas une valeur en virgule flottante correcte",
         "'0,5' n'est pas une valeur en virgule flottante correcte."},
        {"Done.", "Done."},
        {"Trailing blank ", "Trailing blank "},
        {"Bang!", "Bang!"},
        {"(paren)", "(paren)"},
        {"", ""},
        {"ends in digit 5", "ends in digit 5."},
        {"slash/", "slash/."}, // "/" comes right after "." in the code table
        {"comma,", "comma,"},  // "," is below "."
        {"\u00e9t\u00e9", "\u00e9t\u00e9."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Application::withFinalPeriod(QString::fromUtf8(c.message)), QString::fromUtf8(c.shown)) << c.message;
}

// A message may carry words from outside (a file's name, a printer's, what a print server said):
// the box shows them as they are, never as markup that could restyle it or hide the program's
// own words.
TEST(ErrorBoxText, MarkupInAMessageIsShownAsText)
{
    const QString message = QStringLiteral("<b>Imprimé</b> &amp; <img src=x>");
    QString shown;
    Qt::TextFormat format = Qt::AutoText;
    guitest::expectModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) return false;
        shown = box->text();
        format = box->textFormat();
        box->button(QMessageBox::Ok)->click();
        return true;
    });
    ASSERT_TRUE(Qt::mightBeRichText(message)) << "the case must look like markup to the toolkit";
    static_cast<Application*>(QCoreApplication::instance())->showError(message);
    guitest::expectModal({});
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(shown, message + u'.');
}

TEST(Guarded, ReportsTheMessageAndStopsTheHandler)
{
    guitest::takeReportedFailures();
    bool reachedEnd = false;
    kit::guarded([&] {
        throw std::runtime_error("Impossible d'ouvrir le Presse-papiers");
        reachedEnd = true;
    });
    EXPECT_FALSE(reachedEnd);
    EXPECT_EQ(guitest::takeReportedFailures(), QStringList{"Impossible d'ouvrir le Presse-papiers"});

    kit::guarded([] { throw kit::SilentAbort(); });
    EXPECT_TRUE(guitest::takeReportedFailures().isEmpty()) << "a silent abort shows nothing";
}

TEST(Guarded, ASlotReportsItsOwnFailureAndTheNextReceiverStillRuns)
{
    guitest::takeReportedFailures();
    QAction action; // a signal emitted outside every guard
    int later = 0;
    QObject::connect(&action, &QAction::triggered, &action,
                     kit::guardedSlot([] { throw std::runtime_error("recalcul impossible"); }));
    QObject::connect(&action, &QAction::triggered, &action, [&later] { ++later; });
    action.trigger();
    EXPECT_EQ(guitest::takeReportedFailures(), QStringList{"recalcul impossible"});
    EXPECT_EQ(later, 1);

    QAction quiet;
    QObject::connect(&quiet, &QAction::triggered, &quiet, kit::guardedSlot([] { throw kit::SilentAbort(); }));
    quiet.trigger();
    EXPECT_TRUE(guitest::takeReportedFailures().isEmpty()) << "a silent abort shows nothing";
}

// The items' texts without the key names the toolkit adds after a tab.
QStringList menuTexts(QMenu* menu)
{
    QStringList texts;
    for (const QAction* a : menu->actions())
        if (!a->isSeparator()) texts << a->text().section(u'\t', 0, 0);
    return texts;
}

TEST(ToolkitTexts, TheRightClickMenusOfFieldsAndPagesAreFrench)
{
    QLineEdit field;
    field.setText(QStringLiteral("triglycérides"));
    const std::unique_ptr<QMenu> fieldMenu(field.createStandardContextMenu());
    EXPECT_EQ(menuTexts(fieldMenu.get()), (QStringList{"&Annuler", "&Rétablir", "Co&uper", "&Copier", "C&oller",
                                                       "Supprimer", "Tout sélectionner"}));

    QTextBrowser page;
    page.setHtml(QStringLiteral("<a href=\"friedewald.htm\">Friedewald</a> et la suite"));
    const std::unique_ptr<QMenu> pageMenu(page.createStandardContextMenu(QPoint(3, 3)));
    EXPECT_EQ(menuTexts(pageMenu.get()), (QStringList{"&Copier", "Copier l'adresse du &lien", "Tout sélectionner"}));
    // The key names keep the toolkit's own spelling.
    EXPECT_TRUE(fieldMenu->actions().front()->text().endsWith(QStringLiteral("\tCtrl+Z")));
}

} // namespace
