// Minimise, maximise and restore: the position each state takes (a minimised frame is an icon
// in a row along the bottom of its parent; a maximised one fills its parent with its border
// outside), the restore position kept in the QWS_ words of the frame, WM_MINMAXFRAME, and the
// frame controls hidden while the frame is an icon.
#include "controls/frame_internal.h"

namespace pm::frame {

namespace {

ULONG State(HWND frame) {
    return WinQueryWindowULong(frame, kQwlState);
}
void SetState(HWND frame, ULONG bits, bool on) {
    ULONG s = State(frame);
    WinSetWindowULong(frame, kQwlState, on ? s | bits : s & ~bits);
}

void SaveRestore(HWND frame, const SWP &cur) {
    WinSetWindowUShort(frame, QWS_XRESTORE, static_cast<USHORT>(cur.x));
    WinSetWindowUShort(frame, QWS_YRESTORE, static_cast<USHORT>(cur.y));
    WinSetWindowUShort(frame, QWS_CXRESTORE, static_cast<USHORT>(cur.cx));
    WinSetWindowUShort(frame, QWS_CYRESTORE, static_cast<USHORT>(cur.cy));
    SetState(frame, kStateHaveRestore, true);
}

void SaveMinimize(HWND frame, const SWP &cur) {
    WinSetWindowUShort(frame, QWS_XMINIMIZE, static_cast<USHORT>(cur.x));
    WinSetWindowUShort(frame, QWS_YMINIMIZE, static_cast<USHORT>(cur.y));
}

void SetRect(PSWP pswp, LONG x, LONG y, LONG cx, LONG cy) {
    pswp->x = x;
    pswp->y = y;
    pswp->cx = cx;
    pswp->cy = cy;
    pswp->fl |= SWP_MOVE | SWP_SIZE;
}

void MaximizedRect(HWND frame, PSWP pswp) {
    RECTL p;
    WinQueryWindowRect(WinQueryWindow(frame, QW_PARENT), &p);
    SIZEL b = NormalBorderSize(frame);
    SetRect(pswp, -b.cx, -b.cy, p.xRight + 2 * b.cx, p.yTop + 2 * b.cy);
}

// Where the icon of a minimised frame goes: where it was last, else the first place in the
// row along the bottom that no other icon takes.
POINTL IconPlace(HWND frame) {
    USHORT xm = WinQueryWindowUShort(frame, QWS_XMINIMIZE),
           ym = WinQueryWindowUShort(frame, QWS_YMINIMIZE);
    if (xm != 0xffff || ym != 0xffff) return POINTL{static_cast<SHORT>(xm), static_cast<SHORT>(ym)};
    const LONG step = kMinimizedSide + 8;
    HWND parent = WinQueryWindow(frame, QW_PARENT);
    for (LONG slot = 0;; ++slot) {
        LONG x = 8 + slot * step;
        bool taken = false;
        HENUM e = WinBeginEnumWindows(parent);
        for (HWND h; !taken && (h = WinGetNextWindow(e)) != 0;) {
            SWP s;
            if (h == frame || !WinQueryWindowPos(h, &s) || !(s.fl & SWP_MINIMIZE)) continue;
            taken = s.y < 8 + step && s.x > x - step && s.x < x + step;
        }
        WinEndEnumWindows(e);
        if (!taken || slot > 256) return POINTL{x, 8};
    }
}

void RestoreRect(HWND frame, PSWP pswp) {
    if (!(State(frame) & kStateHaveRestore)) return;
    SetRect(pswp, static_cast<SHORT>(WinQueryWindowUShort(frame, QWS_XRESTORE)),
            static_cast<SHORT>(WinQueryWindowUShort(frame, QWS_YRESTORE)),
            static_cast<SHORT>(WinQueryWindowUShort(frame, QWS_CXRESTORE)),
            static_cast<SHORT>(WinQueryWindowUShort(frame, QWS_CYRESTORE)));
}

}  // namespace

void AdjustStateChange(HWND frame, PSWP pswp) {
    SWP cur;
    if (!WinQueryWindowPos(frame, &cur)) return;
    bool wasMin = (cur.fl & SWP_MINIMIZE) != 0, wasMax = (cur.fl & SWP_MAXIMIZE) != 0;
    ULONG fl = pswp->fl;
    if (fl & SWP_MINIMIZE) {
        pswp->fl &= ~(SWP_MAXIMIZE | SWP_RESTORE);
        if (wasMin) {
            pswp->fl &= ~SWP_MINIMIZE;
            return;
        }
        if (!wasMax) SaveRestore(frame, cur);
        SetState(frame, kStateMaxBeforeMin, wasMax);
        POINTL at = IconPlace(frame);
        SetRect(pswp, at.x, at.y, kMinimizedSide, kMinimizedSide);
    } else if (fl & SWP_MAXIMIZE) {
        pswp->fl &= ~SWP_RESTORE;
        if (wasMax) {
            pswp->fl &= ~SWP_MAXIMIZE;
            return;
        }
        if (wasMin)
            SaveMinimize(frame, cur);
        else
            SaveRestore(frame, cur);
        MaximizedRect(frame, pswp);
    } else {
        if (!wasMin && !wasMax) {
            pswp->fl &= ~SWP_RESTORE;
            return;
        }
        if (wasMin) SaveMinimize(frame, cur);
        if (wasMin && (State(frame) & kStateMaxBeforeMin)) {
            // An icon made from a maximised frame comes back maximised.
            pswp->fl = (pswp->fl & ~SWP_RESTORE) | SWP_MAXIMIZE;
            MaximizedRect(frame, pswp);
        } else {
            RestoreRect(frame, pswp);
        }
    }
    WinSendMsg(frame, WM_MINMAXFRAME, MPFROMP(pswp), 0);
}

void AfterPosChange(HWND frame, const SWP *aswp) {
    if (!aswp || !(aswp[0].fl & (SWP_MINIMIZE | SWP_MAXIMIZE | SWP_RESTORE))) return;
    bool min = IsMinimized(frame);
    // An icon shows none of the frame's windows; the focus inside it stays with the frame.
    HWND focus = WinQueryFocus(HWND_DESKTOP);
    bool focusInside = focus && WinIsChild(focus, frame);
    HENUM e = WinBeginEnumWindows(frame);
    for (HWND h; (h = WinGetNextWindow(e)) != 0;) {
        USHORT id = WinQueryWindowUShort(h, QWS_ID);
        if (id >= FID_SYSMENU && id <= FID_CLIENT) WinShowWindow(h, min ? FALSE : TRUE);
    }
    WinEndEnumWindows(e);
    if (min && focusInside && focus != frame) WinSetFocus(HWND_DESKTOP, frame);
    if (!min) {
        UpdateLayout(frame);
        if (focus == frame)
            if (HWND client = ClientOf(frame)) WinSetFocus(HWND_DESKTOP, client);
    }
    if (HWND mm = WinWindowFromID(frame, FID_MINMAX)) WinInvalidateRect(mm, nullptr, FALSE);
    WinInvalidateRect(frame, nullptr, FALSE);
}

}  // namespace pm::frame
