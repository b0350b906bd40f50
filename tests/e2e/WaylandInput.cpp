// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Qorvane contributors
// A pointer and a keyboard for native Wayland clients under a headless compositor, for the
// end-to-end tests: KWin's fake input, or the virtual pointer of wlroots compositors (sway),
// whichever the compositor offers. A Wayland client takes input from nothing else.
//
// Usage: wayland_input WIDTH HEIGHT (the size of the compositor's output layout). It prints
// "ready" once its devices exist, then reads one command a line on standard input and answers
// "ok" (or "error: ...") once the compositor has received it:
//   to X Y          the pointer to (X, Y) on the screen
//   down B / up B   button B (1 left, 3 right) pressed / released
//   key K...        evdev key codes pressed in order, released in reverse (KWin only)
#include "fake-input-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

#include <wayland-client.h>

#include <linux/input-event-codes.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Globals {
    org_kde_kwin_fake_input* fakeInput = nullptr;
    zwlr_virtual_pointer_manager_v1* pointerManager = nullptr;
    wl_seat* seat = nullptr;
};

void announced(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version)
{
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, org_kde_kwin_fake_input_interface.name) == 0 && version >= 4) {
        globals->fakeInput = static_cast<org_kde_kwin_fake_input*>(
            wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, 4));
    } else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
        globals->pointerManager = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
    } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals->seat) {
        globals->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    }
}

void withdrawn(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener kRegistryListener = {announced, withdrawn};

std::uint32_t milliseconds()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

// One of the two devices, behind the commands.
class Device {
public:
    Device(const Globals& globals, std::uint32_t width, std::uint32_t height)
        : m_fakeInput(globals.fakeInput), m_width(width), m_height(height)
    {
        if (m_fakeInput) {
            org_kde_kwin_fake_input_authenticate(m_fakeInput, "qorvane-e2e", "end-to-end tests");
        } else if (globals.pointerManager) {
            m_pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.pointerManager, globals.seat);
        }
    }

    bool exists() const { return m_fakeInput || m_pointer; }

    void moveTo(int x, int y)
    {
        if (m_fakeInput) {
            org_kde_kwin_fake_input_pointer_motion_absolute(m_fakeInput, wl_fixed_from_int(x), wl_fixed_from_int(y));
        } else {
            zwlr_virtual_pointer_v1_motion_absolute(m_pointer, milliseconds(), std::uint32_t(x), std::uint32_t(y),
                                                    m_width, m_height);
            zwlr_virtual_pointer_v1_frame(m_pointer);
        }
    }

    void button(std::uint32_t code, bool pressed)
    {
        const std::uint32_t state = pressed ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED;
        if (m_fakeInput) {
            org_kde_kwin_fake_input_button(m_fakeInput, code, state);
        } else {
            zwlr_virtual_pointer_v1_button(m_pointer, milliseconds(), code, state);
            zwlr_virtual_pointer_v1_frame(m_pointer);
        }
    }

    // False where the compositor offers no keyboard to this client.
    bool key(std::uint32_t code, bool pressed)
    {
        if (!m_fakeInput) return false;
        org_kde_kwin_fake_input_keyboard_key(m_fakeInput, code,
                                             pressed ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
        return true;
    }

private:
    org_kde_kwin_fake_input* m_fakeInput;
    zwlr_virtual_pointer_v1* m_pointer = nullptr;
    std::uint32_t m_width;
    std::uint32_t m_height;
};

// Carries out one command line; an empty string when it went through, else why not.
std::string perform(Device& device, const std::string& line)
{
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "to") {
        int x = 0, y = 0;
        if (!(words >> x >> y)) return "to needs X and Y";
        device.moveTo(x, y);
    } else if (command == "down" || command == "up") {
        std::string which;
        words >> which;
        if (which != "1" && which != "3") return "no button " + which;
        device.button(which == "1" ? BTN_LEFT : BTN_RIGHT, command == "down");
    } else if (command == "key") {
        std::vector<std::uint32_t> codes;
        for (std::uint32_t code = 0; words >> code;) codes.push_back(code);
        if (codes.empty()) return "key needs codes";
        for (const std::uint32_t code : codes)
            if (!device.key(code, true)) return "this compositor takes no keys from here";
        for (auto code = codes.rbegin(); code != codes.rend(); ++code) device.key(*code, false);
    } else {
        return "unknown command " + command;
    }
    return {};
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "no Wayland display\n");
        return 1;
    }
    Globals globals;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &kRegistryListener, &globals);
    wl_display_roundtrip(display);
    Device device(globals, std::uint32_t(std::atoi(argv[1])), std::uint32_t(std::atoi(argv[2])));
    if (!device.exists()) {
        std::fprintf(stderr,
                     "the compositor offers neither org_kde_kwin_fake_input 4 nor zwlr_virtual_pointer_manager_v1\n");
        return 1;
    }
    if (wl_display_roundtrip(display) < 0) {
        std::fprintf(stderr, "the compositor refused the input device\n");
        return 1;
    }
    std::cout << "ready" << std::endl;
    for (std::string line; std::getline(std::cin, line);) {
        if (line.empty()) continue;
        const std::string failure = perform(device, line);
        // The compositor has read the request once it answers a round trip after it.
        if (failure.empty() && wl_display_roundtrip(display) < 0) {
            std::cout << "error: the compositor closed the connection" << std::endl;
            return 1;
        }
        std::cout << (failure.empty() ? "ok" : "error: " + failure) << std::endl;
    }
    wl_display_disconnect(display);
    return 0;
}
