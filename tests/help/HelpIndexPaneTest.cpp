// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The index tab: its words in French alphabetical order whatever the file's order, and a word
// found by its beginning with case and accents set aside.
#include "HelpIndexPane.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QStringList items(QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    return texts;
}

TEST(HelpIndexPane, SortsAsFrenchSortsAndFindsWithoutAccents)
{
    kit::HelpIndexPane pane;
    pane.setKeywords({{QStringLiteral("Zéro"), QStringLiteral("z.htm"), {}},
                      {QStringLiteral("Équation"),
                       QStringLiteral("e.htm"),
                       {{QStringLiteral("NIH"), QStringLiteral("n.htm"), {}},
                        {QStringLiteral("Friedewald"), QStringLiteral("f.htm"), {}}}},
                      {QStringLiteral("qorvane-calc"), QStringLiteral("q.htm"), {}},
                      {QStringLiteral("À propos"), QStringLiteral("a.htm"), {}},
                      {QStringLiteral("Estimation"), QStringLiteral("s.htm"), {}},
                      {QStringLiteral("Quitter"), QStringLiteral("x.htm"), {}},
                      {QStringLiteral("Aide"), QStringLiteral("h.htm"), {}}});
    auto* list = pane.findChild<QListWidget*>(QStringLiteral("keywords"));
    ASSERT_NE(list, nullptr);
    // É among the E, lower case among the upper, each level sorted under its entry.
    EXPECT_EQ(items(list), (QStringList{"À propos", "Aide", "Équation", "    Friedewald", "    NIH", "Estimation",
                                        "qorvane-calc", "Quitter", "Zéro"}));

    auto* keyword = pane.findChild<QLineEdit*>(QStringLiteral("keyword"));
    ASSERT_NE(keyword, nullptr);
    for (const auto& [typed, found] : {std::pair{"equa", "Équation"}, std::pair{"ZERO", "Zéro"},
                                       std::pair{"a pro", "À propos"}, std::pair{"qu", "Quitter"}}) {
        keyword->clear();
        QTest::keyClicks(keyword, QString::fromUtf8(typed));
        ASSERT_NE(list->currentItem(), nullptr) << typed;
        EXPECT_EQ(list->currentItem()->text().trimmed(), QString::fromUtf8(found)) << typed;
    }
}

} // namespace
