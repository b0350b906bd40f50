// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "LinkLabel.h"

#include "EventGuard.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

#include <stdexcept>

namespace kit {

LinkLabel::LinkLabel(QWidget* parent, const LinkLabelSettings& settings)
    : QWidget(parent), m_settings(settings), m_look(settings.normal)
{
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(m_look.text);
}

void LinkLabel::desktopOpener(const QString& target)
{
    // False when the desktop found no program at all (no xdg-open, no browser); the toolkit only
    // writes that to standard error.
    if (!QDesktopServices::openUrl(QUrl(target))) throw std::runtime_error(cannotOpenMessage(target).toStdString());
}

QString LinkLabel::cannotOpenMessage(const QString& target)
{
    // Non-breaking blanks inside the quotes, so that selecting the address takes no blank with it.
    const QString open = QStringLiteral("\u00ab\u00a0"), close = QStringLiteral("\u00a0\u00bb");
    const QString mailto = QStringLiteral("mailto:");
    if (target.startsWith(mailto, Qt::CaseInsensitive)) {
        return QStringLiteral("Aucun programme de courrier n'a pu \u00eatre ouvert pour \u00e9crire \u00e0 ") + open +
               target.mid(mailto.size()) + close + QStringLiteral(". Recopiez cette adresse dans votre messagerie.");
    }
    return QStringLiteral("Aucun navigateur n'a pu \u00eatre ouvert pour l'adresse ") + open + target + close +
           QStringLiteral(". Recopiez cette adresse dans votre navigateur.");
}

QString LinkLabel::trimBlanks(const QString& text)
{
    qsizetype first = 0, end = text.size();
    while (first < end && text.at(first) <= QChar(' ')) ++first;
    while (end > first && text.at(end - 1) <= QChar(' ')) --end;
    return text.mid(first, end - first);
}

void LinkLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_settings.transparent) painter.fillRect(rect(), m_look.background);
    painter.setFont(m_look.font);
    painter.setPen(m_look.textColour);
    painter.drawText(rect(), int(m_look.horizontalAlignment | m_look.verticalAlignment) | Qt::TextSingleLine,
                     m_look.text);
}

void LinkLabel::enterEvent(QEnterEvent*)
{
    // A second enter without a leave must not keep the hover look as the one to restore.
    if (m_hovered) return;
    m_hovered = true;
    m_kept = m_look;
    m_look = m_settings.hover;
    update();
}

void LinkLabel::leaveEvent(QEvent*)
{
    if (!m_hovered) return;
    m_hovered = false;
    m_look = m_kept;
    update();
}

void LinkLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) m_pressed = true;
    event->accept();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    const bool click = m_pressed && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click) open();
}

void LinkLabel::open()
{
    // One guarded handling: a failing click notification stops it before the target is opened.
    guarded([this] {
        emit clicked();
        if (opener) opener(trimBlanks(m_settings.url));
    });
}

} // namespace kit
