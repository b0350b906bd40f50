// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
#include "XWatch.h"

#include "ProcStats.h"

#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace bench {

namespace {

// The X server and the subject, stopped with us when someone stops this harness.
volatile sig_atomic_t g_children[2] = {-1, -1};

void stopChildrenAndExit(int signal)
{
    for (sig_atomic_t pid : g_children)
        if (pid > 0) kill(pid, SIGKILL);
    _exit(128 + signal);
}

int ignoreXErrors(Display*, XErrorEvent*)
{
    return 0;
} // a window may vanish between two requests

} // namespace

void fail(const std::string& why)
{
    std::fprintf(stderr, "bench_desktop: %s\n", why.c_str());
    for (sig_atomic_t pid : g_children)
        if (pid > 0) kill(pid, SIGKILL);
    std::exit(1);
}

void sleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void stopChildrenOnSignals()
{
    std::signal(SIGTERM, stopChildrenAndExit);
    std::signal(SIGINT, stopChildrenAndExit);
}

void registerChild(int slot, pid_t pid)
{
    g_children[slot] = pid;
}

pid_t spawn(const std::vector<std::string>& argv, const std::string& display, bool quiet)
{
    const pid_t pid = fork();
    if (pid < 0) fail("fork failed");
    if (pid > 0) return pid;
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    if (quiet) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
    }
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
}

void stop(pid_t pid)
{
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        sleepMs(20);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

XServer::XServer(int number)
{
    const int logFd = mkstemp(m_log.data());
    int fds[2];
    if (logFd < 0 || pipe(fds) != 0) fail("pipe failed");
    m_pid = fork();
    if (m_pid == 0) {
        close(fds[0]);
        dup2(logFd, 1);
        dup2(logFd, 2);
        const std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args = {"Xvfb"};
        if (number >= 0) args.push_back(":" + std::to_string(number));
        for (const char* a : {"-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"})
            args.emplace_back(a);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execvp("Xvfb", argv.data());
        _exit(127);
    }
    close(fds[1]);
    registerChild(0, m_pid);
    // The number and its newline come in two writes: closing before the newline kills Xvfb.
    std::string digits;
    for (char c = 0; c != '\n';) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 10000) <= 0 || read(fds[0], &c, 1) != 1) fail("Xvfb did not start:\n" + log());
        if (c != '\n') digits += c;
    }
    close(fds[0]);
    close(logFd);
    m_display = ":" + digits;
}

XServer::~XServer()
{
    stop(m_pid);
    unlink(m_log.c_str());
}

std::string XServer::log() const
{
    std::string text;
    if (FILE* f = std::fopen(m_log.c_str(), "r")) {
        for (int c; (c = std::fgetc(f)) != EOF;) text += char(c);
        std::fclose(f);
    }
    return text;
}

ScreenWatch::ScreenWatch(const std::string& display)
{
    XSetErrorHandler(ignoreXErrors);
    m_dpy = XOpenDisplay(display.c_str());
    for (int i = 0; !m_dpy && i < 100; ++i) {
        sleepMs(20);
        m_dpy = XOpenDisplay(display.c_str());
    }
    if (!m_dpy) fail("cannot open " + display);
    int damageError = 0;
    if (!XDamageQueryExtension(m_dpy, &m_damageEvent, &damageError)) fail("the X server has no Damage extension");
    const Window root = DefaultRootWindow(m_dpy);
    XSelectInput(m_dpy, root, SubstructureNotifyMask);
    // On the root, the damage of every window drawn into: the subject, its popups and dialogs.
    m_damage = XDamageCreate(m_dpy, root, XDamageReportRawRectangles);
    XSync(m_dpy, False);
}

ScreenWatch::~ScreenWatch()
{
    XDamageDestroy(m_dpy, m_damage);
    XCloseDisplay(m_dpy);
}

void ScreenWatch::pump(int timeoutMs)
{
    if (XPending(m_dpy) == 0) {
        pollfd p{ConnectionNumber(m_dpy), POLLIN, 0};
        poll(&p, 1, timeoutMs);
    }
    while (XPending(m_dpy) > 0) {
        XEvent e;
        XNextEvent(m_dpy, &e);
        const double now = monotonicSeconds();
        if (e.type == m_damageEvent + XDamageNotify) {
            const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(e);
            ++m_drawn.rectangles;
            m_drawn.pixels += (long long)d.area.width * d.area.height;
            if (m_drawn.bursts == 0 || d.timestamp - m_lastServerMs >= 3) ++m_drawn.bursts;
            m_lastServerMs = d.timestamp;
            m_drawn.lastSeconds = now;
        } else if (e.type == MapNotify && e.xmap.event == DefaultRootWindow(m_dpy)) {
            m_mapped[e.xmap.window] = now;
        } else if (e.type == UnmapNotify && e.xunmap.event == DefaultRootWindow(m_dpy)) {
            m_mapped.erase(e.xunmap.window);
        } else if (e.type == DestroyNotify) {
            m_mapped.erase(e.xdestroywindow.window);
        }
    }
}

std::optional<Window> ScreenWatch::mappedTitled(const std::string& title) const
{
    for (const auto& [window, at] : m_mapped) {
        char* name = nullptr;
        bool same = false;
        if (XFetchName(m_dpy, window, &name) && name) {
            same = title == name;
            XFree(name);
        }
        if (same) return window;
    }
    return std::nullopt;
}

double ScreenWatch::mappedAt(Window w) const
{
    const auto it = m_mapped.find(w);
    return it == m_mapped.end() ? 0 : it->second;
}

XWindowAttributes ScreenWatch::attributes(Window w) const
{
    XWindowAttributes a{};
    if (!XGetWindowAttributes(m_dpy, w, &a)) fail("the window vanished");
    return a;
}

std::uint64_t ScreenWatch::screenHash(const XWindowAttributes& w) const
{
    // Clipped to the screen: a window partly off it would make the whole request fail.
    const int screenW = DisplayWidth(m_dpy, DefaultScreen(m_dpy)), screenH = DisplayHeight(m_dpy, DefaultScreen(m_dpy));
    const int x0 = std::max(0, w.x), y0 = std::max(0, w.y);
    const int x1 = std::min(screenW, w.x + w.width), y1 = std::min(screenH, w.y + w.height);
    if (x1 <= x0 || y1 <= y0) return 0;
    XImage* image =
        XGetImage(m_dpy, DefaultRootWindow(m_dpy), x0, y0, unsigned(x1 - x0), unsigned(y1 - y0), AllPlanes, ZPixmap);
    if (!image) return 0;
    // FNV-1a over 64-bit words: a frame is 1.5 MB, and the hash must not lag the drawing.
    std::uint64_t h = 1469598103934665603ull;
    const long bytes = long(image->bytes_per_line) * image->height;
    const auto* data = reinterpret_cast<const unsigned char*>(image->data);
    long i = 0;
    for (; i + 8 <= bytes; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, 8);
        h = (h ^ word) * 1099511628211ull;
    }
    for (; i < bytes; ++i) h = (h ^ data[i]) * 1099511628211ull;
    XDestroyImage(image);
    return h;
}

} // namespace bench
