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
// reached the screen per click: rectangles, bursts and their area, beside the window's own area.
// With --copy it reads the total cholesterol back through the program's Copy command and the
// clipboard before and after each half, so a click that did not step shows; --hold-ms then holds
// the up arrow and counts the steps of the auto-repeat.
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

using bench::fail;
using bench::monotonicSeconds;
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

int number(const char* text, const char* option)
{
    int v = 0;
    const char* end = text + std::strlen(text);
    if (std::from_chars(text, end, v).ptr != end) fail(std::string("not a number for ") + option + ": " + text);
    return v;
}

void point(const char* text, int out[2], const char* option)
{
    const char* comma = std::strchr(text, ',');
    if (!comma) fail(std::string(option) + " takes X,Y");
    out[0] = number(std::string(text, comma).c_str(), option);
    out[1] = number(comma + 1, option);
}

Options parse(int argc, char** argv)
{
    Options o;
    if (argc < 2) fail("usage: startup|session|steps --title T [options] -- PROGRAM [ARG...]");
    o.mode = argv[1];
    int i = 2;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const char* name = argv[i];
        if (i + 1 >= argc) fail(std::string(name) + " needs a value");
        const char* value = argv[++i];
        if (!std::strcmp(name, "--title"))
            o.title = value;
        else if (!std::strcmp(name, "--display"))
            o.display = number(value, name);
        else if (!std::strcmp(name, "--settle-ms"))
            o.settleMs = number(value, name);
        else if (!std::strcmp(name, "--observe-ms"))
            o.observeMs = number(value, name);
        else if (!std::strcmp(name, "--timeout"))
            o.timeoutS = number(value, name);
        else if (!std::strcmp(name, "--idle"))
            o.idleS = number(value, name);
        else if (!std::strcmp(name, "--clicks"))
            o.clicks = number(value, name);
        else if (!std::strcmp(name, "--click-delay"))
            o.clickDelayMs = number(value, name);
        else if (!std::strcmp(name, "--hold-ms"))
            o.holdMs = number(value, name);
        else if (!std::strcmp(name, "--up"))
            point(value, o.up, name);
        else if (!std::strcmp(name, "--down"))
            point(value, o.down, name);
        else if (!std::strcmp(name, "--copy"))
            point(value, o.copyAt, name), o.copy = true;
        else
            fail(std::string("unknown option ") + name);
    }
    for (++i; i < argc; ++i) o.command.emplace_back(argv[i]);
    if (o.mode != "startup" && o.mode != "session" && o.mode != "steps") fail("unknown mode " + o.mode);
    if (o.title.empty() || o.command.empty()) fail("--title and a program after -- are needed");
    if (o.holdMs > 0 && !o.copy) fail("--hold-ms counts steps through --copy");
    return o;
}

struct Launch {
    pid_t pid = -1;
    Window window = 0;
    XWindowAttributes attributes{};
    double mappedMs = 0;
    double frameMs = 0;
    double frameCpuMs = 0;   // the program's CPU time when that frame was seen
    int changesAfterMap = 0; // how many different pictures followed the first one
    bool stayedStill = true; // false when the picture was still changing at the end of the watch
};

// Of the pictures seen in turn, the first from which on only pictures that came back (or the
// last one) were shown.
std::size_t firstCompletePicture(const std::vector<std::uint64_t>& hashes)
{
    std::map<std::uint64_t, int> seen;
    for (std::uint64_t h : hashes) ++seen[h];
    std::size_t first = hashes.size() - 1;
    while (first > 0 && (seen[hashes[first - 1]] > 1 || hashes[first - 1] == hashes.back())) --first;
    return first;
}

