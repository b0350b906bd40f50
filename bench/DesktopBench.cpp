// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// The real program on a private Xvfb display, watched from outside: time from launch to the
// window mapped and to the first complete frame, resident set, CPU used while it sits
// untouched, and arrow clicks sent through the server the way xdotool (a person) sends them.
// One subject per run; prints "name value" lines.
//
//   bench_desktop startup --title T [options] -- PROGRAM [ARG...]
//   bench_desktop session --title T --idle S --clicks N --up X,Y --down X,Y [options] -- PROGRAM...
//   bench_desktop steps   --title T --clicks N --up X,Y --down X,Y [--copy X,Y [--hold-ms MS]]
//                         [options] -- PROGRAM...
//
// Options: --display N (Xvfb's number; the first free one by default), --settle-ms MS (1000),
// --observe-ms MS (4000), --timeout S (30), --click-delay MS (10). Positions are in the
// window's own coordinates.
//
// The first complete frame is the moment the window's pixels, read back from the server each
// time something was drawn, last changed before they stayed the same for the settling time.
// A picture that never stays still (a blinking text cursor) is watched for the observing time
// instead; its first complete frame is then the first of the pictures it keeps coming back to.
//
// "steps" clicks the up arrow CLICKS/2 times, then the down arrow as often, and reports the CPU
// time of the program (every thread, from the scheduler) and of the X server per click, and what
// reached the screen per click. With --copy it reads the total cholesterol back through the
// program's Copy command and the clipboard before and after each half, so a click that did not
// step shows; --hold-ms then holds the up arrow and counts the steps of the auto-repeat.
#include "ProcStats.h"
#include "XWatch.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using bench::Fail;
using bench::MonotonicSeconds;
using bench::ScreenWatch;

struct Options {
    std::string mode;
    std::string title;
    int display = -1;
    int settleMs = 1000;
    int observeMs = 4000;
    int timeoutS = 30;
    int idleS = 60;
    int clicks = 1000;
    int clickDelayMs = 10;
    int holdMs = 0;
    bool copy = false;
    int up[2] = {0, 0}, down[2] = {0, 0}, copyAt[2] = {0, 0};
    std::vector<std::string> command;
};

int Number(const char* text, const char* option)
{
    int v = 0;
    const char* end = text + std::strlen(text);
    if (std::from_chars(text, end, v).ptr != end) Fail(std::string("not a number for ") + option + ": " + text);
    return v;
}

void Point(const char* text, int out[2], const char* option)
{
    const char* comma = std::strchr(text, ',');
    if (!comma) Fail(std::string(option) + " takes X,Y");
    out[0] = Number(std::string(text, comma).c_str(), option);
    out[1] = Number(comma + 1, option);
}

Options Parse(int argc, char** argv)
{
    Options o;
    if (argc < 2) Fail("usage: startup|session|steps --title T [options] -- PROGRAM [ARG...]");
    o.mode = argv[1];
    int i = 2;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const char* name = argv[i];
        if (i + 1 >= argc) Fail(std::string(name) + " needs a value");
        const char* value = argv[++i];
        if (!std::strcmp(name, "--title"))
            o.title = value;
        else if (!std::strcmp(name, "--display"))
            o.display = Number(value, name);
        else if (!std::strcmp(name, "--settle-ms"))
            o.settleMs = Number(value, name);
        else if (!std::strcmp(name, "--observe-ms"))
            o.observeMs = Number(value, name);
        else if (!std::strcmp(name, "--timeout"))
            o.timeoutS = Number(value, name);
        else if (!std::strcmp(name, "--idle"))
            o.idleS = Number(value, name);
        else if (!std::strcmp(name, "--clicks"))
            o.clicks = Number(value, name);
        else if (!std::strcmp(name, "--click-delay"))
            o.clickDelayMs = Number(value, name);
        else if (!std::strcmp(name, "--hold-ms"))
            o.holdMs = Number(value, name);
        else if (!std::strcmp(name, "--up"))
            Point(value, o.up, name);
        else if (!std::strcmp(name, "--down"))
            Point(value, o.down, name);
        else if (!std::strcmp(name, "--copy"))
            Point(value, o.copyAt, name), o.copy = true;
        else
            Fail(std::string("unknown option ") + name);
    }
    for (++i; i < argc; ++i) o.command.emplace_back(argv[i]);
    if (o.mode != "startup" && o.mode != "session" && o.mode != "steps") Fail("unknown mode " + o.mode);
    if (o.title.empty() || o.command.empty()) Fail("--title and a program after -- are needed");
    if (o.holdMs > 0 && !o.copy) Fail("--hold-ms counts steps through --copy");
    return o;
}

