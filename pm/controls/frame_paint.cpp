// Painting of the frame: its border in the active or inactive colour with an outline, the
// background of a frame without client (a dialog's), the client's background when the client
// asks for it (WM_ERASEBACKGROUND: mp1 a presentation space of the client, mp2 the rectangle
// to erase in the client's coordinates), and the icon that a minimised frame is.
#include "controls/frame_internal.h"

namespace pm::frame {

namespace {

void FillIn(HPS hps, RECTL r, const RECTL &clip, LONG color) {
    if (r.xLeft < clip.xLeft) r.xLeft = clip.xLeft;
    if (r.yBottom < clip.yBottom) r.yBottom = clip.yBottom;
    if (r.xRight > clip.xRight) r.xRight = clip.xRight;
    if (r.yTop > clip.yTop) r.yTop = clip.yTop;
    if (r.xRight > r.xLeft && r.yTop > r.yBottom) WinFillRect(hps, &r, color);
}

void PaintIcon(HWND frame, HPS hps, const RECTL &r, bool active) {
    WinFillRect(hps, const_cast<PRECTL>(&r), SYSCLR_BACKGROUND);
    HPOINTER icon = WinQueryWindowULong(frame, kQwlIcon);
    if (!icon) icon = WinQuerySysPointer(HWND_DESKTOP, SPTR_PROGRAM, FALSE);
    LONG cx = WinQuerySysValue(HWND_DESKTOP, SV_CXICON),
         cy = WinQuerySysValue(HWND_DESKTOP, SV_CYICON);
    WinDrawPointer(hps, (r.xRight - cx) / 2, (r.yTop - cy) / 2, icon, DP_NORMAL);
    if (active) {
        RECTL o = r;
        WinDrawBorder(hps, &o, 1, 1, SYSCLR_HILITEFOREGROUND, 0, DB_STANDARD);
    }
}

}  // namespace

void Paint(HWND frame) {
    RECTL upd;
    HPS hps = WinBeginPaint(frame, 0, &upd);
    if (!hps) return;
    RECTL r;
    WinQueryWindowRect(frame, &r);
    bool active = (WinQueryWindowUShort(frame, QWS_FLAGS) & FF_ACTIVE) != 0;
    if (IsMinimized(frame)) {
        PaintIcon(frame, hps, r, active);
        WinEndPaint(hps);
        return;
    }
    SIZEL b = BorderSize(frame);
    if (b.cx || b.cy) {
        LONG color = active ? SYSCLR_ACTIVEBORDER : SYSCLR_INACTIVEBORDER;
        FillIn(hps, RECTL{0, 0, r.xRight, b.cy}, upd, color);
        FillIn(hps, RECTL{0, r.yTop - b.cy, r.xRight, r.yTop}, upd, color);
        FillIn(hps, RECTL{0, b.cy, b.cx, r.yTop - b.cy}, upd, color);
        FillIn(hps, RECTL{r.xRight - b.cx, b.cy, r.xRight, r.yTop - b.cy}, upd, color);
        RECTL o = r;
        WinDrawBorder(hps, &o, 1, 1, SYSCLR_WINDOWFRAME, 0, DB_STANDARD);
        if (b.cx > 2 && b.cy > 2) {
            RECTL in{b.cx - 1, b.cy - 1, r.xRight - b.cx + 1, r.yTop - b.cy + 1};
            WinDrawBorder(hps, &in, 1, 1, SYSCLR_WINDOWFRAME, 0, DB_STANDARD);
        }
    }
    RECTL client{r.xLeft, r.yBottom, r.xRight, r.yTop};
    CalcRect(frame, client, true);
    if (HWND c = ClientOf(frame)) {
        // The client's background: what of it is still due for painting, drawn through the
        // client's own space (the frame's is clipped by its children), when the client asks.
        RECTL erase;
        if (WinIsWindowVisible(c) && WinQueryUpdateRect(c, &erase) && erase.xRight > erase.xLeft &&
            erase.yTop > erase.yBottom) {
            HPS chps = WinGetPS(c);
            if (chps && WinSendMsg(c, WM_ERASEBACKGROUND, MPFROMLONG(chps), MPFROMP(&erase)))
                WinFillRect(chps, &erase, SYSCLR_WINDOW);
            if (chps) WinReleasePS(chps);
        }
    } else {
        FillIn(hps, client, upd, SYSCLR_DIALOGBACKGROUND);
    }
    WinEndPaint(hps);
}

}  // namespace pm::frame
