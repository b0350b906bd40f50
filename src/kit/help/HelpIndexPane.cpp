// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "HelpIndexPane.h"

#include "EventGuard.h"
#include "HelpPageBrowser.h"
#include "HelpSearch.h"
#include "LazyPane.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace kit {

namespace {

constexpr int kPathRole = Qt::UserRole;
constexpr int kKeyRole = Qt::UserRole + 1; // the name as it is compared, folded

} // namespace

HelpIndexPane::HelpIndexPane(QWidget* parent) : QWidget(parent)
{
    new QVBoxLayout(this);
}

void HelpIndexPane::build()
{
    if (m_keyword) return;
    // Made when first needed, most often never: the viewer opens faster without them.
    m_keyword = new QLineEdit(this);
    m_keyword->setObjectName(QStringLiteral("keyword"));
    auto* prompt = new QLabel(QStringLiteral("&Tapez le mot clé à rechercher\u00a0:"), this);
    prompt->setBuddy(m_keyword);
    m_keywords = new QListWidget(this);
    m_keywords->setObjectName(QStringLiteral("keywords"));
    m_display = new QPushButton(QStringLiteral("&Afficher"), this);
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->addWidget(prompt);
    layout->addWidget(m_keyword);
    layout->addWidget(m_keywords, 1);
    layout->addWidget(m_display, 0, Qt::AlignRight);

    connect(m_keyword, &QLineEdit::textEdited, this,
            [this](const QString& text) { guarded([&] { findKeyword(text); }); });
    connect(m_keyword, &QLineEdit::returnPressed, this, [this] { guarded([this] { showKeyword(); }); });
    connect(m_keywords, &QListWidget::itemActivated, this, [this] { guarded([this] { showKeyword(); }); });
    connect(m_display, &QPushButton::clicked, this, [this] { guarded([this] { showKeyword(); }); });
    showBuilt(this);
    emit built();
}

QLineEdit* HelpIndexPane::field()
{
    build();
    return m_keyword;
}

QWidget* HelpIndexPane::chainFocusAfter(QWidget* previous) const
{
    if (!m_keyword) return previous;
    for (QWidget* next :
         {static_cast<QWidget*>(m_keyword), static_cast<QWidget*>(m_keywords), static_cast<QWidget*>(m_display)}) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    }
    return previous;
}

void HelpIndexPane::setKeywords(const std::vector<SitemapEntry>& keywords)
{
    build();
    m_readKeywords = nullptr;
    m_keywords->clear();
    addKeywords(keywords, 0);
}

void HelpIndexPane::setKeywords(std::function<std::vector<SitemapEntry>()> read)
{
    m_readKeywords = std::move(read);
    if (m_keywords) m_keywords->clear();
    if (isVisible()) listKeywords();
}

void HelpIndexPane::listKeywords()
{
    build();
    if (!m_readKeywords) return;
    const std::vector<SitemapEntry> keywords = std::exchange(m_readKeywords, nullptr)();
    addKeywords(keywords, 0);
}

void HelpIndexPane::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    guarded([this] { listKeywords(); });
}

void HelpIndexPane::addKeywords(const std::vector<SitemapEntry>& entries, int depth)
{
    // The file's order is the author's; the reader looks a word up in alphabetical order, as
    // French sorts: case and accents set aside first (É among the E), and only between names
    // equal without them. Each name is folded once, for the order and for findKeyword.
    std::vector<std::pair<QString, const SitemapEntry*>> sorted;
    for (const SitemapEntry& entry : entries) sorted.emplace_back(fold(entry.name).folded, &entry);
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second->name < b.second->name;
    });
    for (const auto& [key, entry] : sorted) {
        auto* item = new QListWidgetItem(QString(depth * 4, u' ') + entry->name, m_keywords);
        item->setData(kPathRole, HelpPageBrowser::sitemapPath(entry->local));
        item->setData(kKeyRole, key);
        addKeywords(entry->children, depth + 1);
    }
}

void HelpIndexPane::findKeyword(const QString& text)
{
    // Case and accents set aside, as in the search tab: "equa" finds "Équation".
    listKeywords();
    const QString wanted = fold(text.trimmed()).folded;
    for (int i = 0; i < m_keywords->count(); ++i) {
        QListWidgetItem* item = m_keywords->item(i);
        if (item->data(kKeyRole).toString().startsWith(wanted)) {
            m_keywords->setCurrentItem(item);
            m_keywords->scrollToItem(item, QAbstractItemView::PositionAtTop);
            return;
        }
    }
}

void HelpIndexPane::showKeyword()
{
    listKeywords();
    if (const QListWidgetItem* item = m_keywords->currentItem()) emit pageRequested(item->data(kPathRole).toString());
}

} // namespace kit
