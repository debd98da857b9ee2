// Desktop-wide input state: the focus window, the active top-level window, the capture
// window and the window whose drawing is locked (WinLockWindowUpdate). A focus change sends
// WM_FOCUSCHANGE to the window losing and to the window gaining the focus; its default
// processing sends WM_SETSELECTION, WM_ACTIVATE and WM_SETFOCUS. WM_QUERYFOCUSCHAIN walks
// the focus chain: a window, its parent and so on up to the top-level window.
#include "wm/focus.h"

#include "wm/process.h"
#include "wm/thread_state.h"
#include "wm/upcalls.h"
#include "wm/window_table.h"

namespace pm {
namespace {
// The top-level window (child of the desktop) that contains a window, or 0.
uint32_t TopLevelOfLocked(uint32_t i) {
    WindowTable &t = Windows();
    while (i && t.windows[i].parent != kDesktopIndex) i = t.windows[i].parent;
    return i;
}

// Whether window `i` is `root` or lies below it (under the lock).
bool InSubtreeLocked(uint32_t i, uint32_t root) {
    for (; i; i = Windows().windows[i].parent)
        if (i == root) return true;
    return false;
}

// A handle of the table if it still names a window, else 0 (under the lock).
HWND LiveHandle(HWND h) {
    return WindowIndexOf(h) ? h : 0;
}

// Asks a window's focus chain (WM_QUERYFOCUSCHAIN) for a window.
HWND QueryFocusChain(HWND hwnd, USHORT request) {
    return static_cast<HWND>(
        LONGFROMMR(WinSendMsg(hwnd, WM_QUERYFOCUSCHAIN, MPFROMSHORT(request), 0)));
}

// The parent as the next link of the focus chain; none above a top-level window.
HWND DefaultNextInChain(HWND hwnd) {
    SessionLock lock;
    uint32_t i = WindowIndexOf(hwnd);
    if (!i) return 0;
    uint32_t p = Windows().windows[i].parent;
    return p > kObjectIndex ? WindowHandle(Windows(), p) : 0;
}

// The focus chain from `hwnd` upwards: `visit` sees each window until it returns true (the
// window it stopped at is returned) or the chain ends (0); `*last` is the last one seen.
// Each link is asked of the window before it, the first one of the window itself.
template <typename Visit>
HWND WalkFocusChain(HWND hwnd, HWND *last, Visit visit) {
    HWND h = hwnd;
    *last = 0;
    for (uint32_t n = 0; h && n < kMaxWindows; ++n) {
        *last = h;
        if (visit(h)) return h;
        HWND next = QueryFocusChain(h, QFC_NEXTINCHAIN);
        h = WindowIndexOf(next) ? next : 0;
    }
    return 0;
}

// Whether a focus change to `newFocus` changes nothing: the focus stays where it is, and
// taking the focus from nowhere leaves no active window behind.
bool Unchanged(HWND oldFocus, HWND newFocus, HWND oldActive) {
    return oldFocus == newFocus && (newFocus || !oldActive);
}

bool IsTopLevel(HWND hwnd) {
    SessionLock lock;
    uint32_t i = WindowIndexOf(hwnd);
    return i && Windows().windows[i].parent == kDesktopIndex;
}

// The top-level window that a window's focus makes active, as its focus chain answers
// (WM_QUERYFOCUSCHAIN QFC_ACTIVE); a procedure that gives no top-level window is taken to
// mean the one that contains the window. 0 for windows that are not on the desktop.
HWND ActiveFrameOf(HWND hwnd) {
    HWND frame = QueryFocusChain(hwnd, QFC_ACTIVE);
    if (frame && IsTopLevel(frame)) return frame;
    SessionLock lock;
    uint32_t i = WindowIndexOf(hwnd);
    return i ? WindowHandle(Windows(), TopLevelOfLocked(i)) : 0;
}

// The top-level window that takes the activation when `gone` goes: the first visible and
// enabled one below it in z-order, else above it (under the lock); 0 when there is none.
uint32_t NextTopLevelLocked(uint32_t gone) {
    WindowTable &t = Windows();
    auto eligible = [&](uint32_t c) {
        const Window &w = t.windows[c];
        return c != gone && w.state == kWindowLive && (w.style & WS_VISIBLE) &&
               !(w.style & WS_DISABLED);
    };
    for (uint32_t c = t.windows[gone].next; c; c = t.windows[c].next)
        if (eligible(c)) return c;
    for (uint32_t c = t.windows[kDesktopIndex].firstChild; c && c != gone; c = t.windows[c].next)
        if (eligible(c)) return c;
    return 0;
}
}  // namespace

MRESULT DefFocusChange(HWND hwnd, MPARAM mp1, MPARAM mp2) {
    HWND other = HWNDFROMMP(mp1);
    bool gaining = SHORT1FROMMP(mp2) != 0;
    USHORT fl = SHORT2FROMMP(mp2);
    HWND frame = ActiveFrameOf(hwnd);
    HWND active, previous;
    {
        SessionLock lock;
        WindowTable &t = Windows();
        active = LiveHandle(t.active);
        previous = LiveHandle(t.previousActive);
    }
    if (!gaining) {
        bool deactivated = frame && frame == previous && frame != active;
        if (!(fl & FC_NOLOSESELECTION)) WinSendMsg(hwnd, WM_SETSELECTION, MPFROMSHORT(FALSE), 0);
        if (deactivated && !(fl & FC_NOLOSEACTIVE))
            WinSendMsg(frame, WM_ACTIVATE, MPFROMSHORT(FALSE), MPFROMHWND(frame));
        if (!(fl & FC_NOLOSEFOCUS))
            WinSendMsg(hwnd, WM_SETFOCUS, MPFROMHWND(other), MPFROMSHORT(FALSE));
    } else {
        bool activated = frame && frame == active && frame != previous;
        if (activated && !(fl & FC_NOSETACTIVE))
            WinSendMsg(frame, WM_ACTIVATE, MPFROMSHORT(TRUE), MPFROMHWND(frame));
        if (!(fl & FC_NOSETSELECTION)) WinSendMsg(hwnd, WM_SETSELECTION, MPFROMSHORT(TRUE), 0);
        if (!(fl & FC_NOSETFOCUS))
            WinSendMsg(hwnd, WM_SETFOCUS, MPFROMHWND(other), MPFROMSHORT(TRUE));
    }
    return 0;
}

MRESULT DefQueryFocusChain(HWND hwnd, MPARAM mp1, MPARAM mp2) {
    HWND last = 0;
    switch (SHORT1FROMMP(mp1)) {
        case QFC_NEXTINCHAIN:
            return MRFROMLONG(DefaultNextInChain(hwnd));
        case QFC_ACTIVE:
        case QFC_SELECTACTIVE:
            // The end of the chain, when it is a top-level window.
            WalkFocusChain(hwnd, &last, [](HWND) { return false; });
            return MRFROMLONG(last && IsTopLevel(last) ? last : 0);
        case QFC_FRAME:
            return MRFROMLONG(WalkFocusChain(hwnd, &last, [](HWND h) {
                SessionLock lock;
                uint32_t i = WindowIndexOf(h);
                return i && (Windows().classes[Windows().windows[i].cls].style & CS_FRAME);
            }));
        case QFC_PARTOFCHAIN: {
            HWND sought = HWNDFROMMP(mp2);
            bool part = sought && WalkFocusChain(hwnd, &last, [&](HWND h) { return h == sought; });
            return MRFROMSHORT(part ? TRUE : FALSE);
        }
        default:
            return 0;
    }
}

void GiveUpFocusBeforeDestroy(uint32_t index) {
    HWND focusTo = 0, activate = 0;
    {
        SessionLock lock;
        WindowTable &t = Windows();
        uint32_t focus = WindowIndexOf(t.focus), active = WindowIndexOf(t.active);
        bool focusInside = focus && InSubtreeLocked(focus, index);
        bool activeInside = active && InSubtreeLocked(active, index);
        if (!focusInside && !activeInside) return;
        if (activeInside) {
            activate = WindowHandle(t, NextTopLevelLocked(active));
        } else {
            uint32_t parent = t.windows[index].parent;
            focusTo = parent > kObjectIndex ? WindowHandle(t, parent) : 0;
        }
    }
    if (activate)
        WinSetActiveWindow(HWND_DESKTOP, activate);
    else
        WinFocusChange(HWND_DESKTOP, focusTo, 0);
}

void PassActivationAfterHide(uint32_t index) {
    HWND activate;
    {
        SessionLock lock;
        WindowTable &t = Windows();
        if (WindowIndexOf(t.active) != index) return;
        activate = WindowHandle(t, NextTopLevelLocked(index));
    }
    if (activate) WinSetActiveWindow(HWND_DESKTOP, activate);
}

}  // namespace pm

