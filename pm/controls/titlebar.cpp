// The title bar (WC_TITLEBAR, "#9"): the frame's title on the active or inactive colour
// (TBM_SETHILITE, TBM_QUERYHILITE); a press on it moves the frame (WM_TRACKFRAME TF_MOVE to
// the frame), a double click maximises or restores it.
#include "controls/frame_internal.h"

namespace pm::frame {

namespace {

constexpr LONG kQwlHilite = 0;

HWND FrameOfTitle(HWND hwnd) {
    HWND owner = WinQueryWindow(hwnd, QW_OWNER);
    return owner ? owner : WinQueryWindow(hwnd, QW_PARENT);
}

void PaintTitle(HWND hwnd) {
    RECTL upd;
    HPS hps = WinBeginPaint(hwnd, 0, &upd);
    if (!hps) return;
    RECTL r;
    WinQueryWindowRect(hwnd, &r);
    bool hilite = WinQueryWindowULong(hwnd, kQwlHilite) != 0;
    char text[512];
    LONG n = WinQueryWindowText(hwnd, sizeof text, text);
    WinFillRect(hps, &r, hilite ? SYSCLR_ACTIVETITLE : SYSCLR_INACTIVETITLE);
    RECTL t{r.xLeft + 2, r.yBottom, r.xRight - 2, r.yTop};
    WinDrawText(hps, n, text, &t, hilite ? SYSCLR_ACTIVETITLETEXT : SYSCLR_INACTIVETITLETEXT, 0,
                DT_CENTER | DT_VCENTER);
    WinEndPaint(hps);
}

MRESULT EXPENTRY TitleBarProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_PAINT:
            PaintTitle(hwnd);
            return 0;
        case TBM_SETHILITE: {
            ULONG on = SHORT1FROMMP(mp1) ? 1 : 0;
            if (WinQueryWindowULong(hwnd, kQwlHilite) != on) {
                WinSetWindowULong(hwnd, kQwlHilite, on);
                WinInvalidateRect(hwnd, nullptr, FALSE);
            }
            return MRFROMSHORT(TRUE);
        }
        case TBM_QUERYHILITE:
            return MRFROMSHORT(WinQueryWindowULong(hwnd, kQwlHilite) != 0);
        case WM_SETWINDOWPARAMS: {
            MRESULT r = WinDefWindowProc(hwnd, msg, mp1, mp2);
            WinInvalidateRect(hwnd, nullptr, FALSE);
            return r;
        }
        case WM_BUTTON1DOWN: {
            HWND frame = FrameOfTitle(hwnd);
            if (!IsMaximized(frame)) {
                SetTrackStart(hwnd, mp1);
                WinSendMsg(frame, WM_TRACKFRAME, MPFROMSHORT(TF_MOVE), 0);
            }
            return MRFROMSHORT(TRUE);
        }
        case WM_BUTTON1DBLCLK: {
            HWND frame = FrameOfTitle(hwnd);
            ULONG fcf = WinQueryWindowULong(frame, kQwlCreateFlags);
            if (fcf & FCF_MAXBUTTON)
                WinSendMsg(frame, WM_SYSCOMMAND,
                           MPFROMSHORT(IsMaximized(frame) ? SC_RESTORE : SC_MAXIMIZE),
                           MPFROM2SHORT(CMDSRC_OTHER, TRUE));
            return MRFROMSHORT(TRUE);
        }
        case WM_BUTTON1UP:
        case WM_BUTTON1CLICK:
            return MRFROMSHORT(TRUE);
        default:
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

void RegisterTitleBar(HAB hab) {
    WinRegisterClass(hab, WC_TITLEBAR, TitleBarProc, CS_HITTEST | CS_SIZEREDRAW, 4);
}

}  // namespace pm::frame
