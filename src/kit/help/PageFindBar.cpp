// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "PageFindBar.h"

#include "EventGuard.h"
#include "HelpIcons.h"
#include "HelpPageBrowser.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace kit {

namespace {

QToolButton* button(const QString& name, const QString& text, QStyle::StandardPixmap icon, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(text);
    button->setIcon(styleIcon(parent->style(), icon));
    button->setAutoRaise(true);
    return button;
}

} // namespace

PageFindBar::PageFindBar(HelpPageBrowser* page, QWidget* parent) : QWidget(parent), m_page(page)
{
    setObjectName(QStringLiteral("findBar"));
    hide();
    // Another page: the same text is looked for there, from its top.
    connect(m_page, &QTextBrowser::sourceChanged, this, [this] {
        guarded([this] {
            if (isVisible()) search();
        });
    });
}

void PageFindBar::build()
{
    if (m_text) return;
    // Made when the bar is first opened, most often never: the viewer opens faster without it.
    auto* label = new QLabel(QStringLiteral("Dans la page\u00A0:"), this);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("findText"));
    m_text->setClearButtonEnabled(true);
    label->setBuddy(m_text);
    auto* previous = button(QStringLiteral("findPrevious"), QStringLiteral("Occurrence précédente (Maj+F3)"),
                            QStyle::SP_ArrowUp, this);
    auto* next =
        button(QStringLiteral("findNext"), QStringLiteral("Occurrence suivante (F3)"), QStyle::SP_ArrowDown, this);
    auto* close =
        button(QStringLiteral("findClose"), QStringLiteral("Fermer (Échap)"), QStyle::SP_DialogCloseButton, this);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("findStatus"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(label);
    layout->addWidget(m_text, 1);
    layout->addWidget(previous);
    layout->addWidget(next);
    layout->addWidget(m_status);
    layout->addWidget(close);

    m_text->installEventFilter(this);
    connect(m_text, &QLineEdit::textChanged, this, [this] { guarded([this] { search(); }); });
    connect(previous, &QToolButton::clicked, this, [this] { guarded([this] { findPrevious(); }); });
    connect(next, &QToolButton::clicked, this, [this] { guarded([this] { findNext(); }); });
    connect(close, &QToolButton::clicked, this, [this] { guarded([this] { dismiss(); }); });
}

void PageFindBar::open()
{
    const bool wasOpen = isVisible();
    build();
    show();
    m_text->setFocus(Qt::ShortcutFocusReason);
    m_text->selectAll();
    if (!wasOpen) search();
}

void PageFindBar::dismiss()
{
    const bool hadFocus = isAncestorOf(focusWidget());
    hide();
    m_found.clear();
    m_current = -1;
    m_page->markFound({}, -1);
    if (hadFocus) m_page->setFocus();
}

void PageFindBar::findNext()
{
    if (!isVisible() || m_text->text().isEmpty()) return open();
    step(1);
}

void PageFindBar::findPrevious()
{
    if (!isVisible() || m_text->text().isEmpty()) return open();
    step(-1);
}

void PageFindBar::search()
{
    m_found = occurrences(m_page->pageText(), m_text->text());
    // The first occurrence from the top of what the page shows.
    const int top = m_page->cursorForPosition(QPoint(0, 0)).position();
    const auto first =
        std::find_if(m_found.begin(), m_found.end(), [&](const TextSpan& span) { return span.start >= top; });
    m_current = m_found.empty() ? -1 : first == m_found.end() ? 0 : int(first - m_found.begin());
    showStatus();
}

void PageFindBar::step(int direction)
{
    if (m_found.empty()) return showStatus();
    const int count = matchCount();
    m_current = m_current < 0 ? 0 : (m_current + direction + count) % count;
    showStatus();
}

void PageFindBar::showStatus()
{
    m_page->markFound(m_found, m_current);
    if (m_text->text().isEmpty())
        m_status->clear();
    else if (m_found.empty())
        m_status->setText(QStringLiteral("Aucune occurrence"));
    else
        m_status->setText(
            QStringLiteral("%1 sur %2").arg(QString::number(m_current + 1), QString::number(matchCount())));
}

bool PageFindBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_text && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            guarded([&] { key->modifiers() & Qt::ShiftModifier ? findPrevious() : findNext(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kit
