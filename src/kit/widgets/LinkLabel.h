// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// A text label that is a link: a hover look swapped in while the pointer is over it, the hand
// pointer, and a click that hands its target to the desktop's default handler.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <functional>

namespace kit {

struct LabelLook {
    QString text;
    QFont font;
    QColor textColour{Qt::black};
    Qt::Alignment horizontalAlignment = Qt::AlignLeft;
    Qt::Alignment verticalAlignment = Qt::AlignTop;
    QColor background{Qt::lightGray}; // drawn only when the label is not transparent
    bool operator==(const LabelLook&) const = default;
};

struct LinkLabelSettings {
    LabelLook normal;
    LabelLook hover;
    QString url;
    bool transparent = true;
};

// Hands a target ("mailto:…", a web address) to the desktop, and throws when the desktop has no
// program for it; what the program then does with it is not examined.
using UrlOpener = std::function<void(const QString& target)>;

class LinkLabel : public QWidget {
    Q_OBJECT
public:
    LinkLabel(QWidget* parent, const LinkLabelSettings& settings);

    UrlOpener opener = desktopOpener;

    // The desktop's default handler; when there is none, it throws with cannotOpenMessage, which
    // the error box shows.
    static void desktopOpener(const QString& target);
    // What the user is told when no program took the target: the address itself, so that it can
    // be copied by hand.
    static QString cannotOpenMessage(const QString& target);
    // Leading and trailing blanks and control characters removed.
    static QString trimBlanks(const QString& text);

    // What a click does: the notification, then the target handed to the opener. Also what
    // assistive technology's press does.
    void open();

    const LabelLook& look() const { return m_look; }
    bool isHovered() const { return m_hovered; }

signals:
    void clicked(); // before the target is opened

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    LinkLabelSettings m_settings;
    LabelLook m_look;
    LabelLook m_kept;
    bool m_hovered = false;
    bool m_pressed = false;
};

} // namespace kit
