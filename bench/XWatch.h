// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
//
// A program on a private X server, watched from outside the way a screen would see it: the
// server, the subject started on it, its windows appearing and going, every rectangle drawn
// on the screen (the Damage extension, so nothing is polled), and the pixels as shown.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace bench {

[[noreturn]] void fail(const std::string& why);
void sleepMs(int ms);

// Starts argv[0] with DISPLAY set to `display` (Qt programs on xcb), its output dropped when quiet.
pid_t spawn(const std::vector<std::string>& argv, const std::string& display, bool quiet);
// SIGTERM, then SIGKILL after two seconds; reaps the child.
void stop(pid_t pid);
// Kills the children registered here (the server, the subject) when this harness is stopped.
void stopChildrenOnSignals();
void registerChild(int slot, pid_t pid);

// Xvfb on display `number`, or on the first free one when `number` is negative.
class XServer {
public:
    explicit XServer(int number);
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    const std::string& name() const { return m_display; }
    pid_t pid() const { return m_pid; }
    std::string log() const;

private:
    pid_t m_pid = -1;
    std::string m_display;
    std::string m_log = "/tmp/bench_desktop_xvfb_XXXXXX";
};

// What was drawn on the screen since the last reset.
struct DrawnSince {
    long rectangles = 0;    // one per drawing request that reached the screen (a flush puts one per rectangle)
    long long pixels = 0;   // their total area
    long bursts = 0;        // runs of rectangles less than 3 ms of server time apart: frames, roughly
    double lastSeconds = 0; // when the last one arrived, on MonotonicSeconds' clock; 0 when none
};

class ScreenWatch {
public:
    explicit ScreenWatch(const std::string& display);
    ~ScreenWatch();
    ScreenWatch(const ScreenWatch&) = delete;
    ScreenWatch& operator=(const ScreenWatch&) = delete;

    Display* dpy() const { return m_dpy; }

    // Handles what the server sent, waiting up to `timeoutMs` for the first of it.
    void pump(int timeoutMs);
    // A top-level window titled `title` that is mapped now, and when its MapNotify arrived.
    std::optional<Window> mappedTitled(const std::string& title) const;
    double mappedAt(Window w) const;
    XWindowAttributes attributes(Window w) const;

    const DrawnSince& drawn() const { return m_drawn; }
    void resetDrawn() { m_drawn = {}; }

    // A hash of the window's rectangle as the screen shows it (masked corners show the root,
    // popups over it count).
    std::uint64_t screenHash(const XWindowAttributes& w) const;

private:
    Display* m_dpy = nullptr;
    int m_damageEvent = 0;
    unsigned long m_damage = 0;
    unsigned long m_lastServerMs = 0;
    std::map<Window, double> m_mapped; // top-level windows mapped now, with the time they were
    DrawnSince m_drawn;
};

} // namespace bench