Launch launchAndWait(ScreenWatch& watch, const std::string& display, const Options& o)
{
    // The pointer waits in the corner, off the window: nothing hovers while we watch.
    XWarpPointer(watch.dpy(), None, DefaultRootWindow(watch.dpy()), 0, 0, 0, 0, 0, 0);
    XSync(watch.dpy(), False);
    watch.pump(0);
    Launch l;
    const double t0 = monotonicSeconds();
    l.pid = bench::spawn(o.command, display, true);
    bench::registerChild(1, l.pid);
    const double deadline = t0 + o.timeoutS;
    for (;;) {
        watch.pump(2);
        if (auto w = watch.mappedTitled(o.title)) {
            l.window = *w;
            l.mappedMs = (watch.mappedAt(*w) - t0) * 1000;
            break;
        }
        if (waitpid(l.pid, nullptr, WNOHANG) == l.pid) fail(o.command[0] + " ended before showing its window");
        if (monotonicSeconds() > deadline) fail("no window titled '" + o.title + "' appeared");
    }
    l.attributes = watch.attributes(l.window);
    const double mappedAt = t0 + l.mappedMs / 1000;
    std::vector<double> times = {mappedAt};
    // Read as each picture is seen: what a program does after its first frame (windows built
    // while the user already looks at it) is not start-up.
    std::vector<double> cpu = {bench::processRunSeconds(l.pid)};
    std::vector<std::uint64_t> hashes = {watch.screenHash(l.attributes)};
    long drawn = watch.drawn().rectangles;
    for (;;) {
        watch.pump(20);
        if (watch.drawn().rectangles != drawn) {
            drawn = watch.drawn().rectangles;
            const double at = watch.drawn().lastSeconds;
            const std::uint64_t h = watch.screenHash(l.attributes);
            if (h != hashes.back()) {
                times.push_back(at);
                cpu.push_back(bench::processRunSeconds(l.pid));
                hashes.push_back(h);
            }
        }
        const double now = monotonicSeconds();
        if (now - times.back() >= o.settleMs / 1000.0) break;
        if (now - mappedAt >= o.observeMs / 1000.0) {
            l.stayedStill = false;
            break;
        }
        if (now > deadline) fail("the window's pixels never settled");
    }
    const std::size_t complete = firstCompletePicture(hashes);
    l.frameMs = (times[complete] - t0) * 1000;
    l.frameCpuMs = cpu[complete] * 1000;
    l.changesAfterMap = int(hashes.size()) - 1;
    return l;
}

// Waits until nothing has been drawn for `quietMs`.
void waitQuiet(ScreenWatch& watch, int quietMs, double deadline)
{
    double last = std::max(watch.drawn().lastSeconds, monotonicSeconds());
    for (long drawn = watch.drawn().rectangles;;) {
        watch.pump(10);
        const double now = monotonicSeconds();
        if (watch.drawn().rectangles != drawn) {
            drawn = watch.drawn().rectangles;
            last = now;
        } else if (now - last >= quietMs / 1000.0) {
            return;
        }
        if (now > deadline) fail("the screen never stopped changing");
    }
}

// Runs a helper to its end, handling the server's events meanwhile; fails unless it succeeded.
void run(ScreenWatch& watch, const std::vector<std::string>& argv, const std::string& display)
{
    const pid_t pid = bench::spawn(argv, display, false);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) != pid) watch.pump(1);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) fail(argv[0] + " failed");
}

// Clicks `count` times at (x, y) on the screen through the XTEST input xdotool uses.
void clickAt(ScreenWatch& watch, const std::string& display, int x, int y, int count, int delayMs)
{
    run(watch,
        {"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "--repeat",
         std::to_string(count), "--delay", std::to_string(delayMs), "1"},
        display);
}

