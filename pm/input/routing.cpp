// Input routing: mouse events to the capture window or the deepest visible window under
// the pointer (nothing when it or a window it lies in is disabled), with the point in window
// coordinates as two signed 16-bit values; double clicks by time and distance; a press
// activates and raises its top-level window first; keys to the focus window (else the
// active window) as WM_CHAR; Ctrl+Esc to the window list.
#include "input/routing.h"

#include <atomic>
#include <cstdlib>

#define INCL_WIN
#define INCL_GPI
#include <os2.h>

#include "core/process_info.h"
#include "gpi/screen.h"
#include "input/input_state.h"

namespace pm {

namespace {

std::atomic<WindowListFn> g_windowList{nullptr};
bool g_swallowEscUp = false;  // the release of the Esc that opened the window list
uint32_t g_loneKey = 0;       // the key pressed last while no other went down or up since

USHORT KeyFlags() {
    USHORT fs = 0;
    if (WinGetKeyState(HWND_DESKTOP, VK_SHIFT) & 0x8000) fs |= KC_SHIFT;
    if (WinGetKeyState(HWND_DESKTOP, VK_CTRL) & 0x8000) fs |= KC_CTRL;
    if ((WinGetKeyState(HWND_DESKTOP, VK_ALT) & 0x8000) ||
        (WinGetKeyState(HWND_DESKTOP, VK_ALTGRAF) & 0x8000))
        fs |= KC_ALT;
    return fs;
}

// The top-level window (a child of the desktop) that holds `hwnd`, or 0.
HWND FrameOf(HWND hwnd) {
    HWND desktop = WinQueryDesktopWindow(0, 0);
    for (int depth = 0; hwnd && depth < 64; ++depth) {
        HWND parent = WinQueryWindow(hwnd, QW_PARENT);
        if (parent == desktop) return hwnd;
        hwnd = parent;
    }
    return 0;
}

// The window mouse input goes to: the capture window, else the deepest visible window
// under the point; 0 when that window or one it lies in is disabled.
HWND MouseTarget(POINTL pt) {
    if (HWND capture = WinQueryCapture(HWND_DESKTOP))
        return WinIsWindowEnabled(capture) ? capture : 0;
    HWND hwnd = WinWindowFromPoint(HWND_DESKTOP, &pt, TRUE);
    HWND desktop = WinQueryDesktopWindow(0, 0);
    for (HWND h = hwnd; h && h != desktop; h = WinQueryWindow(h, QW_PARENT))
        if (!WinIsWindowEnabled(h)) return 0;
    return hwnd;
}

// Whether a visible sibling lies above the top-level window `frame`.
bool CoveredFromAbove(HWND frame) {
    for (HWND h = WinQueryWindow(frame, QW_PREV); h; h = WinQueryWindow(h, QW_PREV))
        if (WinIsWindowVisible(h)) return true;
    return false;
}

ULONG ButtonMsg(int button, int what) {  // what: 0 down, 1 up, 2 double click
    static const ULONG msgs[3][3] = {{WM_BUTTON1DOWN, WM_BUTTON1UP, WM_BUTTON1DBLCLK},
                                     {WM_BUTTON2DOWN, WM_BUTTON2UP, WM_BUTTON2DBLCLK},
                                     {WM_BUTTON3DOWN, WM_BUTTON3UP, WM_BUTTON3DBLCLK}};
    return msgs[button - 1][what];
}

// Whether a button press at time `ms` is the second of a double click (and remembers it
// otherwise).
bool IsDoubleClick(HWND hwnd, int button, POINTL pt, uint64_t ms) {
    if (!SessionHead()) return false;
    LONG limit = WinQuerySysValue(HWND_DESKTOP, SV_DBLCLKTIME);
    LONG cx = WinQuerySysValue(HWND_DESKTOP, SV_CXDBLCLK),
         cy = WinQuerySysValue(HWND_DESKTOP, SV_CYDBLCLK);
    SessionLock lock;
    InputState &s = Input();
    bool dbl = s.lastDownButton == uint32_t(button) && s.lastDownHwnd == hwnd &&
               ms >= s.lastDownMs && ms - s.lastDownMs <= uint64_t(limit) &&
               std::abs(pt.x - s.lastDownX) <= cx && std::abs(pt.y - s.lastDownY) <= cy;
    // A double click ends the pair: a third press starts a new one.
    s.lastDownButton = dbl ? 0 : static_cast<uint32_t>(button);
    s.lastDownHwnd = hwnd;
    s.lastDownX = pt.x;
    s.lastDownY = pt.y;
    s.lastDownMs = ms;
    return dbl;
}

HWND RouteMouse(const InputEvent &e) {
    bool press = e.kind == InputKind::ButtonDown, release = e.kind == InputKind::ButtonUp;
    if ((press || release) && (e.button < 1 || e.button > 3)) return 0;
    ScreenSetPointerPos(e.x, e.y);  // clamped to the screen; the ptl of the messages below
    POINTL pt{};
    WinQueryPointerPos(HWND_DESKTOP, &pt);
    if (press || release) SetKeyState(static_cast<uint8_t>(VK_BUTTON1 + e.button - 1), press);
    HWND target = MouseTarget(pt);
    if (!target) return 0;
    ULONG msg = WM_MOUSEMOVE;
    if (press) {
        // A press in another top-level window, or one covered, activates it and brings it
        // to the top first (not while a window holds the capture).
        HWND frame = WinQueryCapture(HWND_DESKTOP) ? 0 : FrameOf(target);
        if (frame && (WinQueryActiveWindow(HWND_DESKTOP) != frame || CoveredFromAbove(frame))) {
            WinSetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_ZORDER | SWP_ACTIVATE);
            target = MouseTarget(pt);  // activation may change what lies under the pointer
            if (!target) return 0;
        }
        uint64_t ms = e.time ? e.time : MonotonicMs();
        msg = ButtonMsg(e.button, IsDoubleClick(target, e.button, pt, ms) ? 2 : 0);
    } else if (release) {
        msg = ButtonMsg(e.button, 1);
    }
    POINTL local = pt;
    WinMapWindowPoints(HWND_DESKTOP, target, &local, 1);
    MPARAM mp1 = MPFROM2SHORT(static_cast<SHORT>(local.x), static_cast<SHORT>(local.y));
    MPARAM mp2 = MPFROM2SHORT(0, KeyFlags());  // hit-test result HT_NORMAL, key flags
    return WinPostMsg(target, msg, mp1, mp2) ? target : 0;
}

HWND RouteKey(const InputEvent &e) {
    bool up = (e.flags & KC_KEYUP) != 0;
    if (e.vk) SetKeyState(static_cast<uint8_t>(e.vk), !up);
    USHORT flags = static_cast<USHORT>(e.flags | KeyFlags());
    // KC_LONEKEY: released with no other key pressed or released while it was down.
    uint32_t key = e.vk ? e.vk : 0x100u | e.scancode | (uint32_t(e.ch) << 16);
    if (!up && !(e.flags & KC_PREVDOWN)) {
        g_loneKey = key;
    } else if (up) {
        if (g_loneKey == key) flags |= KC_LONEKEY;
        g_loneKey = 0;
    }
    if (e.vk == VK_ESC && (flags & KC_CTRL) && !(flags & KC_ALT)) {
        WindowListFn fn = g_windowList.load();
        if (fn && !up) {
            g_swallowEscUp = true;
            return fn();
        }
        if (up && g_swallowEscUp) {
            g_swallowEscUp = false;
            return 0;
        }
    }
    HWND target = WinQueryFocus(HWND_DESKTOP);
    if (!target) target = WinQueryActiveWindow(HWND_DESKTOP);
    if (!target || !WinIsWindowEnabled(target)) return 0;
    MPARAM mp1 = MPFROMSH2CH(flags, 1, e.scancode);
    MPARAM mp2 = MPFROM2SHORT(e.ch, e.vk);
    return WinPostMsg(target, WM_CHAR, mp1, mp2) ? target : 0;
}

}  // namespace

void SetWindowListHandler(WindowListFn fn) {
    g_windowList.store(fn);
}

HWND RouteInput(const InputEvent &event) {
    switch (event.kind) {
        case InputKind::MouseMove:
        case InputKind::ButtonDown:
        case InputKind::ButtonUp:
            return RouteMouse(event);
        case InputKind::Key:
            return RouteKey(event);
        case InputKind::None:
        case InputKind::Quit:
            return 0;
    }
    return 0;
}

}  // namespace pm
