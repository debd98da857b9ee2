// Requests other programs make of pmshell through its input window (an object window of
// class kInputWindowClass): input events routed exactly as if they came from the mouse and
// keyboard, and switches to an entry of the window list. pmctl and pm/testing send them.
#pragma once

#include <cstring>

#define INCL_WIN
#define INCL_WINSWITCHLIST
#include <os2.h>

#include "input/input_event.h"

namespace pm::shell {

inline constexpr char kInputWindowClass[] = "PmShellInput";

// Messages the input window understands.
enum ShellRequest : ULONG {
    kRequestInput = WM_USER + 1,  // mp1, mp2: an event (pm::PackInput); returns TRUE if routed
    kRequestSwitch =
        WM_USER + 2,  // mp1: HSWITCH; returns TRUE when the entry's window was activated
    kRequestWindowList = WM_USER + 3,    // shows the window list (as Ctrl+Esc does); returns TRUE
    kRequestInputPending = WM_USER + 4,  // returns how many events wait or are being routed
};

// pmshell's input window, or 0 when the session has none (no pmshell or an old one).
inline HWND FindInputWindow() {
    char cls[64];
    for (HWND h = WinQueryWindow(HWND_OBJECT, QW_TOP); h; h = WinQueryWindow(h, QW_NEXT))
        if (WinQueryClassName(h, sizeof cls, cls) > 0 && std::strcmp(cls, kInputWindowClass) == 0)
            return h;
    return 0;
}

}  // namespace pm::shell
