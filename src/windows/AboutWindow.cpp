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

QFont LabelFont(const AboutLabel& def)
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
    p.setColor(QPalette::Window, QColor::fromRgb(kBaseColor));
    setPalette(p);
    setAutoFillBackground(true);
    kit::PrepareMaskedWindow(this); // rounded corners also where the mask cuts only input

    // Created bottom to top, so each element lies over the ones before it.
    new kit::GradientBackground(this, about_window::Background());
    CreatePictures();
    CreateLabels(0, kLabelsBeneathFader);
    m_fader = new kit::TextFader(about_window::Fader(), this, std::move(armTimer));
    m_fader->setObjectName(QString::fromLatin1(kFaderName));
    m_fader->setGeometry(kFaderBox);
    CreateLabels(kLabelsBeneathFader, Labels().size());
    CreateLinks();

    // Right-clicks anywhere, links included, end here on the button's release, so the release
    // never reaches the main window beneath once this one has closed.
    m_closeMenu = new kit::PopupMenu(this);
    connect(m_closeMenu, &kit::PopupMenu::requested, this, &AboutWindow::closeFromMenu);
}

void AboutWindow::CreatePictures()
{
    kit::GreyLogoSettings ball;
    ball.PictureOriginal = kit::LoadImage(QString::fromLatin1(kBallPicture));
    ball.PicGrayScale = true;
    ball.Transparent = true;
    ball.AutoSize = true;
    auto* logo = new kit::GreyLogo(this, ball);
    logo->setObjectName(QStringLiteral("ImageColorizer1"));
    logo->move(kLogoPos);

    // The outline lies over the logo and beneath the wordmark and the texts.
    new kit::OutlineShape(this, about_window::Outline());

    // A picture with an alpha channel: a label without background blends it onto what lies
    // beneath, the ball included.
    auto* wordmark = new QLabel(this);
    wordmark->setObjectName(QStringLiteral("Image2"));
    wordmark->setAttribute(Qt::WA_TransparentForMouseEvents);
    const QPixmap picture = kit::LoadPixmap(QString::fromLatin1(kWordmarkPicture));
    wordmark->setPixmap(picture);
    wordmark->setGeometry(QRect(kWordmarkPos, picture.deviceIndependentSize().toSize()));
}

void AboutWindow::CreateLabels(std::size_t first, std::size_t end)
{
    for (std::size_t i = first; i < end; ++i) {
        const AboutLabel& def = Labels()[i];
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(def.name));
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->setFont(LabelFont(def));
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, QColor::fromRgb(kTextColor));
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

void AboutWindow::CreateLinks()
{
    std::array<kit::LinkLabel**, 2> links = {&m_webLink, &m_mailLink};
    for (std::size_t i = 0; i < Links().size(); ++i) {
        const AboutLink& def = Links()[i];
        auto* link = new kit::LinkLabel(this, LinkSettings(def));
        link->setObjectName(QString::fromLatin1(def.name));
        link->setGeometry(def.box);
        *links[i] = link;
    }
}

void AboutWindow::ShowOver(QWidget* mainWindow)
{
    if (mainWindow) move(kit::CentreOver(mainWindow->frameGeometry(), frameGeometry().size()));
    exec(); // the result (always the cancel one) tells nothing
}

void AboutWindow::applyRegionOnActivation()
{
    ApplyRegion();
    repaint();
}

void AboutWindow::ApplyRegion()
{
    setMask(kit::RoundRectRegion(kRegionTopLeft.x(), kRegionTopLeft.y(), width(), height(), kRegionCorner.width(),
                                 kRegionCorner.height()));
}

void AboutWindow::closeFromMenu()
{
    close();
}

bool AboutWindow::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate) kit::Guarded([this] { applyRegionOnActivation(); });
    return handled;
}

void AboutWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Activation comes after the window is on screen, if the desktop activates it at all:
    // cut before it appears, so no showing ever flashes square corners.
    kit::Guarded([this] { ApplyRegion(); });
}

void AboutWindow::keyPressEvent(QKeyEvent* event)
{
    const bool menuKey =
        event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (menuKey) {
        // Where the desktop does not turn these keys into a menu request itself.
        event->accept();
        kit::Guarded([this] { closeFromMenu(); });
        return;
    }
    // Esc, Enter and every other key: the window has no shortcuts, and a dialog's own
    // (Esc closes, Enter presses a default button) would close it.
    event->accept();
}
