// Input routing: mouse events to the capture window or the deepest enabled window under
// the pointer, with the point in window coordinates as two signed 16-bit values; double
// clicks by time and distance; a click activates and raises its frame; keys to the focus
// window (else the active window) as WM_CHAR.
#include "gpi/input_router.h"

#include <atomic>
#include <cstdlib>

#define INCL_WIN
#define INCL_GPI
#include <os2.h>

#include "core/futex.h"
#include "gpi/screen.h"

namespace pm {

namespace {

std::atomic<WindowListFn> g_windowList{nullptr};

USHORT KeyFlags() {
    USHORT fs = 0;
    if (WinGetKeyState(HWND_DESKTOP, VK_SHIFT) & 0x8000) fs |= KC_SHIFT;
    if (WinGetKeyState(HWND_DESKTOP, VK_CTRL) & 0x8000) fs |= KC_CTRL;
    if (WinGetKeyState(HWND_DESKTOP, VK_ALT) & 0x8000) fs |= KC_ALT;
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

// The window mouse input goes to: the capture window, else the deepest window under the
// point; 0 when that window is disabled.
HWND MouseTarget(POINTL pt) {
    HWND capture = WinQueryCapture(HWND_DESKTOP);
    if (capture) return capture;
    HWND hwnd = WinWindowFromPoint(HWND_DESKTOP, &pt, TRUE);
    if (!hwnd || !WinIsWindowEnabled(hwnd)) return 0;
    return hwnd;
}

ULONG ButtonMsg(int button, int what) {  // what: 0 down, 1 up, 2 double click
    static const ULONG msgs[3][3] = {{WM_BUTTON1DOWN, WM_BUTTON1UP, WM_BUTTON1DBLCLK},
                                     {WM_BUTTON2DOWN, WM_BUTTON2UP, WM_BUTTON2DBLCLK},
                                     {WM_BUTTON3DOWN, WM_BUTTON3UP, WM_BUTTON3DBLCLK}};
    return msgs[button - 1][what];
}

// Whether a button press at time `now` (milliseconds) is the second of a double click (and
// remembers it otherwise).
bool IsDoubleClick(HWND hwnd, int button, POINTL pt, uint64_t now) {
    ScreenState *s = Screen();
    if (!s) return false;
    LONG limit = WinQuerySysValue(HWND_DESKTOP, SV_DBLCLKTIME);
    LONG cx = WinQuerySysValue(HWND_DESKTOP, SV_CXDBLCLK), cy = WinQuerySysValue(HWND_DESKTOP, SV_CYDBLCLK);
    SessionLock lock;
    bool dbl = s->lastDownButton == uint32_t(button) && s->lastDownHwnd == hwnd &&
               now >= s->lastDownMs && now - s->lastDownMs <= uint64_t(limit) && std::abs(pt.x - s->lastDownX) <= cx &&
               std::abs(pt.y - s->lastDownY) <= cy;
    // A double click ends the pair: a third press starts a new one.
    s->lastDownButton = dbl ? 0 : static_cast<uint32_t>(button);
    s->lastDownHwnd = hwnd;
    s->lastDownX = pt.x;
    s->lastDownY = pt.y;
    s->lastDownMs = now;
    return dbl;
}

HWND RouteMouse(const InputEvent &e) {
    ScreenSetPointerPos(e.x, e.y);
    POINTL pt{e.x, e.y};
    HWND target = MouseTarget(pt);
    if (!target) return 0;
    ULONG msg = WM_MOUSEMOVE;
    if (e.kind != InputKind::MouseMove) {
        if (e.button < 1 || e.button > 3) return 0;
        if (e.kind == InputKind::ButtonDown) {
            // A click on another frame activates it and brings it to the top first.
            HWND frame = WinQueryCapture(HWND_DESKTOP) ? 0 : FrameOf(target);
            if (frame && WinQueryActiveWindow(HWND_DESKTOP) != frame) {
                WinSetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_ZORDER);
                WinSetActiveWindow(HWND_DESKTOP, frame);
            }
            // The event's own time when it has one (the display's clock, or an injected
            // double click), else now.
            uint64_t now = e.time ? e.time : MonotonicNs() / 1000000;
            msg = ButtonMsg(e.button, IsDoubleClick(target, e.button, pt, now) ? 2 : 0);
        } else {
            msg = ButtonMsg(e.button, 1);
        }
    }
    POINTL local = pt;
    WinMapWindowPoints(HWND_DESKTOP, target, &local, 1);
    MPARAM mp1 = MPFROM2SHORT(static_cast<SHORT>(local.x), static_cast<SHORT>(local.y));
    MPARAM mp2 = MPFROM2SHORT(0, KeyFlags());  // hit-test result HT_NORMAL, key flags
    return WinPostMsg(target, msg, mp1, mp2) ? target : 0;
}

HWND RouteKey(const InputEvent &e) {
    bool up = (e.flags & KC_KEYUP) != 0;
    if (e.vk) ScreenSetKeyState(static_cast<uint8_t>(e.vk), !up);
    if (e.vk == VK_ESC && (e.flags & KC_CTRL) && !up) {
        if (WindowListFn fn = g_windowList.load()) {
            fn();
            return 0;
        }
        // The desktop's display shows the window list, whichever process has the key.
        ScreenState *s = Screen();
        if (s && __atomic_load_n(&s->displayRunning, __ATOMIC_ACQUIRE)) {
            __atomic_add_fetch(&s->windowListSeq, 1, __ATOMIC_RELEASE);
            return 0;
        }
    }
    HWND target = WinQueryFocus(HWND_DESKTOP);
    if (!target) target = WinQueryActiveWindow(HWND_DESKTOP);
    if (!target) return 0;
    MPARAM mp1 = MPFROMSH2CH(e.flags, 1, e.scancode);
    MPARAM mp2 = MPFROM2SHORT(e.ch, e.vk);
    return WinPostMsg(target, WM_CHAR, mp1, mp2) ? target : 0;
}

}  // namespace

void SetWindowListHandler(WindowListFn fn) { g_windowList.store(fn); }

HWND RouteInput(const InputEvent &event) {
    switch (event.kind) {
    case InputKind::MouseMove:
    case InputKind::ButtonDown:
    case InputKind::ButtonUp: return RouteMouse(event);
    case InputKind::Key: return RouteKey(event);
    case InputKind::Quit: return 0;
    }
    return 0;
}

}  // namespace pm
