// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "AboutWindow.h"

#include "Placement.h"

#include "AboutWindowDefinition.h"

#include "Compositor.h"
#include "EventGuard.h"
#include "GradientBackground.h"
#include "GreyLogo.h"
#include "LinkLabel.h"
#include "OutlineShape.h"
#include "Pictures.h"
#include "PopupMenu.h"
#include "RoundRectRegion.h"

#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <utility>

using namespace about_window;

namespace {

QFont labelFont(const AboutLabel& def)
{
    QFont font(QString::fromLatin1(kLabelFamily));
    font.setPixelSize(def.pixelSize);
    font.setBold(def.bold);
    return font;
}

} // namespace

AboutWindow::AboutWindow(QWidget* parent, kit::TextFader::ArmTimer armTimer)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("AboutForm"));
    setAccessibleName(QString::fromUtf8(kAccessibleName));
    setWindowTitle(QString::fromLatin1(kCaption));
    setWindowIcon(QIcon(QStringLiteral(":/artwork/icon.png")));
    setFixedSize(kClientSize);
    setSizeGripEnabled(false);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor::fromRgb(kBaseColour));
    setPalette(p);
    setAutoFillBackground(true);
    kit::prepareMaskedWindow(this); // rounded corners also where the mask cuts only input

    // Created bottom to top, so each element lies over the ones before it.
    new kit::GradientBackground(this, about_window::background());
    createPictures();
    createLabels(0, kLabelsBeneathFader);
    m_fader = new kit::TextFader(about_window::fader(), this, std::move(armTimer));
    m_fader->setObjectName(QString::fromLatin1(kFaderName));
    m_fader->setGeometry(kFaderBox);
    createLabels(kLabelsBeneathFader, labels().size());
    createLinks();

    // Right-clicks anywhere, links included, end here on the button's release, so the release
    // never reaches the main window beneath once this one has closed.
    m_closeMenu = new kit::PopupMenu(this);
    connect(m_closeMenu, &kit::PopupMenu::requested, this, &AboutWindow::closeFromMenu);
}

void AboutWindow::createPictures()
{
    kit::GreyLogoSettings ball;
    ball.pictureOriginal = kit::loadImage(QString::fromLatin1(kBallPicture));
    ball.picGreyScale = true;
    ball.transparent = true;
    ball.autoSize = true;
    auto* logo = new kit::GreyLogo(this, ball);
    logo->setObjectName(QStringLiteral("ImageColorizer1"));
    logo->move(kLogoPos);

    // The outline lies over the logo and beneath the wordmark and the texts.
    new kit::OutlineShape(this, about_window::outline());

    // A picture with an alpha channel: a label without background blends it onto what lies
    // beneath, the ball included.
    auto* wordmark = new QLabel(this);
    wordmark->setObjectName(QStringLiteral("Image2"));
    wordmark->setAttribute(Qt::WA_TransparentForMouseEvents);
    const QPixmap picture = kit::loadPixmap(QString::fromLatin1(kWordmarkPicture));
    wordmark->setPixmap(picture);
    wordmark->setGeometry(QRect(kWordmarkPos, picture.deviceIndependentSize().toSize()));
}

void AboutWindow::createLabels(std::size_t first, std::size_t end)
{
    for (std::size_t i = first; i < end; ++i) {
        const AboutLabel& def = labels()[i];
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(def.name));
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setFont(labelFont(def));
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, QColor::fromRgb(kTextColour));
        label->setPalette(p);
        label->setAlignment(def.alignment);
        label->setText(QString::fromUtf8(def.text));
        QRect box = def.box;
        if (box.isEmpty()) {
            const QFontMetrics metrics(label->font());
            box.setSize(QSize(metrics.horizontalAdvance(label->text()), metrics.height()));
        }
        label->setGeometry(box);
    }
}

void AboutWindow::createLinks()
{
    std::array<kit::LinkLabel**, 2> links = {&m_webLink, &m_mailLink};
    for (std::size_t i = 0; i < about_window::links().size(); ++i) {
        const AboutLink& def = about_window::links()[i];
        auto* link = new kit::LinkLabel(this, linkSettings(def));
        link->setObjectName(QString::fromLatin1(def.name));
        link->setGeometry(def.box);
        *links[i] = link;
    }
}

void AboutWindow::showOver(QWidget* mainWindow)
{
    if (mainWindow) move(kit::centreOver(mainWindow->frameGeometry(), frameGeometry().size()));
    exec(); // the result (always the cancel one) tells nothing
}

void AboutWindow::applyRegionOnActivation()
{
    applyRegion();
    repaint();
}

void AboutWindow::applyRegion()
{
    setMask(kit::roundRectRegion(kRegionTopLeft.x(), kRegionTopLeft.y(), width(), height(), kRegionCorner.width(),
                                 kRegionCorner.height()));
}

void AboutWindow::closeFromMenu()
{
    close();
}

bool AboutWindow::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate) kit::guarded([this] { applyRegionOnActivation(); });
    return handled;
}

void AboutWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Activation comes after the window is on screen, if the desktop activates it at all:
    // cut before it appears, so no showing ever flashes square corners.
    kit::guarded([this] { applyRegion(); });
}

void AboutWindow::keyPressEvent(QKeyEvent* event)
{
    const bool menuKey =
        event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (menuKey) {
        // Where the desktop does not turn these keys into a menu request itself.
        event->accept();
        kit::guarded([this] { closeFromMenu(); });
        return;
    }
    // Esc, Enter and every other key: the window has no shortcuts, and a dialog's own
    // (Esc closes, Enter presses a default button) would close it.
    event->accept();
}
