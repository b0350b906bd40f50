// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "AboutWindow.h"

#include "AboutWindowDefinition.h"

#include "EventGuard.h"
#include "GradientBackground.h"
#include "OutlineShape.h"
#include "Placement.h"
#include "PopupMenu.h"

#include <QIcon>
#include <QKeyEvent>
#include <QLabel>

#include <utility>

using namespace about_window;

AboutWindow::AboutWindow(QWidget* parent, kit::TextFader::ArmTimer armTimer)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("AboutForm"));
    setAccessibleName(QString::fromUtf8(kAccessibleName));
    setWindowTitle(QString::fromLatin1(kCaption));
    setWindowIcon(QIcon(QStringLiteral(":/artwork/icon.png")));
    setSizeGripEnabled(false);
    borderless::prepareWindow(*this, kClientSize, kBaseColour);

    // Created bottom to top, so each element lies over the ones before it.
    new kit::GradientBackground(this, about_window::background());
    createPictures();
    createLabels(creditLabels());
    auto* textFader = new kit::TextFader(about_window::fader(), this, std::move(armTimer));
    textFader->setObjectName(QString::fromLatin1(kFaderName));
    textFader->setGeometry(kFaderBox);
    createLabels(linkCaptions());
    for (const borderless::Link& link : about_window::links()) borderless::addLink(*this, link);

    // Right-clicks anywhere, links included, end here on the button's release, so the release
    // never reaches the main window beneath once this one has closed.
    auto* closeMenu = new kit::PopupMenu(this);
    connect(closeMenu, &kit::PopupMenu::requested, this, kit::guardedSlot([this] { closeFromMenu(); }));
}

void AboutWindow::createPictures()
{
    borderless::addGreyLogo(*this, kLogo);
    new kit::OutlineShape(this, about_window::outline());
    // A picture with an alpha channel: a label without background blends it onto what lies
    // beneath, the ball included.
    borderless::addPicture(*this, kWordmark)->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void AboutWindow::createLabels(std::span<const borderless::Label> labels)
{
    for (const borderless::Label& label : labels)
        borderless::addLabel(*this, label)->setAttribute(Qt::WA_TransparentForMouseEvents);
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
    borderless::applyRegion(*this, kRegion);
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
