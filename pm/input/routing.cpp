// Input routing: mouse events to the capture window or the window the hit test finds under
// the pointer (input/hit_test.h), with the point in window coordinates as two signed 16-bit
// values and the hit-test answer in mp2; double clicks by time and distance; a press
// activates and raises its top-level window first; clicks, drags and the gestures they mean
// after the button messages (input/button_gestures.h); keys translated by the keyboard
// layout and posted to the focus window (else the active window) as WM_CHAR; Ctrl+Esc to
// the window list.
#include "input/routing.h"

#include <atomic>
#include <cstdlib>

#define INCL_WIN
#define INCL_GPI
#include <os2.h>

#include "core/process_info.h"
#include "gpi/screen.h"
#include "input/button_gestures.h"
#include "input/hit_test.h"
#include "input/input_state.h"
#include "input/keyboard_layout.h"
#include "wm/input_post.h"

namespace pm {

namespace {

std::atomic<WindowListFn> g_windowList{nullptr};
bool g_swallowEscUp = false;  // the release of the Esc that opened the window list
uint32_t g_loneKey = 0;       // the key pressed last while no other went down or up since
uint16_t g_downVk[256];       // per scan code: the virtual key its press set down

bool KeyDown(LONG vk) {
    return (WinGetKeyState(HWND_DESKTOP, vk) & 0x8000) != 0;
}

USHORT KeyFlags() {
    USHORT fs = 0;
    if (KeyDown(VK_SHIFT)) fs |= KC_SHIFT;
    if (KeyDown(VK_CTRL)) fs |= KC_CTRL;
    if (KeyDown(VK_ALT) || KeyDown(VK_ALTGRAF)) fs |= KC_ALT;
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

// Whether a visible sibling lies above the top-level window `frame`.
bool CoveredFromAbove(HWND frame) {
    for (HWND h = WinQueryWindow(frame, QW_PREV); h; h = WinQueryWindow(h, QW_PREV))
        if (WinIsWindowVisible(h)) return true;
    return false;
}

// The window a mouse event goes to and the hit-test answer it carries: the capture window
// (not asked, and nothing while it is disabled), else what the hit test finds.
HitTarget MouseTarget(POINTL pt, HWND capture) {
    if (capture) return WinIsWindowEnabled(capture) ? HitTarget{capture, HT_NORMAL} : HitTarget{};
    return HitTestAt(pt);
}

// Whether the event goes to the target: not when there is none or it answered HT_DISCARD
// or HT_ERROR.
bool Delivers(const HitTarget &t) {
    return t.hwnd && t.hit != HT_DISCARD && t.hit != HT_ERROR;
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
    HWND capture = WinQueryCapture(HWND_DESKTOP);
    HitTarget target = MouseTarget(pt, capture);
    if (press && Delivers(target) && !capture) {
        // A press in another top-level window, or one covered, activates it and brings it
        // to the top first (not while a window holds the capture); then the window under
        // the pointer is found again if the activation changed it.
        HWND frame = FrameOf(target.hwnd);
        if (frame && (WinQueryActiveWindow(HWND_DESKTOP) != frame || CoveredFromAbove(frame))) {
            POINTL probe = pt;
            HWND under = WinWindowFromPoint(HWND_DESKTOP, &probe, TRUE);
            WinSetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_ZORDER | SWP_ACTIVATE);
            probe = pt;
            if (WinWindowFromPoint(HWND_DESKTOP, &probe, TRUE) != under)
                target = MouseTarget(pt, 0);
        }
    }
    if (!Delivers(target)) {
        // HT_ERROR: the press of a button on a window that takes none sounds the alarm.
        if (press && target.hwnd && target.hit == HT_ERROR) WinAlarm(HWND_DESKTOP, WA_ERROR);
        ButtonEventLost(e.button, press, release);
        return 0;
    }
    ULONG msg = WM_MOUSEMOVE;
    bool dbl = false;
    if (press) {
        uint64_t ms = e.time ? e.time : MonotonicMs();
        dbl = IsDoubleClick(target.hwnd, e.button, pt, ms);
        msg = ButtonMsg(e.button, dbl ? 2 : 0);
    } else if (release) {
        msg = ButtonMsg(e.button, 1);
    }
    MouseMessage m;
    m.hwnd = target.hwnd;
    m.screen = pt;
    POINTL local = pt;
    WinMapWindowPoints(HWND_DESKTOP, target.hwnd, &local, 1);
    m.mp1 = MPFROM2SHORT(static_cast<SHORT>(local.x), static_cast<SHORT>(local.y));
    m.keys = KeyFlags();
    m.mp2 = MPFROM2SHORT(target.hit, m.keys);
    if (!PostInput(m.hwnd, msg, m.mp1, m.mp2)) {
        ButtonEventLost(e.button, press, release);
        return 0;
    }
    // What follows the message: clicks, drags and their gestures.
    if (press)
        ButtonPressed(e.button, dbl, msg, m);
    else if (release)
        ButtonReleased(e.button, msg, m);
    else
        PointerMoved(m);
    return m.hwnd;
}

// The modifiers and locks of this moment, from the key state the routing keeps.
KeyModifiers CurrentModifiers() {
    KeyModifiers m;
    m.shift = KeyDown(VK_SHIFT);
    m.ctrl = KeyDown(VK_CTRL);
    m.alt = KeyDown(VK_ALT) || KeyDown(VK_ALTGRAF);
    m.capsLock = (WinGetKeyState(HWND_DESKTOP, VK_CAPSLOCK) & 1) != 0;
    m.numLock = (WinGetKeyState(HWND_DESKTOP, VK_NUMLOCK) & 1) != 0;
    return m;
}

HWND RouteKey(const InputEvent &in) {
    InputEvent e = in;
    bool up = (e.flags & KC_KEYUP) != 0;
    // A key given by its scan code alone gets its character, virtual key and flags from the
    // layout, in the shift and lock state of this moment; the key state it sets down is the
    // one its release sets up again, whatever the locks did meanwhile. A scan code the
    // layout does not know is reported as just that.
    uint16_t stateVk = e.vk;
    KeyStroke stroke;
    if (!e.vk && !e.ch && e.scancode) {
        if (StrokeOfKey(e.scancode, CurrentModifiers(), stroke)) {
            e.flags = static_cast<uint16_t>(e.flags | stroke.flags);
            e.ch = stroke.ch;
            e.vk = stroke.vk;
            stateVk = up && g_downVk[e.scancode] ? g_downVk[e.scancode] : e.vk;
            g_downVk[e.scancode] = up ? 0 : e.vk;
        } else {
            e.flags = static_cast<uint16_t>(e.flags | KC_SCANCODE);
        }
    }
    if (stateVk) SetKeyState(static_cast<uint8_t>(stateVk), !up);
    USHORT flags = static_cast<USHORT>(e.flags | KeyFlags());
    // KC_LONEKEY: released with no other key pressed or released while it was down.
    uint32_t key = e.scancode ? e.scancode : 0x100u | e.vk | (uint32_t(e.ch) << 16);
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
    return PostInput(target, WM_CHAR, mp1, mp2) ? target : 0;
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
