// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// What a screen reader finds in the main window: every value, result, command, chart and link
// by its French name and role, and the results' texts.
#include "GuiTest.h"
#include "MainWindow.h"

#include "ClickableImage.h"
#include "ConfirmationDialog.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLocale>
#include <QTest>

#include <map>

namespace {

// Name → (role, value) of every accessible object under the window.
void Walk(QAccessibleInterface* node, std::multimap<QString, std::pair<QAccessible::Role, QString>>& out)
{
    if (!node) return;
    out.insert({node->text(QAccessible::Name), {node->role(), node->text(QAccessible::Value)}});
    for (int i = 0; i < node->childCount(); ++i) Walk(node->child(i), out);
}

TEST(Accessibility, TheCalculationCanBeReadAloud)
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QEvent change(QEvent::LocaleChange);
    QApplication::sendEvent(qApp, &change);
    MainWindow form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));

    std::multimap<QString, std::pair<QAccessible::Role, QString>> tree;
    Walk(QAccessible::queryAccessibleInterface(&form), tree);
    const struct {
        const char* name;
        QAccessible::Role role;
        const char* value; // nullptr: not checked
    } expected[] = {
        {"Cholest\u00e9rol total", QAccessible::EditableText, "2"},
        {"Apolipoprot\u00e9ines A1", QAccessible::EditableText, "1,4"},
        {"Cholest\u00e9rol LDL Amoris", QAccessible::EditableText, "1,21"},
        {"Cholest\u00e9rol LDL Friedewald", QAccessible::EditableText, "1,30"},
        {"Cholest\u00e9rol LDL Wagner", QAccessible::EditableText, "1,34"},
        {"Copier", QAccessible::Button, nullptr},
        {"Quitter", QAccessible::Button, nullptr},
        {"Augmenter", QAccessible::Button, nullptr},
        {"Graphique des valeurs mesur\u00e9es", QAccessible::Chart, nullptr},
        {"Graphique des estimations du cholest\u00e9rol LDL", QAccessible::Chart, nullptr},
        {"contact@qorvane.example", QAccessible::Link, nullptr},
    };
    for (const auto& e : expected) {
        // The caption beside a field says the same words as a static text; look for the role.
        const auto [first, last] = tree.equal_range(QString::fromUtf8(e.name));
        auto found = first;
        while (found != last && found->second.first != e.role) ++found;
        ASSERT_NE(found, last) << e.name << " with role " << e.role;
        if (e.value) {
            EXPECT_EQ(found->second.second, QString::fromUtf8(e.value)) << e.name;
        }
    }
    EXPECT_EQ(tree.count(QStringLiteral("Augmenter")), 5u) << "one up arrow per field";

    // Pressing the Quit command through the reader asks the same question as a click.
    guitest::QuestionAnswerer answer({kit::ConfirmationDialog::mrNo});
    QAccessibleInterface* quit =
        QAccessible::queryAccessibleInterface(guitest::Child<kit::ClickableImage>(form, "Image9"));
    ASSERT_NE(quit, nullptr);
    ASSERT_NE(quit->actionInterface(), nullptr);
    quit->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(answer.Asked.size(), 1);
}

} // namespace