struct Launch {
    pid_t pid = -1;
    Window window = 0;
    XWindowAttributes attributes{};
    double mappedMs = 0;
    double frameMs = 0;
    int changesAfterMap = 0; // how many different pictures followed the first one
    bool stayedStill = true; // false when the picture was still changing at the end of the watch
};

// Of the pictures seen in turn, the first from which on only pictures that came back (or the
// last one) were shown.
std::size_t FirstCompletePicture(const std::vector<std::uint64_t>& hashes)
{
    std::map<std::uint64_t, int> seen;
    for (std::uint64_t h : hashes) ++seen[h];
    std::size_t first = hashes.size() - 1;
    while (first > 0 && (seen[hashes[first - 1]] > 1 || hashes[first - 1] == hashes.back())) --first;
    return first;
}

Launch LaunchAndWait(ScreenWatch& watch, const std::string& display, const Options& o)
{
    // The pointer waits in the corner, off the window: nothing hovers while we watch.
    XWarpPointer(watch.Dpy(), None, DefaultRootWindow(watch.Dpy()), 0, 0, 0, 0, 0, 0);
    XSync(watch.Dpy(), False);
    watch.Pump(0);
    Launch l;
    const double t0 = MonotonicSeconds();
    l.pid = bench::Spawn(o.command, display, true);
    bench::RegisterChild(1, l.pid);
    const double deadline = t0 + o.timeoutS;
    for (;;) {
        watch.Pump(2);
        if (auto w = watch.MappedTitled(o.title)) {
            l.window = *w;
            l.mappedMs = (watch.MappedAt(*w) - t0) * 1000;
            break;
        }
        if (waitpid(l.pid, nullptr, WNOHANG) == l.pid) Fail(o.command[0] + " ended before showing its window");
        if (MonotonicSeconds() > deadline) Fail("no window titled '" + o.title + "' appeared");
    }
    l.attributes = watch.Attributes(l.window);
    const double mappedAt = t0 + l.mappedMs / 1000;
    std::vector<double> times = {mappedAt};
    std::vector<std::uint64_t> hashes = {watch.ScreenHash(l.attributes)};
    long drawn = watch.Drawn().rectangles;
    for (;;) {
        watch.Pump(20);
        if (watch.Drawn().rectangles != drawn) {
            drawn = watch.Drawn().rectangles;
            const double at = watch.Drawn().lastSeconds;
            const std::uint64_t h = watch.ScreenHash(l.attributes);
            if (h != hashes.back()) {
                times.push_back(at);
                hashes.push_back(h);
            }
        }
        const double now = MonotonicSeconds();
        if (now - times.back() >= o.settleMs / 1000.0) break;
        if (now - mappedAt >= o.observeMs / 1000.0) {
            l.stayedStill = false;
            break;
        }
        if (now > deadline) Fail("the window's pixels never settled");
    }
    l.frameMs = (times[FirstCompletePicture(hashes)] - t0) * 1000;
    l.changesAfterMap = int(hashes.size()) - 1;
    return l;
}

// Waits until nothing has been drawn for `quietMs`.
void WaitQuiet(ScreenWatch& watch, int quietMs, double deadline)
{
    double last = std::max(watch.Drawn().lastSeconds, MonotonicSeconds());
    for (long drawn = watch.Drawn().rectangles;;) {
        watch.Pump(10);
        const double now = MonotonicSeconds();
        if (watch.Drawn().rectangles != drawn) {
            drawn = watch.Drawn().rectangles;
            last = now;
        } else if (now - last >= quietMs / 1000.0) {
            return;
        }
        if (now > deadline) Fail("the screen never stopped changing");
    }
}

// Runs a helper to its end, handling the server's events meanwhile; fails unless it succeeded.
void Run(ScreenWatch& watch, const std::vector<std::string>& argv, const std::string& display)
{
    const pid_t pid = bench::Spawn(argv, display, false);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) != pid) watch.Pump(1);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail(argv[0] + " failed");
}

// Clicks `count` times at (x, y) on the screen through the XTEST input xdotool uses.
void ClickAt(ScreenWatch& watch, const std::string& display, int x, int y, int count, int delayMs)
{
    Run(watch,
        {"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "--repeat",
         std::to_string(count), "--delay", std::to_string(delayMs), "1"},
        display);
}