using namespace pm;

PM_EXTERN_C PMAPI BOOL APIENTRY WinSetCapture(HWND, HWND hwnd) {
    if (!InSession()) return FALSE;
    SessionLock lock;
    WindowTable &t = Windows();
    if (!hwnd) {
        t.capture = 0;
        return TRUE;
    }
    uint32_t i = CheckedWindowIndex(hwnd);
    if (!i) return FALSE;
    if (t.capture && WindowIndexOf(t.capture) && t.capture != WindowHandle(t, i)) {
        // Another window holds the capture: only its own thread may take it away.
        uint32_t c = WindowIndexOf(t.capture);
        if (!IsOwnWindow(c)) return FALSE;
    }
    t.capture = WindowHandle(t, i);
    return TRUE;
}

PM_EXTERN_C PMAPI HWND APIENTRY WinQueryCapture(HWND) {
    if (!InSession()) return 0;
    SessionLock lock;
    WindowTable &t = Windows();
    return WindowIndexOf(t.capture) ? t.capture : 0;
}

PM_EXTERN_C PMAPI BOOL APIENTRY WinFocusChange(HWND, HWND hwndSetFocus, ULONG flFocusChange) {
    if (!InSession()) return FALSE;
    HWND newFocus = 0;
    {
        SessionLock lock;
        WindowTable &t = Windows();
        if (hwndSetFocus) {
            uint32_t i = WindowIndexOf(hwndSetFocus);
            if (!i) {
                SetError(PMERR_INVALID_HWND);
                return FALSE;
            }
            if (i != kDesktopIndex) newFocus = WindowHandle(t, i);  // the desktop: no focus
        }
        if (Unchanged(LiveHandle(t.focus), newFocus, LiveHandle(t.active))) return TRUE;
    }
    // Asked before anything changes: the window that the new focus makes active.
    HWND newActive = newFocus ? ActiveFrameOf(newFocus) : 0;
    HWND oldFocus, oldActive;
    {
        SessionLock lock;
        WindowTable &t = Windows();
        if (newFocus && !WindowIndexOf(newFocus)) {
            SetError(PMERR_INVALID_HWND);  // destroyed meanwhile
            return FALSE;
        }
        oldFocus = LiveHandle(t.focus);
        oldActive = LiveHandle(t.active);
        if (Unchanged(oldFocus, newFocus, oldActive)) return TRUE;
        newActive = LiveHandle(newActive);
        t.focus = newFocus;
        t.previousActive = oldActive;
        t.active = newActive;
        if (newActive && newFocus) t.windows[WindowIndexOf(newActive)].lastFocus = newFocus;
    }
    USHORT fl = static_cast<USHORT>(flFocusChange);
    if (oldFocus)
        WinSendMsg(oldFocus, WM_FOCUSCHANGE, MPFROMHWND(newFocus), MPFROM2SHORT(FALSE, fl));
    else if (oldActive && oldActive != newActive && !(fl & FC_NOLOSEACTIVE))
        // An active window without a focus window loses its activation all the same.
        WinSendMsg(oldActive, WM_ACTIVATE, MPFROMSHORT(FALSE), MPFROMHWND(oldActive));
    if (newFocus)
        WinSendMsg(newFocus, WM_FOCUSCHANGE, MPFROMHWND(oldFocus), MPFROM2SHORT(TRUE, fl));
    return TRUE;
}

