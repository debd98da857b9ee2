// The list box's scroll bars: a vertical scroll bar at the right always, a horizontal one
// at the bottom with LS_HORZSCROLL, both scroll bar controls (WC_SCROLLBAR) owned by the
// list box. Their range follows the items and the widest item; what they send
// (WM_VSCROLL / WM_HSCROLL) scrolls the items. A shown list box tells them of changes at
// its next paint. A process without the scroll bar class shows list boxes without bars.
#include <algorithm>

#include "controls/listbox.h"

namespace pm::listbox {

namespace {

// The commands of WM_VSCROLL / WM_HSCROLL (SHORT2 of mp2).
constexpr USHORT kLineUp = 1, kLineDown = 2, kPageUp = 3, kPageDown = 4, kSliderTrack = 5,
                 kSliderPosition = 6;
constexpr USHORT kVScrollId = 0xFFF0, kHScrollId = 0xFFF1;

HWND MakeBar(ListBox &lb, ULONG style, USHORT id) {
    return WinCreateWindow(lb.hwnd, WC_SCROLLBAR, "", style | WS_VISIBLE, 0, 0, 0, 0, lb.hwnd,
                           HWND_TOP, id, nullptr, nullptr);
}

}  // namespace

LONG ScrollBarWidth() {
    return WinQuerySysValue(HWND_DESKTOP, SV_CXVSCROLL);
}

LONG ScrollBarHeight() {
    return WinQuerySysValue(HWND_DESKTOP, SV_CYHSCROLL);
}

void CreateScrollBars(ListBox &lb) {
    CLASSINFO ci;
    if (!WinQueryClassInfo(WinQueryAnchorBlock(lb.hwnd), WC_SCROLLBAR, &ci)) return;
    lb.vscroll = MakeBar(lb, SBS_VERT, kVScrollId);
    if (lb.style & LS_HORZSCROLL) lb.hscroll = MakeBar(lb, SBS_HORZ, kHScrollId);
    PlaceScrollBars(lb);
    UpdateScrollBars(lb);
}

void PlaceScrollBars(ListBox &lb) {
    RECTL win;
    WinQueryWindowRect(lb.hwnd, &win);
    LONG cxV = ScrollBarWidth(), cyH = ScrollBarHeight();
    LONG bottom = kBorder + (lb.hscroll ? cyH : 0);
    if (lb.vscroll)
        WinSetWindowPos(lb.vscroll, 0, win.xRight - kBorder - cxV, bottom, cxV,
                        std::max<LONG>(win.yTop - kBorder - bottom, 0), SWP_MOVE | SWP_SIZE);
    if (lb.hscroll)
        WinSetWindowPos(lb.hscroll, 0, kBorder, kBorder,
                        std::max<LONG>(win.xRight - 2 * kBorder - (lb.vscroll ? cxV : 0), 0), cyH,
                        SWP_MOVE | SWP_SIZE);
}

void UpdateScrollBars(ListBox &lb) {
    // Drawn bars cost more than a few items: a shown list box tells its bars once, when it
    // paints next. With nothing of it due for painting, its frame's corner pel is, which
    // paints no item.
    if (!(lb.vscroll || lb.hscroll)) return;
    if (!WinIsWindowVisible(lb.hwnd)) {
        ApplyScrollBars(lb);
        return;
    }
    if (!lb.scrollPending && !WinQueryUpdateRect(lb.hwnd, nullptr)) {
        RECTL corner{0, 0, kBorder, kBorder};
        WinInvalidateRect(lb.hwnd, &corner, FALSE);
    }
    lb.scrollPending = true;
}

void ApplyScrollBars(ListBox &lb) {
    lb.scrollPending = false;
    if (lb.vscroll) {
        LONG last = MaxTop(lb), visible = VisibleCount(lb), total = Count(lb);
        if (lb.vPos != lb.top || lb.vLast != last) {
            lb.vPos = lb.top;
            lb.vLast = last;
            WinSendMsg(lb.vscroll, SBM_SETSCROLLBAR, MPFROMSHORT(lb.top), MPFROM2SHORT(0, last));
            WinEnableWindow(lb.vscroll, last > 0);
        }
        if (lb.vVisible != visible || lb.vTotal != total) {
            lb.vVisible = visible;
            lb.vTotal = total;
            WinSendMsg(lb.vscroll, SBM_SETTHUMBSIZE, MPFROM2SHORT(visible, total), 0);
        }
    }
    if (lb.hscroll) {
        RECTL a = ItemArea(lb);
        LONG width = a.xRight - a.xLeft;
        LONG last = std::max<LONG>(lb.extent - width, 0);
        if (lb.hPos != lb.xOffset || lb.hLast != last) {
            lb.hPos = lb.xOffset;
            lb.hLast = last;
            WinSendMsg(lb.hscroll, SBM_SETSCROLLBAR, MPFROMSHORT(lb.xOffset),
                       MPFROM2SHORT(0, last));
            WinEnableWindow(lb.hscroll, last > 0);
        }
        if (lb.hVisible != width || lb.hTotal != lb.extent) {
            lb.hVisible = width;
            lb.hTotal = lb.extent;
            WinSendMsg(lb.hscroll, SBM_SETTHUMBSIZE, MPFROM2SHORT(width, lb.extent), 0);
        }
    }
}

bool HandleScroll(ListBox &lb, ULONG msg, MPARAM, MPARAM mp2) {
    USHORT cmd = SHORT2FROMMP(mp2);
    LONG pos = static_cast<SHORT>(SHORT1FROMMP(mp2));
    if (msg == WM_VSCROLL) {
        LONG page = std::max<LONG>(VisibleCount(lb) - 1, 1);
        switch (cmd) {
            case kLineUp:
                SetTop(lb, lb.top - 1);
                return true;
            case kLineDown:
                SetTop(lb, lb.top + 1);
                return true;
            case kPageUp:
                SetTop(lb, lb.top - page);
                return true;
            case kPageDown:
                SetTop(lb, lb.top + page);
                return true;
            case kSliderTrack:
            case kSliderPosition:
                SetTop(lb, pos);
                return true;
            default:
                return false;
        }
    }
    RECTL a = ItemArea(lb);
    LONG page = std::max<LONG>(a.xRight - a.xLeft - lb.charWidth, lb.charWidth);
    switch (cmd) {
        case kLineUp:
            SetXOffset(lb, lb.xOffset - lb.charWidth);
            return true;
        case kLineDown:
            SetXOffset(lb, lb.xOffset + lb.charWidth);
            return true;
        case kPageUp:
            SetXOffset(lb, lb.xOffset - page);
            return true;
        case kPageDown:
            SetXOffset(lb, lb.xOffset + page);
            return true;
        case kSliderTrack:
        case kSliderPosition:
            SetXOffset(lb, pos);
            return true;
        default:
            return false;
    }
}

}  // namespace pm::listbox