std::string Output(const std::vector<std::string>& argv, const std::string& display)
{
    int fds[2];
    if (pipe(fds) != 0) Fail("pipe failed");
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        dup2(fds[1], 1);
        close(fds[0]);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    close(fds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, std::size_t(n));
    close(fds[0]);
    waitpid(pid, nullptr, 0);
    return text;
}

// The total cholesterol as the program's Copy command puts it on the clipboard
// ("Cholestérol total : 2,27 g/l"), in hundredths; the question is answered with Enter.
long CopiedTotal(ScreenWatch& watch, const std::string& display, const Launch& l, const Options& o)
{
    const double deadline = MonotonicSeconds() + 10;
    ClickAt(watch, display, l.attributes.x + o.copyAt[0], l.attributes.y + o.copyAt[1], 1, o.clickDelayMs);
    while (!watch.MappedTitled("Confirmation")) {
        watch.Pump(5);
        if (MonotonicSeconds() > deadline) Fail("Copy asked no question");
    }
    Run(watch, {"xdotool", "key", "Return"}, display);
    while (watch.MappedTitled("Confirmation")) {
        watch.Pump(5);
        if (MonotonicSeconds() > deadline) Fail("the Copy question stayed open");
    }
    WaitQuiet(watch, 200, deadline);
    const std::string text = Output({"timeout", "5", "xclip", "-o", "-selection", "clipboard"}, display);
    const std::string key = "total : ";
    const std::size_t at = text.find(key);
    if (at == std::string::npos) Fail("the clipboard holds no total cholesterol: " + text.substr(0, 80));
    std::string number = text.substr(at + key.size());
    number = number.substr(0, number.find(' '));
    for (char& c : number)
        if (c == ',') c = '.';
    double value = 0;
    if (std::from_chars(number.data(), number.data() + number.size(), value).ec != std::errc{})
        Fail("unreadable total cholesterol: " + number);
    return std::lround(value * 100);
}

struct ClickFigures {
    double cpuSeconds = 0, serverCpuSeconds = 0, wallSeconds = 0;
    bench::DrawnSince drawn;
};

ClickFigures MeasuredClicks(ScreenWatch& watch, const bench::XServer& server, const Launch& l, const Options& o,
                            const int at[2], int count)
{
    const double deadline = MonotonicSeconds() + 600;
    WaitQuiet(watch, 300, deadline);
    watch.ResetDrawn();
    const double cpu = bench::ProcessRunSeconds(l.pid), serverCpu = bench::ProcessRunSeconds(server.Pid());
    const double wall = MonotonicSeconds();
    ClickAt(watch, server.Name(), l.attributes.x + at[0], l.attributes.y + at[1], count, o.clickDelayMs);
    WaitQuiet(watch, 300, deadline);
    ClickFigures f;
    f.cpuSeconds = bench::ProcessRunSeconds(l.pid) - cpu;
    f.serverCpuSeconds = bench::ProcessRunSeconds(server.Pid()) - serverCpu;
    f.wallSeconds = watch.Drawn().lastSeconds - wall;
    f.drawn = watch.Drawn();
    return f;
}

