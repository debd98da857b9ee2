// Frame layout: the border by the frame's style, the rows of the title bar (system menu,
// title, min/max buttons) and of the menu, the scroll bars and the client in what is left;
// WM_QUERYFRAMECTLCOUNT, WM_FORMATFRAME and WM_CALCFRAMERECT as the frame answers them,
// WinCalcFrameRect and WinSetMultWindowPos.
#include <vector>

#include "controls/frame_internal.h"

namespace pm::frame {

namespace {

// The frame controls in the order WM_FORMATFRAME places them, the client last.
constexpr ULONG kControlIds[] = {FID_SYSMENU,    FID_TITLEBAR,   FID_MINMAX, FID_MENU,
                                 FID_VERTSCROLL, FID_HORZSCROLL, FID_CLIENT};

// How wide the min/max control is: one button per button it holds.
LONG MinMaxWidth(HWND minmax) {
    ULONG style = WinQueryWindowULong(minmax, QWL_STYLE);
    LONG n = ((style & FCF_MINBUTTON) ? 1 : 0) + ((style & FCF_MAXBUTTON) ? 1 : 0);
    return n * WinQuerySysValue(HWND_DESKTOP, SV_CXMINMAXBUTTON);
}

// The rectangles of the frame's controls and client inside a frame of cx x cy; `rects`
// parallel to kControlIds, 0-size for a control the frame does not have.
struct Layout {
    HWND hwnd[7]{};
    RECTL rect[7]{};
    RECTL client{};
};

// `askMenu`: the menu is asked how high it is at the width it gets (WM_ADJUSTWINDOWPOS), else
// it keeps the height it has.
Layout LayOut(HWND frame, LONG cx, LONG cy, bool askMenu = true) {
    Layout l;
    for (size_t k = 0; k < 7; ++k) l.hwnd[k] = WinWindowFromID(frame, kControlIds[k]);
    SIZEL b = BorderSize(frame);
    RECTL in{b.cx, b.cy, cx - b.cx, cy - b.cy};
    LONG cyTitle = WinQuerySysValue(HWND_DESKTOP, SV_CYTITLEBAR);
    bool titleRow = l.hwnd[0] || l.hwnd[1] || l.hwnd[2];
    if (titleRow) {
        RECTL row{in.xLeft, in.yTop - cyTitle, in.xRight, in.yTop};
        LONG x = row.xLeft, xr = row.xRight;
        if (l.hwnd[0]) {
            l.rect[0] = RECTL{x, row.yBottom, x + cyTitle, row.yTop};
            x += cyTitle;
        }
        if (l.hwnd[2]) {
            LONG w = MinMaxWidth(l.hwnd[2]);
            l.rect[2] = RECTL{xr - w, row.yBottom, xr, row.yTop};
            xr -= w;
        }
        if (l.hwnd[1]) l.rect[1] = RECTL{x, row.yBottom, xr > x ? xr : x, row.yTop};
        in.yTop = row.yBottom;
    }
    if (l.hwnd[3]) {
        // The menu says how high it is at this width (an action bar may need more rows).
        LONG cyMenu = WinQuerySysValue(HWND_DESKTOP, SV_CYMENU);
        SWP ask{SWP_MOVE | SWP_SIZE, cyMenu,   in.xRight - in.xLeft,
                in.yTop - cyMenu,    in.xLeft, HWND_TOP,
                l.hwnd[3],           0,        0};
        if (askMenu)
            WinSendMsg(l.hwnd[3], WM_ADJUSTWINDOWPOS, MPFROMP(&ask), 0);
        else
            WinQueryWindowPos(l.hwnd[3], &ask);
        if (ask.cy > 0 && ask.cy < in.yTop - in.yBottom) cyMenu = ask.cy;
        l.rect[3] = RECTL{in.xLeft, in.yTop - cyMenu, in.xRight, in.yTop};
        in.yTop -= cyMenu;
    }
    if (l.hwnd[4]) {
        LONG w = WinQuerySysValue(HWND_DESKTOP, SV_CXVSCROLL);
        l.rect[4] = RECTL{in.xRight - w, in.yBottom, in.xRight, in.yTop};
        in.xRight -= w;
    }
    if (l.hwnd[5]) {
        LONG h = WinQuerySysValue(HWND_DESKTOP, SV_CYHSCROLL);
        l.rect[5] = RECTL{in.xLeft, in.yBottom, in.xRight, in.yBottom + h};
        in.yBottom += h;
    }
    if (in.xRight < in.xLeft) in.xRight = in.xLeft;
    if (in.yTop < in.yBottom) in.yTop = in.yBottom;
    l.rect[6] = in;
    l.client = in;
    return l;
}

// The height and width the frame adds around its client.
RECTL Margins(HWND frame) {
    // Laid out at a size big enough for every control, the client's distance to each edge.
    const LONG big = 4000;
    Layout l = LayOut(frame, big, big, false);
    return RECTL{l.client.xLeft, l.client.yBottom, big - l.client.xRight, big - l.client.yTop};
}

}  // namespace

SIZEL NormalBorderSize(HWND frame) {
    ULONG style = WinQueryWindowULong(frame, QWL_STYLE);
    if (style & FS_SIZEBORDER)
        return SIZEL{WinQuerySysValue(HWND_DESKTOP, SV_CXSIZEBORDER),
                     WinQuerySysValue(HWND_DESKTOP, SV_CYSIZEBORDER)};
    if (style & FS_DLGBORDER)
        return SIZEL{WinQuerySysValue(HWND_DESKTOP, SV_CXDLGFRAME),
                     WinQuerySysValue(HWND_DESKTOP, SV_CYDLGFRAME)};
    if (style & FS_BORDER)
        return SIZEL{WinQuerySysValue(HWND_DESKTOP, SV_CXBORDER),
                     WinQuerySysValue(HWND_DESKTOP, SV_CYBORDER)};
    return SIZEL{0, 0};
}

SIZEL BorderSize(HWND frame) {
    if (WinQueryWindowULong(frame, QWL_STYLE) & WS_MINIMIZED) return SIZEL{0, 0};
    return NormalBorderSize(frame);
}

bool CalcRect(HWND frame, RECTL &r, bool frameGiven) {
    if (frameGiven) {
        // Laid out at the size given, where a menu may take more rows than at another.
        Layout l = LayOut(frame, r.xRight - r.xLeft, r.yTop - r.yBottom);
        r = RECTL{r.xLeft + l.client.xLeft, r.yBottom + l.client.yBottom, r.xLeft + l.client.xRight,
                  r.yBottom + l.client.yTop};
    } else {
        RECTL m = Margins(frame);
        r.xLeft -= m.xLeft;
        r.yBottom -= m.yBottom;
        r.xRight += m.xRight;
        r.yTop += m.yTop;
    }
    return true;
}

ULONG QueryFrameCtlCount(HWND frame) {
    ULONG n = 0;
    for (ULONG id : kControlIds)
        if (WinWindowFromID(frame, id)) ++n;
    return n;
}

ULONG FormatFrame(HWND frame, PSWP aswp, PRECTL client) {
    SWP pos;
    if (!WinQueryWindowPos(frame, &pos)) return 0;
    Layout l = LayOut(frame, pos.cx, pos.cy);
    if (client) *client = l.client;
    if (!aswp) return 0;
    ULONG n = 0;
    for (size_t k = 0; k < 7; ++k) {
        if (!l.hwnd[k]) continue;
        const RECTL &r = l.rect[k];
        aswp[n] = SWP{SWP_MOVE | SWP_SIZE,
                      r.yTop - r.yBottom,
                      r.xRight - r.xLeft,
                      r.yBottom,
                      r.xLeft,
                      HWND_TOP,
                      l.hwnd[k],
                      0,
                      0};
        ++n;
    }
    return n;
}

void UpdateLayout(HWND frame) {
    if (IsMinimized(frame)) return;
    ULONG count = LONGFROMMR(WinSendMsg(frame, WM_QUERYFRAMECTLCOUNT, 0, 0)) & 0xffff;
    std::vector<SWP> swps(count + 1);
    RECTL client{};
    ULONG n =
        SHORT1FROMMR(WinSendMsg(frame, WM_FORMATFRAME, MPFROMP(swps.data()), MPFROMP(&client)));
    if (n > count + 1) n = count + 1;
    WinSetMultWindowPos(WinQueryAnchorBlock(frame), swps.data(), n);
}

}  // namespace pm::frame

using namespace pm::frame;

PM_EXTERN_C PMAPI BOOL APIENTRY WinCalcFrameRect(HWND hwndFrame, PRECTL prcl, BOOL fClient) {
    if (!prcl || !WinIsWindow(0, hwndFrame)) return FALSE;
    return WinSendMsg(hwndFrame, WM_CALCFRAMERECT, MPFROMP(prcl), MPFROMSHORT(fClient)) ? TRUE
                                                                                        : FALSE;
}

PM_EXTERN_C PMAPI BOOL APIENTRY WinSetMultWindowPos(HAB, PSWP pswp, ULONG cswp) {
    if (!pswp && cswp) return FALSE;
    BOOL ok = TRUE;
    for (ULONG k = 0; k < cswp; ++k) {
        const SWP &s = pswp[k];
        if (!WinSetWindowPos(s.hwnd, s.hwndInsertBehind, s.x, s.y, s.cx, s.cy, s.fl)) ok = FALSE;
    }
    return ok;
}
