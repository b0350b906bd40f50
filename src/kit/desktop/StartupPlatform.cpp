// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "StartupPlatform.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QtGlobal>

#include <wayland-client.h>
#include <xcb/xcb.h>

#if defined(__SANITIZE_ADDRESS__)
#include <QFontDatabase>
#include <QThread>

#include <sanitizer/lsan_interface.h>

#include <chrono>
#include <thread>
#endif

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include <unistd.h>

namespace kit {

namespace {

// What the messages need to know, kept from the decision until the toolkit fails or the display
// goes away; read, never written, once the handler is installed.
std::optional<QByteArray> g_userChoice;
QString g_xDisplayName;
QString g_waylandDisplayName;
QtMessageHandler g_previousHandler = nullptr;
std::atomic<bool> g_starting = false;

// Taken by the first thread to end the program: the toolkit may tell from two threads at once.
std::atomic_flag g_ending = ATOMIC_FLAG_INIT;

[[noreturn]] void endWith(const QString& message)
{
    // Any later thread waits for the first to end the process, so the message is said once.
    if (g_ending.test_and_set())
        for (;;) pause();
    const QByteArray text = (message + u'\n').toUtf8();
    std::fwrite(text.constData(), 1, std::size_t(text.size()), stderr);
    std::fflush(stderr);
#if defined(__SANITIZE_ADDRESS__)
    // _Exit skips the leak check a sanitized build makes at exit: it is made here, so that these
    // paths are checked too.
    __lsan_do_leak_check();
#endif
    std::_Exit(1);
}

[[noreturn]] void endLostDisplay(DisplayKind kind)
{
#if defined(__SANITIZE_ADDRESS__)
    // Our embedded faces are taken back from fontconfig before the leak check, as the application
    // object's end would: fontconfig links what it keeps of a face by offsets, which the check
    // cannot follow, so a face still registered would read as leaked. That is the main thread's
    // to do; the Wayland platform also tells from a thread of its own, which hands the end over
    // to the main thread and ends the program itself only if the main thread never takes it.
    QCoreApplication* const app = QCoreApplication::instance();
    if (!g_starting && app) {
        if (QThread::currentThread() == app->thread()) {
            QFontDatabase::removeAllApplicationFonts();
        } else {
            QMetaObject::invokeMethod(
                app, [kind] { endLostDisplay(kind); }, Qt::QueuedConnection);
            std::this_thread::sleep_for(std::chrono::seconds(10));
        }
    }
#endif
    endWith(
        StartupPlatform::lostDisplayMessage(kind, kind == DisplayKind::X11 ? g_xDisplayName : g_waylandDisplayName));
}

void watchPlatform(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The toolkit ends the program right after telling (exit(1) on X11, _exit on Wayland), from
    // inside its event loop, the application object alive: say it in French and end with status
    // 1 at once. Nothing is saved, and nothing is left to tidy on a connection that is gone; the
    // toolkit's exit(1) would run the static destructors under the living application instead.
    if (const std::optional<DisplayKind> lost = StartupPlatform::lostDisplay(message)) endLostDisplay(*lost);
    if (type == QtFatalMsg && g_starting) {
        // The toolkit aborts right after this: say it in French and end with status 1 instead. No
        // destructor is run, as the toolkit's own state is half built.
        const QStringList installed = g_userChoice ? StartupPlatform::installedPlatforms() : QStringList();
        endWith(StartupPlatform::failureMessage(g_userChoice, installed));
    }
    if (g_previousHandler) g_previousHandler(type, context, message);
}

void announced(void* data, wl_registry*, std::uint32_t, const char* interface, std::uint32_t)
{
    static_cast<QList<QByteArray>*>(data)->append(QByteArray(interface));
}

void withdrawn(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener kRegistryListener = {announced, withdrawn};

} // namespace

StartupPlatform::StartupPlatform(int argc, char** argv)
{
    const std::optional<QByteArray> choice = userChoice(argc, argv, qgetenv("QT_QPA_PLATFORM"));
    // Asked whatever the platform: how the windows behave later depends on it too.
    const WaylandCompositor compositor = sessionCompositor();
    setWaylandCompositor(compositor);
    m_argv.assign(argv, argv + argc);
    if (const std::optional<QByteArray> chosen = programChoice(choice, !choice && xDisplayAnswers(), compositor)) {
        // As an argument, not in the environment, so that programs started from here (the web
        // browser, the mail program) make their own choice.
        m_argv.insert(m_argv.begin() + (argc > 0 ? 1 : 0), {s_platformOption, *chosen == s_xcb ? s_xcb : s_wayland});
    }
    m_argc = int(m_argv.size());
    m_argv.push_back(nullptr);
    g_userChoice = choice;
    g_xDisplayName = xDisplayName(argc, argv, qgetenv("DISPLAY"));
    g_waylandDisplayName = qEnvironmentVariable("WAYLAND_DISPLAY");
    // The name the Wayland library falls back on; a socket handed over has none.
    if (g_waylandDisplayName.isEmpty() && qEnvironmentVariableIsEmpty("WAYLAND_SOCKET"))
        g_waylandDisplayName = QStringLiteral("wayland-0");
    g_starting = true;
    g_previousHandler = qInstallMessageHandler(&watchPlatform);
}

StartupPlatform::~StartupPlatform()
{
    started();
    qInstallMessageHandler(g_previousHandler);
    g_previousHandler = nullptr;
}

void StartupPlatform::started()
{
    g_starting = false;
}

std::optional<QByteArray> StartupPlatform::userChoice(int argc, const char* const* argv, const QByteArray& environment)
{
    std::optional<QByteArray> choice;
    if (!environment.isEmpty()) choice = environment;
    // The toolkit reads the command line after the environment, so the command line wins.
    for (int i = 1; i + 1 < argc; ++i) {
        if (!argv[i]) continue;
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) choice = argv[++i];
    }
    return choice;
}

std::optional<QByteArray> StartupPlatform::programChoice(const std::optional<QByteArray>& userChoice,
                                                         bool xDisplayAnswers, WaylandCompositor compositor)
{
    if (userChoice || !xDisplayAnswers) return std::nullopt;
    // Measured: through XWayland, sway leaves the rounded corners square and black and ignores
    // the window's own moves, KWin keeps stale pixels outside the rounded region after a move;
    // natively both show clean corners and move the window when asked. Mutter is exact through
    // XWayland (placement, corners, snapping), and nothing is known of the others.
    if (compositor == WaylandCompositor::KWin || compositor == WaylandCompositor::Wlroots) return QByteArray(s_wayland);
    return QByteArray(s_xcb);
}

WaylandCompositor StartupPlatform::sessionCompositor()
{
    const QByteArray display = qgetenv("WAYLAND_DISPLAY");
    // A socket handed over (WAYLAND_SOCKET) is the toolkit's to use, once: it is not asked.
    const bool handedOver = !qgetenv("WAYLAND_SOCKET").isEmpty();
    if (display.isEmpty() && !handedOver) return WaylandCompositor::None;
    WaylandCompositor compositor = WaylandCompositor::Unknown;
    if (!handedOver) {
        const QList<QByteArray> globals = waylandGlobals();
        if (globals.isEmpty()) return WaylandCompositor::None; // named, but nobody answers
        compositor = compositorFromGlobals(globals);
    }
    if (compositor == WaylandCompositor::Unknown)
        compositor = compositorFromDesktop(qgetenv("XDG_CURRENT_DESKTOP"), qgetenv("XDG_SESSION_DESKTOP"));
    return compositor;
}

WaylandCompositor StartupPlatform::compositorFromGlobals(const QList<QByteArray>& interfaces)
{
    // Each family by interfaces of its own: KWin also advertises some of wlroots' (the layer
    // shell, data control) and sway some of KDE's (idle, server decoration).
    const auto any = [&interfaces](std::initializer_list<const char*> names) {
        for (const char* name : names)
            if (interfaces.contains(QByteArray(name))) return true;
        return false;
    };
    if (any({"org_kde_plasma_shell", "org_kde_plasma_window_management", "kde_output_device_v2",
             "org_kde_kwin_outputdevice"}))
        return WaylandCompositor::KWin;
    if (any({"gtk_shell1"})) return WaylandCompositor::Mutter;
    if (any({"zwlr_screencopy_manager_v1", "zwlr_output_manager_v1", "zwlr_virtual_pointer_manager_v1",
             "zwlr_gamma_control_manager_v1", "zwlr_export_dmabuf_manager_v1", "zwlr_foreign_toplevel_manager_v1"}))
        return WaylandCompositor::Wlroots;
    return WaylandCompositor::Unknown;
}

WaylandCompositor StartupPlatform::compositorFromDesktop(const QByteArray& currentDesktop,
                                                         const QByteArray& sessionDesktop)
{
    QList<QByteArray> names = currentDesktop.toLower().split(':');
    names.append(sessionDesktop.toLower());
    for (const QByteArray& name : std::as_const(names)) {
        if (name == "kde" || name == "plasma" || name == "plasmawayland") return WaylandCompositor::KWin;
        if (name == "gnome" || name == "gnome-classic" || name == "gnome-flashback") return WaylandCompositor::Mutter;
        if (name == "sway" || name == "wlroots" || name == "river" || name == "wayfire" || name == "labwc" ||
            name == "hyprland")
            return WaylandCompositor::Wlroots;
    }
    return WaylandCompositor::Unknown;
}

QList<QByteArray> StartupPlatform::waylandGlobals()
{
    QList<QByteArray> interfaces;
    wl_display* display = wl_display_connect(nullptr);
    if (!display) return interfaces;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, &interfaces);
    // One round trip: the compositor has then announced every global it has.
    if (wl_display_roundtrip(display) < 0) interfaces.clear();
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return interfaces;
}

