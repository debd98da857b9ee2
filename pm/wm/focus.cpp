// Desktop-wide input state: the focus window, the active top-level window, the capture
// window and the window whose drawing is locked (WinLockWindowUpdate).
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
}  // namespace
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

PM_EXTERN_C PMAPI BOOL APIENTRY WinSetFocus(HWND, HWND hwndSetFocus) {
    if (!InSession()) return FALSE;
    HWND oldFocus, newFocus, oldActive = 0, newActive = 0;
    {
        SessionLock lock;
        WindowTable &t = Windows();
        uint32_t i = 0;
        if (hwndSetFocus && hwndSetFocus != HWND_DESKTOP) {
            i = WindowIndexOf(hwndSetFocus);
            if (!i) {
                SetError(PMERR_INVALID_HWND);
                return FALSE;
            }
        }
        oldFocus = WindowIndexOf(t.focus) ? t.focus : 0;
        newFocus = WindowHandle(t, i);
        if (oldFocus == newFocus) return TRUE;
        t.focus = newFocus;
        uint32_t top = TopLevelOfLocked(i);
        HWND topHandle = WindowHandle(t, top);
        HWND curActive = WindowIndexOf(t.active) ? t.active : 0;
        if (topHandle != curActive) {
            oldActive = curActive;
            newActive = topHandle;
            t.active = topHandle;
        }
    }
    if (oldFocus) WinSendMsg(oldFocus, WM_SETFOCUS, MPFROMHWND(newFocus), MPFROMSHORT(FALSE));
    if (oldActive) WinSendMsg(oldActive, WM_ACTIVATE, MPFROMSHORT(FALSE), MPFROMHWND(oldActive));
    if (newActive) WinSendMsg(newActive, WM_ACTIVATE, MPFROMSHORT(TRUE), MPFROMHWND(newActive));
    if (newFocus) WinSendMsg(newFocus, WM_SETFOCUS, MPFROMHWND(oldFocus), MPFROMSHORT(TRUE));
    return TRUE;
}

PM_EXTERN_C PMAPI HWND APIENTRY WinQueryFocus(HWND) {
    if (!InSession()) return 0;
    SessionLock lock;
    WindowTable &t = Windows();
    return WindowIndexOf(t.focus) ? t.focus : 0;
}

PM_EXTERN_C PMAPI BOOL APIENTRY WinSetActiveWindow(HWND, HWND hwnd) {
    if (!WindowIndexOf(hwnd)) {
        SetError(PMERR_INVALID_HWND);
        return FALSE;
    }
    HWND focus = WinQueryFocus(HWND_DESKTOP);
    // Activation moves the focus into the window unless it is already inside it.
    if (focus && WinIsChild(focus, hwnd)) return TRUE;
    return WinSetFocus(HWND_DESKTOP, hwnd);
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
