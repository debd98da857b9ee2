// Drawing the list box: its border and the items in view, the selection in the system's
// highlight colours, owner-drawn items through WM_DRAWITEM, and the cursor frame of the
// focused list box. A repaint draws only the items that lie in the area being painted.
#include <algorithm>

#include "controls/listbox.h"

namespace pm::listbox {

namespace {

void FillBackground(HPS hps, const RECTL &r) {
    RECTL copy = r;
    WinFillRect(hps, &copy, SYSCLR_WINDOW);
}

// An item as the list box itself draws it: its text on the window colour, or in the
// highlight colours when it is selected.
void DrawPlainItem(const ListBox &lb, HPS hps, const RECTL &rect, const Item &item) {
    LONG back = item.selected ? SYSCLR_HILITEBACKGROUND : SYSCLR_WINDOW;
    LONG fore = item.selected ? SYSCLR_HILITEFOREGROUND : SYSCLR_WINDOWTEXT;
    RECTL r = rect;
    WinFillRect(hps, &r, back);
    RECTL text = rect;
    text.xLeft += 2 - lb.xOffset;
    WinDrawText(hps, -1, const_cast<PCH>(item.text.c_str()), &text, fore, back,
                DT_LEFT | DT_VCENTER);
}

// The rectangle an owner gets for an item: the row, shifted left by the horizontal scroll.
RECTL OwnerRect(const ListBox &lb, const RECTL &row) {
    RECTL r = row;
    r.xLeft -= lb.xOffset;
    if (lb.extent > 0) r.xRight = std::max(r.xRight, r.xLeft + lb.extent);
    return r;
}

// Draws one item. `state` / `stateOld`: selected now / as shown before. An owner that
// answers WM_DRAWITEM with TRUE and leaves fsState and fsStateOld different has drawn the
// item unhighlighted and leaves the highlighting to the list box, which inverts the item
// when it is selected; before a selection change the list box takes its own inversion off
// again, so the owner always starts from the unhighlighted item.
void DrawItem(ListBox &lb, HPS hps, LONG index, bool stateOld, bool repaint) {
    const Item &item = lb.items[static_cast<size_t>(index)];
    RECTL row = ItemRect(lb, index);
    if (!(lb.style & LS_OWNERDRAW)) {
        DrawPlainItem(lb, hps, row, item);
        return;
    }
    if (repaint)
        FillBackground(hps, row);
    else if (stateOld)
        WinInvertRect(hps, &row);
    OWNERITEM oi{};
    oi.hwnd = lb.hwnd;
    oi.hps = hps;
    oi.fsState = item.selected;
    oi.fsStateOld = stateOld;
    oi.rclItem = OwnerRect(lb, row);
    oi.idItem = index;
    oi.hItem = item.handle;
    bool drawn = LONGFROMMR(WinSendMsg(Owner(lb), WM_DRAWITEM, MPFROMSHORT(lb.id), &oi)) != 0;
    if (!drawn) {
        DrawPlainItem(lb, hps, row, item);
        return;
    }
    if (oi.fsState != oi.fsStateOld && item.selected) WinInvertRect(hps, &row);
}

// The cursor frame: a one-pel frame inside the item, drawn inverted so that drawing it
// again takes it off.
void InvertFrame(const ListBox &lb, HPS hps, LONG index) {
    RECTL r = ItemRect(lb, index);
    RECTL a = ItemArea(lb);
    r.yBottom = std::max(r.yBottom, a.yBottom);
    r.yTop = std::min(r.yTop, a.yTop);
    if (r.yTop - r.yBottom < 2 || r.xRight - r.xLeft < 2) return;
    RECTL sides[4] = {{r.xLeft, r.yTop - 1, r.xRight, r.yTop},
                      {r.xLeft, r.yBottom, r.xRight, r.yBottom + 1},
                      {r.xLeft, r.yBottom + 1, r.xLeft + 1, r.yTop - 1},
                      {r.xRight - 1, r.yBottom + 1, r.xRight, r.yTop - 1}};
    for (RECTL &s : sides) WinInvertRect(hps, &s);
}

bool InView(const ListBox &lb, LONG index) {
    return index >= lb.top && index < Count(lb) && index <= lb.top + VisibleCount(lb);
}

}  // namespace

void Paint(ListBox &lb) {
    RECTL update;
    HPS hps = WinBeginPaint(lb.hwnd, 0, &update);
    RECTL win;
    WinQueryWindowRect(lb.hwnd, &win);
    WinDrawBorder(hps, &win, kBorder, kBorder, SYSCLR_WINDOWFRAME, SYSCLR_WINDOW, DB_STANDARD);
    RECTL a = ItemArea(lb);
    LONG n = Count(lb);
    // Only the items that meet the update rectangle.
    LONG first = lb.top + std::max<LONG>((a.yTop - update.yTop) / lb.itemHeight, 0);
    LONG last = lb.top + (a.yTop - 1 - std::max(update.yBottom, a.yBottom)) / lb.itemHeight;
    last = std::min(last, n - 1);
    for (LONG i = first; i <= last; ++i) DrawItem(lb, hps, i, false, true);
    // What lies below the last item.
    RECTL rest = a;
    rest.yTop = std::min(a.yTop, ItemRect(lb, std::max(n, lb.top)).yTop);
    if (rest.yTop > rest.yBottom) FillBackground(hps, rest);
    if (lb.cursorShown && lb.cursor >= first && lb.cursor <= last) InvertFrame(lb, hps, lb.cursor);
    // The corner between the two scroll bars.
    if (lb.vscroll && lb.hscroll) {
        RECTL corner{a.xRight, win.yBottom + kBorder, win.xRight - kBorder, a.yBottom};
        WinFillRect(hps, &corner, SYSCLR_DIALOGBACKGROUND);
    }
    WinEndPaint(hps);
    if (lb.scrollPending) ApplyScrollBars(lb);
}

void ShowSelectionChange(ListBox &lb, LONG index, bool oldState) {
    if (!InView(lb, index) || !WinIsWindowVisible(lb.hwnd)) return;
    HPS hps = WinGetPS(lb.hwnd);
    bool framed = lb.cursorShown && lb.cursor == index;
    if (framed) InvertFrame(lb, hps, index);
    DrawItem(lb, hps, index, oldState, false);
    if (framed) InvertFrame(lb, hps, index);
    WinReleasePS(hps);
}

void ShowCursor(ListBox &lb, bool show) {
    show = show && lb.focus && lb.cursor >= 0 && lb.cursor < Count(lb);
    if (show == lb.cursorShown) return;
    lb.cursorShown = show;
    if (!InView(lb, lb.cursor) || !WinIsWindowVisible(lb.hwnd)) return;
    HPS hps = WinGetPS(lb.hwnd);
    InvertFrame(lb, hps, lb.cursor);
    WinReleasePS(hps);
}

void ShiftItemsFrom(const ListBox &lb, LONG index, bool up) {
    RECTL a = ItemArea(lb);
    RECTL r = ItemRect(lb, index);
    if (r.yTop <= a.yBottom) return;  // below what is shown
    RECTL region = a;
    region.yTop = std::min(a.yTop, r.yTop);
    if (region.yTop - region.yBottom <= lb.itemHeight || !WinIsWindowVisible(lb.hwnd)) {
        WinInvalidateRect(lb.hwnd, &region, FALSE);
        return;
    }
    WinScrollWindow(lb.hwnd, 0, up ? lb.itemHeight : -lb.itemHeight, &region, &region, 0, nullptr,
                    SW_INVALIDATERGN);
}

void InvalidateItem(const ListBox &lb, LONG index) {
    RECTL a = ItemArea(lb);
    RECTL r = ItemRect(lb, index);
    r.yBottom = std::max(r.yBottom, a.yBottom);
    r.yTop = std::min(r.yTop, a.yTop);
    if (r.yTop > r.yBottom) WinInvalidateRect(lb.hwnd, &r, FALSE);
}

LONG TextWidth(HWND hwnd, const std::string &text) {
    HPS hps = WinGetPS(hwnd);
    POINTL box[TXTBOX_COUNT];
    LONG w = 0;
    if (GpiQueryTextBox(hps, static_cast<LONG>(text.size()), const_cast<PCH>(text.c_str()),
                        TXTBOX_COUNT, box))
        w = box[TXTBOX_CONCAT].x;
    WinReleasePS(hps);
    return w;
}

}  // namespace pm::listbox