bool StartupPlatform::xDisplayAnswers()
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool answers = connection && xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

QString StartupPlatform::failureMessage(const std::optional<QByteArray>& choice, const QStringList& installed)
{
    const QString start = QStringLiteral("Qorvane ne peut pas d\u00e9marrer : ");
    if (!choice) {
        return start + QStringLiteral("aucun \u00e9cran n'est accessible (ni serveur X par DISPLAY, ni compositeur "
                                      "Wayland par WAYLAND_DISPLAY).");
    }
    const QString named =
        QStringLiteral("\u00ab\u00a0") + QString::fromLocal8Bit(*choice) + QStringLiteral("\u00a0\u00bb");
    // "wayland;xcb" tries each in turn, "xcb:option" passes an option.
    bool anyInstalled = false;
    for (const QByteArray& alternative : choice->split(';')) {
        const QString name = QString::fromLocal8Bit(alternative.split(':').first());
        anyInstalled = anyInstalled || installed.contains(name, Qt::CaseInsensitive);
    }
    if (!anyInstalled) {
        return start + QStringLiteral("la plateforme graphique ") + named +
               QStringLiteral(" demand\u00e9e (par -platform ou QT_QPA_PLATFORM) n'est pas install\u00e9e. "
                              "Plateformes install\u00e9es : ") +
               (installed.isEmpty() ? QStringLiteral("aucune") : installed.join(QStringLiteral(", "))) + u'.';
    }
    return start + QStringLiteral("la plateforme graphique ") + named +
           QStringLiteral(" demand\u00e9e (par -platform ou QT_QPA_PLATFORM) n'a trouv\u00e9 aucun \u00e9cran.");
}

