// WinDefWindowProc: the default processing of window messages: window text kept in the
// window table, WM_CLOSE ending the loop, WM_WINDOWPOSCHANGED turning into WM_SIZE and
// WM_MOVE, WM_CALCVALIDRECTS keeping the old contents at the lower left, the focus
// messages (wm/focus.h), keys and their accelerator translation passed up to the parent;
// the layers above handle what they own (upcalls.h).
#include <cstring>

#include "wm/focus.h"
#include "wm/upcalls.h"
#include "wm/window_table.h"

using namespace pm;

namespace {
MRESULT QueryWindowParams(HWND hwnd, WNDPARAMS *wp) {
    if (!wp) return 0;
    SessionLock lock;
    uint32_t i = WindowIndexOf(hwnd);
    if (!i) return 0;
    const Window &w = Windows().windows[i];
    if (wp->fsStatus & WPM_TEXT) {
        if (wp->pszText && wp->cchText) {
            uint32_t n = w.textLen < wp->cchText - 1 ? w.textLen : wp->cchText - 1;
            std::memcpy(wp->pszText, w.text, n);
            wp->pszText[n] = '\0';
            wp->cchText = n;
        } else {
            wp->cchText = 0;
        }
    } else if (wp->fsStatus & WPM_CCHTEXT) {
        wp->cchText = w.textLen;
    }
    if (wp->fsStatus & WPM_CBPRESPARAMS) wp->cbPresParams = 0;
    if (wp->fsStatus & WPM_CBCTLDATA) wp->cbCtlData = 0;
    return MRFROMSHORT(TRUE);
}

ULONG ClassStyleOf(HWND hwnd) {
    SessionLock lock;
    uint32_t i = WindowIndexOf(hwnd);
    return i ? Windows().classes[Windows().windows[i].cls].style : 0;
}

// The old contents stay where the window's origin keeps them, unless the class asks for a
// window redrawn whenever its size changes.
MRESULT CalcValidRects(HWND hwnd, const RECTL *rects) {
    if (rects && (ClassStyleOf(hwnd) & CS_SIZEREDRAW) &&
        (rects[0].xRight - rects[0].xLeft != rects[1].xRight - rects[1].xLeft ||
         rects[0].yTop - rects[0].yBottom != rects[1].yTop - rects[1].yBottom))
        return MRFROMSHORT(CVR_REDRAW);
    return MRFROMSHORT(CVR_ALIGNLEFT | CVR_ALIGNBOTTOM);
}

MRESULT SetWindowParams(HWND hwnd, const WNDPARAMS *wp) {
    if (!wp) return 0;
    if (!(wp->fsStatus & WPM_TEXT)) return MRFROMSHORT(TRUE);
    SessionLock lock;
    uint32_t i = WindowIndexOf(hwnd);
    if (!i) return 0;
    size_t n = wp->pszText ? strnlen(wp->pszText, wp->cchText) : 0;
    SetWindowTextLocked(i, wp->pszText, n);
    return MRFROMSHORT(TRUE);
}
}  // namespace

PM_EXTERN_C PMAPI MRESULT APIENTRY WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_CLOSE:
            WinPostMsg(hwnd, WM_QUIT, 0, 0);
            return 0;
        case WM_QUERYWINDOWPARAMS:
            return QueryWindowParams(hwnd, static_cast<WNDPARAMS *>(mp1));
        case WM_SETWINDOWPARAMS:
            return SetWindowParams(hwnd, static_cast<const WNDPARAMS *>(mp1));
        case WM_FOCUSCHANGE:
            return DefFocusChange(hwnd, mp1, mp2);
        case WM_QUERYFOCUSCHAIN:
            return DefQueryFocusChain(hwnd, mp1, mp2);
        case WM_CALCVALIDRECTS:
            return CalcValidRects(hwnd, static_cast<const RECTL *>(mp1));
        case WM_WINDOWPOSCHANGED: {
            auto *aswp = static_cast<const SWP *>(mp1);
            if (!aswp) return 0;
            if ((aswp[0].fl & SWP_SIZE) && (aswp[0].cx != aswp[1].cx || aswp[0].cy != aswp[1].cy))
                WinSendMsg(hwnd, WM_SIZE, MPFROM2SHORT(aswp[1].cx, aswp[1].cy),
                           MPFROM2SHORT(aswp[0].cx, aswp[0].cy));
            if ((aswp[0].fl & SWP_MOVE) && (ClassStyleOf(hwnd) & CS_MOVENOTIFY))
                WinSendMsg(hwnd, WM_MOVE, 0, 0);
            return 0;
        }
        case WM_CHAR:
        case WM_TRANSLATEACCEL:
        case WM_HELP: {
            // Unhandled keys, accelerator translations and help requests travel up to the
            // parent; the desktop translates none. A help request that reaches a top-level
            // window goes to the layers above (the help manager).
            HWND parent = WinQueryWindow(hwnd, QW_PARENT);
            if (parent && parent != WinQueryDesktopWindow(0, 0) &&
                parent != WinQueryObjectWindow(0))
                return WinSendMsg(parent, msg, mp1, mp2);
            MRESULT result = 0;
            if (msg == WM_HELP) RunDefaultProcessing(hwnd, msg, mp1, mp2, &result);
            return result;
        }
        default: {
            MRESULT result = 0;
            RunDefaultProcessing(hwnd, msg, mp1, mp2, &result);
            return result;
        }
    }
}
