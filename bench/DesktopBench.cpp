// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The real program on a private Xvfb display, watched from outside: time from launch to the
// first complete frame, CPU used while it sits untouched, resident set after start-up and
// after arrow clicks. One subject per run; prints "name value" lines.
//
//   bench_desktop startup PROGRAM TITLE [ARG]
//   bench_desktop session PROGRAM TITLE IDLE_SECONDS CLICKS UPX UPY DOWNX DOWNY [ARG]
//
// The first complete frame is the moment the window's pixels, read back from the server,
// last changed before they stayed the same for a settling time: by then every result box and
// chart card has been painted, whatever the program paints and in whatever order.
#include "ProcStats.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using bench::MonotonicSeconds;

[[noreturn]] void Fail(const std::string& why)
{
    std::fprintf(stderr, "bench_desktop: %s\n", why.c_str());
    std::exit(1);
}

// The X server and the subject, stopped with us when someone stops this harness.
volatile sig_atomic_t g_children[2] = {-1, -1};

void StopChildrenAndExit(int signal)
{
    for (sig_atomic_t pid : g_children)
        if (pid > 0) kill(pid, SIGKILL);
    _exit(128 + signal);
}

void SleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

pid_t Spawn(const std::vector<std::string>& argv, const std::string& display, bool quiet)
{
    const pid_t pid = fork();
    if (pid < 0) Fail("fork failed");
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

void Stop(pid_t pid)
{
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        SleepMs(20);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// A private X server on the first free display; it tells which one through a pipe.
struct TXServer {
    pid_t pid = -1;
    std::string display;
    std::string log = "/tmp/bench_desktop_xvfb_XXXXXX";

    TXServer()
    {
        const int logFd = mkstemp(log.data());
        int fds[2];
        if (logFd < 0 || pipe(fds) != 0) Fail("pipe failed");
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            dup2(logFd, 1);
            dup2(logFd, 2);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                   "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        g_children[0] = pid;
        // The number and its newline come in two writes: closing before the newline kills Xvfb.
        std::string number;
        for (char c = 0; c != '\n';) {
            pollfd p{fds[0], POLLIN, 0};
            if (poll(&p, 1, 10000) <= 0 || read(fds[0], &c, 1) != 1) Fail("Xvfb did not start:\n" + Log());
            if (c != '\n') number += c;
        }
        close(fds[0]);
        close(logFd);
        display = ":" + number;
    }
    ~TXServer()
    {
        Stop(pid);
        unlink(log.c_str());
    }
    std::string Log() const
    {
        std::string text;
        if (FILE* f = std::fopen(log.c_str(), "r")) {
            for (int c; (c = std::fgetc(f)) != EOF;) text += char(c);
            std::fclose(f);
        }
        return text;
    }
};

int IgnoreXErrors(Display*, XErrorEvent*)
{
    return 0;
} // a window may vanish between two requests

std::optional<XWindowAttributes> FindViewable(Display* dpy, const std::string& title)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    std::optional<XWindowAttributes> found;
    if (!XQueryTree(dpy, DefaultRootWindow(dpy), &root, &parent, &children, &count)) return found;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes a{};
        if (!XGetWindowAttributes(dpy, children[i], &a) || a.map_state != IsViewable) continue;
        char* name = nullptr;
        if (XFetchName(dpy, children[i], &name) && name) {
            if (title == name) found = a;
            XFree(name);
        }
    }
    if (children) XFree(children);
    return found;
}