PM_EXTERN_C PMAPI BOOL APIENTRY WinSetFocus(HWND hwndDesktop, HWND hwndSetFocus) {
    return WinFocusChange(hwndDesktop, hwndSetFocus, 0);
}

PM_EXTERN_C PMAPI HWND APIENTRY WinQueryFocus(HWND) {
    if (!InSession()) return 0;
    SessionLock lock;
    WindowTable &t = Windows();
    return WindowIndexOf(t.focus) ? t.focus : 0;
}

PM_EXTERN_C PMAPI BOOL APIENTRY WinSetActiveWindow(HWND, HWND hwnd) {
    if (!InSession()) return FALSE;
    HWND target;
    {
        SessionLock lock;
        WindowTable &t = Windows();
        uint32_t i = CheckedWindowIndex(hwnd);
        if (!i) return FALSE;
        // Activation moves the focus into the window unless it is already inside it: back to
        // the window inside that had it last, else to the window itself.
        uint32_t focus = WindowIndexOf(t.focus);
        if (focus && InSubtreeLocked(focus, i)) return TRUE;
        target = WindowHandle(t, i);
        uint32_t last = WindowIndexOf(t.windows[i].lastFocus);
        if (last && t.windows[last].state == kWindowLive && InSubtreeLocked(last, i))
            target = t.windows[i].lastFocus;
    }
    return WinFocusChange(HWND_DESKTOP, target, 0);
}

PM_EXTERN_C PMAPI HWND APIENTRY WinQueryActiveWindow(HWND) {
    if (!InSession()) return 0;
    SessionLock lock;
    WindowTable &t = Windows();
    return WindowIndexOf(t.active) ? t.active : 0;
}

PM_EXTERN_C PMAPI BOOL APIENTRY WinLockWindowUpdate(HWND, HWND hwndLockUpdate) {
    if (!InSession()) return FALSE;
    uint32_t old = 0;
    RECTL rect{};
    {
        SessionLock lock;
        WindowTable &t = Windows();
        uint32_t i = 0;
        if (hwndLockUpdate) {
            i = WindowIndexOf(hwndLockUpdate);
            if (!i) {
                SetError(PMERR_INVALID_HWND);
                return FALSE;
            }
        }
        old = WindowIndexOf(t.lockUpdate);
        if (old) rect = WindowScreenRect(old);
        t.lockUpdate = WindowHandle(t, i);
    }
    // Unlocking makes the window's area due for drawing again.
    if (old && !hwndLockUpdate)
        if (GeometryChangeFn fn = GeometryChangeHandler()) fn(old, rect, true);
    return TRUE;
}
