#include "kit/TApplication.h"

#include "kit/Accessibility.h"
#include "kit/EmbeddedFonts.h"
#include "kit/EventGuard.h"
#include "kit/TFormatSettings.h"

#include <QEvent>
#include <QLocale>
#include <QMessageBox>
#include <QWidget>

namespace kit {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    InstallEmbeddedFonts();
    InstallAccessibleRoles();
    SetFormatSettings(TFormatSettings::FromLocale(QLocale()));
    SetFailureReporter([this](const QString& message) { ShowError(message); });
}

void TApplication::SetTitle(const QString& title)
{
    m_title = title;
    // Equal to every main window title, so the desktop shows it alone, without a suffix.
    setApplicationDisplayName(title);
}

QString TApplication::WithFinalPeriod(const QString& message)
{
    if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
    return message;
}

void TApplication::ShowError(const QString& message)
{
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    QMessageBox box(QMessageBox::Critical, m_title, WithFinalPeriod(message), QMessageBox::Ok);
    box.exec();
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    // The safety net: our widgets guard their own handlers, but nothing may end the program.
    try {
        return QApplication::notify(receiver, event);
    } catch (const EAbort&) {
    } catch (const std::exception& failure) {
        ReportFailure(failure);
    }
    return true;
}

bool TApplication::event(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange) {
        // Texts already shown keep their separator; only later conversions see the new one.
        SetFormatSettings(TFormatSettings::FromLocale(QLocale()));
    }
    return QApplication::event(event);
}

} // namespace kit