std::optional<DisplayKind> StartupPlatform::lostDisplay(const QString& toolkitMessage)
{
    // Qt 6.4's own words. X11: "The X11 connection broke (error N). Did the X11 server die?" when
    // its event reader finds the connection gone, "The X11 connection broke: WHY (code N)" when
    // Xlib does. Wayland: "The Wayland connection broke. Did the Wayland compositor die?", or
    // "... experienced a fatal error: WHY" when the compositor closed it on an error.
    if (toolkitMessage.startsWith(QLatin1String("The X11 connection broke"))) return DisplayKind::X11;
    if (toolkitMessage.startsWith(QLatin1String("The Wayland connection broke")) ||
        toolkitMessage.startsWith(QLatin1String("The Wayland connection experienced a fatal error")))
        return DisplayKind::Wayland;
    return std::nullopt;
}

QString StartupPlatform::lostDisplayMessage(DisplayKind kind, const QString& name)
{
    const QString display =
        kind == DisplayKind::X11 ? QStringLiteral("serveur X") : QStringLiteral("compositeur Wayland");
    return QStringLiteral("Qorvane s'arr\u00eate : la connexion au ") + display +
           (name.isEmpty() ? QString() : u' ' + name) + QStringLiteral(" a \u00e9t\u00e9 perdue.");
}

QString StartupPlatform::xDisplayName(int argc, const char* const* argv, const QByteArray& environment)
{
    QByteArray name = environment;
    // As the xcb platform reads it: the command line wins.
    for (int i = 1; i + 1 < argc; ++i) {
        if (!argv[i]) continue;
        if (std::strcmp(argv[i], "-display") == 0 || std::strcmp(argv[i], "--display") == 0) name = argv[++i];
    }
    return QString::fromLocal8Bit(name);
}

QStringList StartupPlatform::installedPlatforms()
{
    // Where the toolkit looks for them: its plugin folders and QT_QPA_PLATFORM_PLUGIN_PATH. Only
    // the plugins' descriptions are read; nothing is loaded.
    QStringList folders;
    for (const QString& path : QCoreApplication::libraryPaths()) folders << path + QStringLiteral("/platforms");
    const QString extra = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!extra.isEmpty()) folders << extra;
    QStringList names;
    for (const QString& folder : std::as_const(folders)) {
        const QDir dir(folder);
        for (const QString& file : dir.entryList(QDir::Files)) {
            const QJsonObject meta =
                QPluginLoader(dir.filePath(file)).metaData().value(QLatin1String("MetaData")).toObject();
            for (const auto key : meta.value(QLatin1String("Keys")).toArray())
                if (!names.contains(key.toString(), Qt::CaseInsensitive)) names << key.toString();
        }
    }
    names.sort(Qt::CaseInsensitive);
    return names;
}

} // namespace kit
