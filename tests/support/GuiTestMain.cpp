// Entry of the GUI test programs: the offscreen platform unless told otherwise, the program's
// application object with its fonts, and a watchdog that fails a test instead of hanging on a
// modal window nobody expected.
#include "GuiTest.h"

#include "ArtworkResources.h"

#include "kit/EventGuard.h"
#include "kit/TApplication.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <QWidget>

namespace guitest {

namespace {
std::function<bool(QWidget*)>& ModalHandler()
{
    static std::function<bool(QWidget*)> handler;
    return handler;
}
QStringList& Failures()
{
    static QStringList failures;
    return failures;
}
} // namespace

void ExpectModal(std::function<bool(QWidget*)> handler) { ModalHandler() = std::move(handler); }

QStringList TakeReportedFailures()
{
    QStringList out = Failures();
    Failures().clear();
    return out;
}

} // namespace guitest

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    kit::TApplication app(argc, argv);
    app.SetTitle(QStringLiteral("Qorvane 1.0"));
    InitArtworkResources();
    // Failures are recorded, never shown in a box a test would have to answer.
    kit::SetFailureReporter([](const QString& message) { guitest::Failures() << message; });

    QTimer watchdog;
    QObject::connect(&watchdog, &QTimer::timeout, [] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        auto& handler = guitest::ModalHandler();
        if (handler && handler(modal)) return;
        ADD_FAILURE() << "unexpected modal window: " << modal->metaObject()->className() << " "
                      << modal->windowTitle().toStdString();
        modal->close();
    });
    watchdog.start(200);

    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
