// pmctl's commands of the screen and input: click, move, key, type, alarms, switchlist and
// screenshot. Input goes through the desktop's input routing from this process.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#define INCL_WIN
#define INCL_GPI
#include <os2.h>

#include "gpi/automation.h"
#include "gpi/screenshot.h"

namespace {

bool ParsePoint(const char *s, POINTL &pt) {
    char *end = nullptr;
    errno = 0;
    long x = std::strtol(s, &end, 10);
    if (errno || end == s || *end != ',') return false;
    const char *ys = end + 1;
    long y = std::strtol(ys, &end, 10);
    if (errno || end == ys || *end) return false;
    pt = POINTL{static_cast<LONG>(x), static_cast<LONG>(y)};
    return true;
}

bool ParseWindow(const char *s, HWND &hwnd) {
    char *end = nullptr;
    errno = 0;
    unsigned long long v = std::strtoull(s, &end, 16);
    if (errno || end == s || *end || v > 0xffffffffull) return false;
    hwnd = static_cast<HWND>(v);
    return true;
}

int Fail(const char *what, const char *detail = "") {
    std::fprintf(stderr, "pmctl: %s%s\n", what, detail);
    return 1;
}

int Click(const std::vector<const char *> &args) {
    if (args.empty()) return 2;
    int button = 1;
    bool dbl = false;
    for (size_t i = 1; i < args.size(); ++i) {
        if (!std::strcmp(args[i], "--double")) {
            dbl = true;
        } else if (!std::strcmp(args[i], "--button") && i + 1 < args.size()) {
            button = std::atoi(args[++i]);
            if (button < 1 || button > 3) return 2;
        } else {
            return 2;
        }
    }
    POINTL pt;
    HWND hwnd;
    if (std::strchr(args[0], ',')) {
        if (!ParsePoint(args[0], pt)) return 2;
    } else if (!ParseWindow(args[0], hwnd)) {
        return 2;
    } else if (!pm::WindowClickPoint(hwnd, pt)) {
        return Fail(args[0], " is not a window");
    }
    return pm::InjectClick(pt.x, pt.y, button, dbl) ? 0 : 1;
}

int Screenshot(const std::vector<const char *> &args) {
    if (args.size() != 1 && !(args.size() == 3 && !std::strcmp(args[1], "--window"))) return 2;
    std::string error;
    RECTL r{}, *pr = nullptr;
    if (args.size() == 3) {
        HWND hwnd;
        if (!ParseWindow(args[2], hwnd)) return 2;
        if (!WinQueryWindowRect(hwnd, &r)) return Fail(args[2], " is not a window");
        WinMapWindowPoints(hwnd, HWND_DESKTOP, reinterpret_cast<PPOINTL>(&r), 2);
        pr = &r;
    }
    return pm::ScreenshotWrite(args[0], pr, error) ? 0 : Fail(error.c_str());
}

}  // namespace

int WindowCommand(const std::string &cmd, const std::vector<const char *> &args, bool &known);

// Runs one of the screen commands, else one of the window commands; `known` tells whether
// `cmd` is one of them. 2 means bad usage.
int ScreenCommand(const std::string &cmd, const std::vector<const char *> &args, bool &known) {
    known = true;
    if (cmd == "click") return Click(args);
    if (cmd == "move") {
        POINTL pt;
        if (args.size() != 1 || !ParsePoint(args[0], pt)) return 2;
        return pm::InjectMove(pt.x, pt.y) ? 0 : 1;
    }
    if (cmd == "key") {
        if (args.empty()) return 2;
        for (const char *name : args)
            if (!pm::InjectKey(name)) return Fail("unknown key ", name);
        return 0;
    }
    if (cmd == "type") {
        if (args.size() != 1) return 2;
        return pm::InjectText(args[0]) ? 0 : 1;
    }
    if (cmd == "alarms") {
        if (!args.empty()) return 2;
        std::fputs(pm::AlarmText().c_str(), stdout);
        return 0;
    }
    if (cmd == "switchlist") {
        if (!args.empty()) return 2;
        std::fputs(pm::SwitchListText().c_str(), stdout);
        return 0;
    }
    if (cmd == "screenshot") return Screenshot(args);
    return WindowCommand(cmd, args, known);
}
