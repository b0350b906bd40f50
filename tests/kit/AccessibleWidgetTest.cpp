// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The tree a reader walks: backgrounds, outlines, cards and the arrows' frame are left out, and
// so is whatever a window leaves out; what they hold stands in their place, each object finds
// its parent again and is found from it, and a point finds the object drawn on top there.
#include "AccessibleWidget.h"
#include "BarChart.h"
#include "ClickableImage.h"
#include "FlatSpinEdit.h"
#include "GradientBackground.h"
#include "OutlineShape.h"
#include "RoundedCard.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QDialog>
#include <QLabel>
#include <QPixmap>
#include <QTest>

#include <string>
#include <string_view>

namespace {

double readPoint(std::string_view text, char)
{
    return std::stod(std::string(text));
}

QPixmap square()
{
    QPixmap picture(32, 32);
    picture.fill(Qt::blue);
    return picture;
}

// A window as the program builds one, bottom to top.
struct AccessibleTree : ::testing::Test {
    QDialog window;
    kit::GradientBackground* gradient = nullptr;
    kit::OutlineShape* outline = nullptr;
    QLabel* title = new QLabel(QStringLiteral("Titre"), &window);
    QLabel* caption = new QLabel(QStringLiteral("Copier"), &window);
    kit::RoundedCard* card = new kit::RoundedCard(&window);
    kit::BarChart* chart = new kit::BarChart(card);
    kit::FlatSpinEdit* spin = new kit::FlatSpinEdit({0.09, 9.99, 0.01, 9, 2}, {}, &readPoint, &window);
    kit::ClickableImage* icon = new kit::ClickableImage(&window, square());

    void SetUp() override
    {
        window.resize(400, 300);
        gradient = new kit::GradientBackground(&window, {Qt::black, Qt::white});
        outline = new kit::OutlineShape(&window, {3, Qt::white});
        title->setGeometry(10, 10, 100, 20);
        caption->setGeometry(200, 240, 60, 20);
        kit::leaveOutOfAccessibleTree(caption); // the icon's name says it
        card->setGeometry(10, 40, 180, 150);
        chart->setGeometry(10, 10, 160, 130);
        chart->setAccessibleName(QStringLiteral("Graphique"));
        spin->setGeometry(10, 200, 106, 21);
        spin->setAccessibleName(QStringLiteral("Valeur"));
        icon->move(214, 200);
        icon->setAccessibleName(QStringLiteral("Copier"));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    static QAccessibleInterface* of(QObject* object) { return QAccessible::queryAccessibleInterface(object); }
    static QStringList children(QAccessibleInterface* node)
    {
        QStringList names;
        for (int i = 0; i < node->childCount(); ++i) names << node->child(i)->text(QAccessible::Name);
        return names;
    }
};

TEST_F(AccessibleTree, DecorationIsLeftOutAndWhatItHoldsStandsInItsPlace)
{
    QAccessibleInterface* root = of(&window);
    ASSERT_EQ(root->role(), QAccessible::Dialog);
    EXPECT_EQ(children(root), QStringList({"Titre", "Graphique", "Valeur", "Copier"}));
    const QList<QAccessible::Role> roles = {QAccessible::StaticText, QAccessible::Chart, QAccessible::SpinBox,
                                            QAccessible::Button};
    for (int i = 0; i < root->childCount(); ++i) EXPECT_EQ(root->child(i)->role(), roles[i]) << i;
    EXPECT_EQ(children(of(spin)), QStringList({"Augmenter", "Diminuer"})) << "the arrows under the field itself";

    // Each object finds its parent again, and is found from it where it says it stands.
    for (QAccessibleInterface* parent : {root, of(spin)}) {
        for (int i = 0; i < parent->childCount(); ++i) {
            QAccessibleInterface* child = parent->child(i);
            EXPECT_EQ(child->parent(), parent) << child->text(QAccessible::Name).toStdString();
            EXPECT_EQ(parent->indexOfChild(child), i) << child->text(QAccessible::Name).toStdString();
        }
    }
    // What is left out is found from nowhere, and still draws as before.
    for (QWidget* leftOut : std::initializer_list<QWidget*>{gradient, outline, caption, card, spin->buttons()}) {
        EXPECT_TRUE(kit::isLeftOutOfAccessibleTree(leftOut)) << leftOut->metaObject()->className();
        EXPECT_EQ(root->indexOfChild(of(leftOut)), -1) << leftOut->metaObject()->className();
        EXPECT_TRUE(leftOut->isVisible()) << leftOut->metaObject()->className();
    }
    EXPECT_FALSE(kit::isLeftOutOfAccessibleTree(title));
    EXPECT_EQ(kit::accessibleChildWidgets(card), QList<QWidget*>{chart});
}

TEST_F(AccessibleTree, APointFindsTheObjectDrawnOnTop)
{
    QAccessibleInterface* root = of(&window);
    const struct {
        QPoint point;   // in the window
        QObject* found; // nullptr: only decoration there
    } cases[] = {
        {{230, 216}, icon},    // over the gradient and the outline
        {{100, 100}, chart},   // inside the card
        {{20, 210}, spin},     // the field's text
        {{200, 15}, nullptr},  // the bare gradient
        {{230, 250}, nullptr}, // the caption left out
        {{50, 15}, title},
    };
    for (const auto& c : cases) {
        const QPoint global = window.mapToGlobal(c.point);
        QAccessibleInterface* found = root->childAt(global.x(), global.y());
        EXPECT_EQ(found ? found->object() : nullptr, c.found) << c.point.x() << "," << c.point.y();
    }
    const QPoint up = spin->buttons()->upButton()->mapToGlobal(QPoint(5, 5));
    QAccessibleInterface* arrow = of(spin)->childAt(up.x(), up.y());
    EXPECT_EQ(arrow ? arrow->object() : nullptr, spin->buttons()->upButton());
    chart->hide();
    const QPoint inCard = window.mapToGlobal(QPoint(100, 100));
    EXPECT_EQ(root->childAt(inCard.x(), inCard.y()), nullptr) << "a hidden chart is not under the pointer";
}

} // namespace