std::string output(const std::vector<std::string>& argv, const std::string& display)
{
    int fds[2];
    if (pipe(fds) != 0) fail("pipe failed");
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
long copiedTotal(ScreenWatch& watch, const std::string& display, const Launch& l, const Options& o)
{
    const double deadline = monotonicSeconds() + 10;
    clickAt(watch, display, l.attributes.x + o.copyAt[0], l.attributes.y + o.copyAt[1], 1, o.clickDelayMs);
    while (!watch.mappedTitled("Confirmation")) {
        watch.pump(5);
        if (monotonicSeconds() > deadline) fail("Copy asked no question");
    }
    run(watch, {"xdotool", "key", "Return"}, display);
    while (watch.mappedTitled("Confirmation")) {
        watch.pump(5);
        if (monotonicSeconds() > deadline) fail("the Copy question stayed open");
    }
    waitQuiet(watch, 200, deadline);
    const std::string text = output({"timeout", "5", "xclip", "-o", "-selection", "clipboard"}, display);
    const std::string key = "total : ";
    const std::size_t at = text.find(key);
    if (at == std::string::npos) fail("the clipboard holds no total cholesterol: " + text.substr(0, 80));
    std::string number = text.substr(at + key.size());
    number = number.substr(0, number.find(' '));
    for (char& c : number)
        if (c == ',') c = '.';
    double value = 0;
    if (std::from_chars(number.data(), number.data() + number.size(), value).ec != std::errc{})
        fail("unreadable total cholesterol: " + number);
    return std::lround(value * 100);
}

struct ClickFigures {
    double cpuSeconds = 0, serverCpuSeconds = 0, wallSeconds = 0;
    bench::DrawnSince drawn;
};

ClickFigures measuredClicks(ScreenWatch& watch, const bench::XServer& server, const Launch& l, const Options& o,
                            const int at[2], int count)
{
    const double deadline = monotonicSeconds() + 600;
    waitQuiet(watch, 300, deadline);
    watch.resetDrawn();
    const double cpu = bench::processRunSeconds(l.pid), serverCpu = bench::processRunSeconds(server.pid());
    const double wall = monotonicSeconds();
    clickAt(watch, server.name(), l.attributes.x + at[0], l.attributes.y + at[1], count, o.clickDelayMs);
    waitQuiet(watch, 300, deadline);
    ClickFigures f;
    f.cpuSeconds = bench::processRunSeconds(l.pid) - cpu;
    f.serverCpuSeconds = bench::processRunSeconds(server.pid()) - serverCpu;
    f.wallSeconds = watch.drawn().lastSeconds - wall;
    f.drawn = watch.drawn();
    return f;
}

void steps(ScreenWatch& watch, const bench::XServer& server, const Launch& l, const Options& o)
{
    const int half = o.clicks / 2;
    if (half < 1 || half > 700) fail("--clicks must lie between 2 and 1400: the value stays inside its range");
    const std::string& display = server.name();
    // Warm-up: glyph caches, first allocations.
    clickAt(watch, display, l.attributes.x + o.up[0], l.attributes.y + o.up[1], 20, o.clickDelayMs);
    clickAt(watch, display, l.attributes.x + o.down[0], l.attributes.y + o.down[1], 20, o.clickDelayMs);
    const long start = o.copy ? copiedTotal(watch, display, l, o) : 0;

    const ClickFigures up = measuredClicks(watch, server, l, o, o.up, half);
    const long afterUp = o.copy ? copiedTotal(watch, display, l, o) : 0;
    const ClickFigures down = measuredClicks(watch, server, l, o, o.down, half);
    const long afterDown = o.copy ? copiedTotal(watch, display, l, o) : 0;

    const double clicks = 2.0 * half;
    std::printf("clicks %d\nclick_delay_ms %d\n", 2 * half, o.clickDelayMs);
    std::printf("click_cpu_us %.1f\n", (up.cpuSeconds + down.cpuSeconds) / clicks * 1e6);
    std::printf("click_xserver_cpu_us %.1f\n", (up.serverCpuSeconds + down.serverCpuSeconds) / clicks * 1e6);
    std::printf("click_wall_ms %.2f\n", (up.wallSeconds + down.wallSeconds) / clicks * 1000);
    std::printf("rectangles_per_click %.2f\n", double(up.drawn.rectangles + down.drawn.rectangles) / clicks);
    std::printf("bursts_per_click %.2f\n", double(up.drawn.bursts + down.drawn.bursts) / clicks);
    std::printf("pixels_per_click %.0f\n", double(up.drawn.pixels + down.drawn.pixels) / clicks);
    // What a click that repaints the window whole puts on the screen, and the totals to check it
    // against: every rectangle is the whole window when the pixels are that many windows.
    std::printf("window_pixels %d\n", l.attributes.width * l.attributes.height);
    std::printf("click_rectangles %ld\nclick_pixels %lld\n", up.drawn.rectangles + down.drawn.rectangles,
                up.drawn.pixels + down.drawn.pixels);
    if (o.copy) {
        std::printf("steps_seen %ld/%d\n", (afterUp - start) + (afterUp - afterDown), 2 * half);
    }
    if (o.holdMs > 0) {
        const int x = l.attributes.x + o.up[0], y = l.attributes.y + o.up[1];
        waitQuiet(watch, 300, monotonicSeconds() + 60);
        run(watch, {"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y), "mousedown", "1"}, display);
        const double pressed = monotonicSeconds();
        while (monotonicSeconds() - pressed < o.holdMs / 1000.0) watch.pump(1);
        const double released = monotonicSeconds();
        run(watch, {"xdotool", "mouseup", "1"}, display);
        const double held = released - pressed;
        const long after = copiedTotal(watch, display, l, o);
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
    const Options o = parse(argc, argv);
    bench::stopChildrenOnSignals();
    bench::XServer server(o.display);
    ScreenWatch watch(server.name());

    const Launch l = launchAndWait(watch, server.name(), o);
    // CPU spent to get there: less swayed by a busy machine than the clock. Then what it had used
    // once the picture had stayed still, work done after the first frame included.
    std::printf("mapped_ms %.1f\nframe_ms %.1f\nframe_changes %d\nframe_still %d\nstartup_cpu_ms %.1f\n"
                "settled_cpu_ms %.1f\nrss_kb %ld\n",
                l.mappedMs, l.frameMs, l.changesAfterMap, l.stayedStill ? 1 : 0, l.frameCpuMs,
                bench::processRunSeconds(l.pid) * 1000, bench::residentKb(l.pid));

    if (o.mode == "steps") {
        steps(watch, server, l, o);
        std::printf("rss_after_clicks_kb %ld\n", bench::residentKb(l.pid));
    } else if (o.mode == "session") {
        const double cpu0 = bench::processRunSeconds(l.pid), wall0 = monotonicSeconds();
        while (monotonicSeconds() - wall0 < o.idleS) watch.pump(200);
        const double idleCpu = bench::processRunSeconds(l.pid) - cpu0, idleWall = monotonicSeconds() - wall0;
        std::printf("idle_seconds %.1f\nidle_cpu_ms %.1f\nidle_core_percent %.3f\n", idleWall, idleCpu * 1000,
                    100 * idleCpu / idleWall);

        // Rounds of 500 up then 500 down, so the value stays in its range; the screen must differ
        // between the two halves of a round, or the clicks did not reach the arrows.
        const int half = 500;
        const double deadline = monotonicSeconds() + 600;
        int rounds = 0, roundsThatChanged = 0;
        for (int done = 0; done < o.clicks; done += 2 * half, ++rounds) {
            clickAt(watch, server.name(), l.attributes.x + o.up[0], l.attributes.y + o.up[1], half, 1);
            waitQuiet(watch, 300, deadline);
            const std::uint64_t afterUp = watch.screenHash(l.attributes);
            clickAt(watch, server.name(), l.attributes.x + o.down[0], l.attributes.y + o.down[1], half, 1);
            waitQuiet(watch, 300, deadline);
            if (afterUp != watch.screenHash(l.attributes)) ++roundsThatChanged;
        }
        std::printf("clicks %d\nrounds_seen_changing %d/%d\nrss_after_clicks_kb %ld\n", rounds * 2 * half,
                    roundsThatChanged, rounds, bench::residentKb(l.pid));
    }
    bench::stop(l.pid);
    return 0;
}