void Steps(ScreenWatch& watch, const bench::XServer& server, const Launch& l, const Options& o)
{
    const int half = o.clicks / 2;
    if (half < 1 || half > 700) Fail("--clicks must lie between 2 and 1400: the value stays inside its range");
    const std::string& display = server.Name();
    // Warm-up: glyph caches, first allocations.
    ClickAt(watch, display, l.attributes.x + o.up[0], l.attributes.y + o.up[1], 20, o.clickDelayMs);
    ClickAt(watch, display, l.attributes.x + o.down[0], l.attributes.y + o.down[1], 20, o.clickDelayMs);
    const long start = o.copy ? CopiedTotal(watch, display, l, o) : 0;

    const ClickFigures up = MeasuredClicks(watch, server, l, o, o.up, half);
    const long afterUp = o.copy ? CopiedTotal(watch, display, l, o) : 0;
    const ClickFigures down = MeasuredClicks(watch, server, l, o, o.down, half);
    const long afterDown = o.copy ? CopiedTotal(watch, display, l, o) : 0;

    const double clicks = 2.0 * half;
    std::printf("clicks %d\nclick_delay_ms %d\n", 2 * half, o.clickDelayMs);
    std::printf("click_cpu_us %.1f\n", (up.cpuSeconds + down.cpuSeconds) / clicks * 1e6);
    std::printf("click_xserver_cpu_us %.1f\n", (up.serverCpuSeconds + down.serverCpuSeconds) / clicks * 1e6);
    std::printf("click_wall_ms %.2f\n", (up.wallSeconds + down.wallSeconds) / clicks * 1000);
    std::printf("rectangles_per_click %.2f\n", double(up.drawn.rectangles + down.drawn.rectangles) / clicks);
    std::printf("bursts_per_click %.2f\n", double(up.drawn.bursts + down.drawn.bursts) / clicks);
    std::printf("pixels_per_click %.0f\n", double(up.drawn.pixels + down.drawn.pixels) / clicks);
    if (o.copy) {
        std::printf("steps_seen %ld/%d\n", (afterUp - start) + (afterUp - afterDown), 2 * half);
    }
    if (o.holdMs > 0) {
        const int x = l.attributes.x + o.up[0], y = l.attributes.y + o.up[1];
        WaitQuiet(watch, 300, MonotonicSeconds() + 60);
        Run(watch, {"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y), "mousedown", "1"}, display);
        const double pressed = MonotonicSeconds();
        while (MonotonicSeconds() - pressed < o.holdMs / 1000.0) watch.Pump(1);
        const double released = MonotonicSeconds();
        Run(watch, {"xdotool", "mouseup", "1"}, display);
        const double held = released - pressed;
        const long after = CopiedTotal(watch, display, l, o);
        // The press steps nothing, the release steps once; in between the clock owes one step
        // at 400 ms and one every 100 ms after.
        const int owed = held * 1000 < 400 ? 0 : int(std::floor((held * 1000 - 400) / 100)) + 1;
        std::printf("repeat_held_ms %.0f\nrepeat_steps %ld\nrepeat_owed %d\n", held * 1000, after - afterDown - 1,
                    owed);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const Options o = Parse(argc, argv);
    bench::StopChildrenOnSignals();
    bench::XServer server(o.display);
    ScreenWatch watch(server.Name());

    const Launch l = LaunchAndWait(watch, server.Name(), o);
    // CPU spent to get there (the settling second is idle): less swayed by a busy machine than the clock.
    std::printf("mapped_ms %.1f\nframe_ms %.1f\nframe_changes %d\nframe_still %d\nstartup_cpu_ms %.1f\nrss_kb %ld\n",
                l.mappedMs, l.frameMs, l.changesAfterMap, l.stayedStill ? 1 : 0, bench::ProcessRunSeconds(l.pid) * 1000,
                bench::ResidentKb(l.pid));

    if (o.mode == "steps") {
        Steps(watch, server, l, o);
        std::printf("rss_after_clicks_kb %ld\n", bench::ResidentKb(l.pid));
    } else if (o.mode == "session") {
        const double cpu0 = bench::ProcessRunSeconds(l.pid), wall0 = MonotonicSeconds();
        while (MonotonicSeconds() - wall0 < o.idleS) watch.Pump(200);
        const double idleCpu = bench::ProcessRunSeconds(l.pid) - cpu0, idleWall = MonotonicSeconds() - wall0;
        std::printf("idle_seconds %.1f\nidle_cpu_ms %.1f\nidle_core_percent %.3f\n", idleWall, idleCpu * 1000,
                    100 * idleCpu / idleWall);

        // Rounds of 500 up then 500 down, so the value stays in its range; the screen must differ
        // between the two halves of a round, or the clicks did not reach the arrows.
        const int half = 500;
        const double deadline = MonotonicSeconds() + 600;
        int rounds = 0, roundsThatChanged = 0;
        for (int done = 0; done < o.clicks; done += 2 * half, ++rounds) {
            ClickAt(watch, server.Name(), l.attributes.x + o.up[0], l.attributes.y + o.up[1], half, 1);
            WaitQuiet(watch, 300, deadline);
            const std::uint64_t afterUp = watch.ScreenHash(l.attributes);
            ClickAt(watch, server.Name(), l.attributes.x + o.down[0], l.attributes.y + o.down[1], half, 1);
            WaitQuiet(watch, 300, deadline);
            if (afterUp != watch.ScreenHash(l.attributes)) ++roundsThatChanged;
        }
        std::printf("clicks %d\nrounds_seen_changing %d/%d\nrss_after_clicks_kb %ld\n", rounds * 2 * half,
                    roundsThatChanged, rounds, bench::ResidentKb(l.pid));
    }
    bench::Stop(l.pid);
    return 0;
}