// FNV-1a over the window's rectangle as the screen shows it (masked corners show the root).
std::uint64_t ScreenHash(Display* dpy, const XWindowAttributes& w)
{
    XImage* image =
        XGetImage(dpy, DefaultRootWindow(dpy), w.x, w.y, unsigned(w.width), unsigned(w.height), AllPlanes, ZPixmap);
    if (!image) return 0;
    std::uint64_t h = 1469598103934665603ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(image->data);
    for (long i = 0, n = long(image->bytes_per_line) * image->height; i < n; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
    XDestroyImage(image);
    return h;
}

// Polls until the pixels have stayed the same for `settleMs`; returns when they last changed.
double SettledSince(Display* dpy, const XWindowAttributes& w, int settleMs, double deadline, std::uint64_t* hash,
                    int* changes = nullptr)
{
    std::uint64_t last = ScreenHash(dpy, w);
    double changed = MonotonicSeconds();
    for (;;) {
        SleepMs(2);
        const double now = MonotonicSeconds();
        const std::uint64_t h = ScreenHash(dpy, w);
        if (h != last) {
            last = h;
            changed = now;
            if (changes) ++*changes;
        } else if (now - changed >= settleMs / 1000.0) {
            if (hash) *hash = last;
            return changed;
        }
        if (now > deadline) Fail("the window's pixels never settled");
    }
}

struct Launch {
    pid_t pid = -1;
    XWindowAttributes window{};
    double mappedMs = 0;
    double frameMs = 0;
    int changesAfterMap = 0; // how many different pictures followed the first one
};

Launch LaunchAndWait(Display* dpy, const std::string& display, std::vector<std::string> argv, const std::string& title)
{
    // The pointer waits in the corner, off the window: nothing hovers while we watch.
    XWarpPointer(dpy, None, DefaultRootWindow(dpy), 0, 0, 0, 0, 0, 0);
    XSync(dpy, False);
    Launch l;
    const double t0 = MonotonicSeconds();
    l.pid = Spawn(argv, display, true);
    g_children[1] = l.pid;
    const double deadline = t0 + 30;
    for (;;) {
        if (auto w = FindViewable(dpy, title)) {
            l.window = *w;
            l.mappedMs = (MonotonicSeconds() - t0) * 1000;
            break;
        }
        if (waitpid(l.pid, nullptr, WNOHANG) == l.pid) Fail(argv[0] + " ended before showing its window");
        if (MonotonicSeconds() > deadline) Fail("no window titled '" + title + "' appeared");
        SleepMs(1);
    }
    l.frameMs = (SettledSince(dpy, l.window, 1000, deadline, nullptr, &l.changesAfterMap) - t0) * 1000;
    return l;
}

// Clicks `count` times at (x, y) through the XTEST input xdotool uses, like a person would.
void ClickAt(const std::string& display, int x, int y, int count)
{
    const pid_t pid = Spawn({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y), "click",
                             "--repeat", std::to_string(count), "--delay", "1", "1"},
                            display, false);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail("xdotool failed");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) Fail("usage: startup|session PROGRAM TITLE ...");
    const std::string mode = argv[1];
    std::vector<std::string> command = {argv[2]};
    const std::string title = argv[3];
    const bool session = mode == "session";
    if (session && argc < 10) Fail("usage: session PROGRAM TITLE IDLE_SECONDS CLICKS UPX UPY DOWNX DOWNY [ARG]");
    const int extra = session ? 10 : 4;
    if (argc > extra) command.push_back(argv[extra]);

    std::signal(SIGTERM, StopChildrenAndExit);
    std::signal(SIGINT, StopChildrenAndExit);
    TXServer server;
    XSetErrorHandler(IgnoreXErrors);
    Display* dpy = XOpenDisplay(server.display.c_str());
    for (int i = 0; !dpy && i < 100; ++i) {
        SleepMs(20);
        dpy = XOpenDisplay(server.display.c_str());
    }
    if (!dpy) Fail("cannot open " + server.display + "; Xvfb said:\n" + server.Log());

    Launch l = LaunchAndWait(dpy, server.display, command, title);
    // CPU spent to get there (the settling second is idle): less swayed by a busy machine than the clock.
    std::printf("mapped_ms %.1f\nframe_ms %.1f\nframe_changes %d\nstartup_cpu_ms %.0f\n", l.mappedMs, l.frameMs,
                l.changesAfterMap, bench::ProcessCpuSeconds(l.pid) * 1000);
    if (!session) {
        Stop(l.pid);
        XCloseDisplay(dpy);
        return 0;
    }

    const int idleSeconds = std::atoi(argv[4]), clicks = std::atoi(argv[5]);
    const int upX = l.window.x + std::atoi(argv[6]), upY = l.window.y + std::atoi(argv[7]);
    const int downX = l.window.x + std::atoi(argv[8]), downY = l.window.y + std::atoi(argv[9]);
    std::printf("rss_start_kb %ld\n", bench::ResidentKb(l.pid));

    const double cpu0 = bench::ProcessCpuSeconds(l.pid), wall0 = MonotonicSeconds();
    std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
    const double idleCpu = bench::ProcessCpuSeconds(l.pid) - cpu0, idleWall = MonotonicSeconds() - wall0;
    std::printf("idle_seconds %.1f\nidle_cpu_ms %.0f\nidle_core_percent %.3f\n", idleWall, idleCpu * 1000,
                100 * idleCpu / idleWall);

    // Rounds of 500 up then 500 down, so the value stays in its range; the screen must differ
    // between the two halves of a round, or the clicks did not reach the arrows.
    const int half = 500;
    const double deadline = MonotonicSeconds() + 600;
    int rounds = 0, roundsThatChanged = 0;
    for (int done = 0; done < clicks; done += 2 * half, ++rounds) {
        std::uint64_t afterUp = 0, afterDown = 0;
        ClickAt(server.display, upX, upY, half);
        SettledSince(dpy, l.window, 300, deadline, &afterUp);
        ClickAt(server.display, downX, downY, half);
        SettledSince(dpy, l.window, 300, deadline, &afterDown);
        if (afterUp != afterDown) ++roundsThatChanged;
    }
    std::printf("clicks %d\nrounds_seen_changing %d/%d\nrss_after_clicks_kb %ld\n", rounds * 2 * half,
                roundsThatChanged, rounds, bench::ResidentKb(l.pid));
    Stop(l.pid);
    XCloseDisplay(dpy);
    return 0;
}
