// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "Application.h"

#include "Accessibility.h"
#include "Compositor.h"
#include "EmbeddedFonts.h"
#include "EventGuard.h"
#include "NumberSymbols.h"
#include "Placement.h"
#include "ToolkitFrench.h"

#include <QEvent>
#include <QLocale>
#include <QMessageBox>
#include <QWidget>

namespace kit {

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    installEmbeddedFonts();
    installAccessibleRoles();
    installTranslator(new ToolkitFrench(this));
    setNumberSymbols(NumberSymbols::fromLocale(QLocale()));
    setFailureReporter([this](const QString& message) { showError(message); });
    keepModalWindowsInFront();
    // sway tiles a window without an owner over the whole workspace, behind the floating main
    // window; the help viewer floats over it once owned.
    setCompanionWindowsOwned(waylandCompositor() == WaylandCompositor::Wlroots && compositorPlacesWindows());
}

void Application::setTitle(const QString& title)
{
    m_title = title;
    // Equal to every main window title, so the desktop shows it alone, without a suffix.
    setApplicationDisplayName(title);
}

QString Application::withFinalPeriod(const QString& message)
{
    if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
    return message;
}

void Application::showError(const QString& message)
{
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    QMessageBox box(QMessageBox::Critical, m_title, withFinalPeriod(message), QMessageBox::Ok);
    // Messages carry words from outside (file and printer names, a print server's reason): shown
    // as text, never read as markup.
    box.setTextFormat(Qt::PlainText);
    // What a message names (an address no program could open, say) can be selected and copied.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A Wayland compositor keeps the box over the window it belongs to only when told which.
    if (compositorPlacesWindows()) {
        QWidget* owner = activeModalWidget() ? activeModalWidget() : activeWindow();
        if (owner) box.setParent(owner, box.windowFlags());
    }
    box.exec();
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    // The safety net: our widgets guard their own handlers, but nothing may end the program.
    try {
        return QApplication::notify(receiver, event);
    } catch (const SilentAbort&) {
    } catch (const std::exception& failure) {
        reportFailure(failure);
    }
    return true;
}

bool Application::event(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange) {
        // Texts already shown keep their separator; only later conversions see the new one.
        setNumberSymbols(NumberSymbols::fromLocale(QLocale()));
    }
    return QApplication::event(event);
}

} // namespace kit
