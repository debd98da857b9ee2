// Drawing the list box: its border and the items in view, in the colours of its
// presentation parameters or else the system's (the selection in the highlight colours),
// owner-drawn items through WM_DRAWITEM, and the cursor frame of the focused list box. A
// repaint draws only the items that lie in the area being painted.
#include <algorithm>

#include "controls/control_base.h"
#include "controls/listbox.h"

namespace pm::listbox {

namespace {

// The colours of the items (RGB), taken once for each drawing.
struct Colours {
    LONG fore, back, hiliteFore, hiliteBack;
};

Colours ColoursOf(const ListBox &lb) {
    using controls::PresColor;
    return {PresColor(lb.hwnd, PP_FOREGROUNDCOLOR, PP_FOREGROUNDCOLORINDEX, SYSCLR_WINDOWTEXT),
            PresColor(lb.hwnd, PP_BACKGROUNDCOLOR, PP_BACKGROUNDCOLORINDEX, SYSCLR_WINDOW),
            PresColor(lb.hwnd, PP_HILITEFOREGROUNDCOLOR, PP_HILITEFOREGROUNDCOLORINDEX,
                      SYSCLR_HILITEFOREGROUND),
            PresColor(lb.hwnd, PP_HILITEBACKGROUNDCOLOR, PP_HILITEBACKGROUNDCOLORINDEX,
                      SYSCLR_HILITEBACKGROUND)};
}

// The list box draws in RGB; an owner gets the space in the default colour table.
void RgbMode(HPS hps, bool rgb) {
    GpiCreateLogColorTable(hps, 0, rgb ? LCOLF_RGB : LCOLF_DEFAULT, 0, 0, nullptr);
}

void FillBackground(HPS hps, const RECTL &r, const Colours &c) {
    RECTL copy = r;
    WinFillRect(hps, &copy, c.back);
}

// An item as the list box itself draws it: its text on the background, or in the highlight
// colours when it is selected.
void DrawPlainItem(const ListBox &lb, HPS hps, const RECTL &rect, const Item &item,
                   const Colours &c) {
    LONG back = item.selected ? c.hiliteBack : c.back;
    LONG fore = item.selected ? c.hiliteFore : c.fore;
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
void DrawItem(ListBox &lb, HPS hps, LONG index, bool stateOld, bool repaint, const Colours &c) {
    const Item &item = lb.items[static_cast<size_t>(index)];
    RECTL row = ItemRect(lb, index);
    if (!(lb.style & LS_OWNERDRAW)) {
        DrawPlainItem(lb, hps, row, item, c);
        return;
    }
    if (repaint)
        FillBackground(hps, row, c);
    else if (stateOld)
        WinInvertRect(hps, &row);
    RgbMode(hps, false);
    OWNERITEM oi{};
    oi.hwnd = lb.hwnd;
    oi.hps = hps;
    oi.fsState = item.selected;
    oi.fsStateOld = stateOld;
    oi.rclItem = OwnerRect(lb, row);
    oi.idItem = index;
    oi.hItem = LONGFROMMP(item.handle);  // the record holds the platform's 32 bits
    bool drawn = LONGFROMMR(WinSendMsg(Owner(lb), WM_DRAWITEM, MPFROMSHORT(lb.id), &oi)) != 0;
    RgbMode(hps, true);
    if (!drawn) {
        DrawPlainItem(lb, hps, row, item, c);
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

// The frame round the list box, drawn after the items: a text wider than the list or
// scrolled sideways may have run over it.
void DrawBorder(const ListBox &lb, HPS hps) {
    RECTL win;
    WinQueryWindowRect(lb.hwnd, &win);
    WinDrawBorder(hps, &win, kBorder, kBorder, SYSCLR_WINDOWFRAME, SYSCLR_WINDOW, DB_STANDARD);
}

bool InView(const ListBox &lb, LONG index) {
    return index >= lb.top && index < Count(lb) && index <= lb.top + VisibleCount(lb);
}

}  // namespace

void Paint(ListBox &lb) {
    RECTL update;
    HPS hps = WinBeginPaint(lb.hwnd, 0, &update);
    RgbMode(hps, true);
    Colours c = ColoursOf(lb);
    RECTL win;
    WinQueryWindowRect(lb.hwnd, &win);
    RECTL a = ItemArea(lb);
    LONG n = Count(lb);
    // Only the items that meet the update rectangle.
    RECTL u{std::max(update.xLeft, a.xLeft), std::max(update.yBottom, a.yBottom),
            std::min(update.xRight, a.xRight), std::min(update.yTop, a.yTop)};
    LONG first = lb.top + (a.yTop - u.yTop) / lb.itemHeight;
    LONG last = lb.top + (a.yTop - 1 - u.yBottom) / lb.itemHeight;
    if (u.xLeft >= u.xRight || u.yBottom >= u.yTop) last = first - 1;  // none
    last = std::min(last, n - 1);
    for (LONG i = first; i <= last; ++i) DrawItem(lb, hps, i, false, true, c);
    // What lies below the last item.
    RECTL rest = a;
    rest.yTop = std::min(a.yTop, ItemRect(lb, std::max(n, lb.top)).yTop);
    if (rest.yTop > rest.yBottom) FillBackground(hps, rest, c);
    if (lb.cursorShown && lb.cursor >= first && lb.cursor <= last) InvertFrame(lb, hps, lb.cursor);
    DrawBorder(lb, hps);
    // The corner between the two scroll bars.
    if (lb.vscroll && lb.hscroll) {
        RECTL corner{a.xRight, win.yBottom + kBorder, win.xRight - kBorder, a.yBottom};
        WinFillRect(hps, &corner, SYSCLR_DIALOGBACKGROUND);
    }
    WinEndPaint(hps);
    if (lb.scrollPending) ApplyScrollBars(lb);
}

void ShowSelectionChange(ListBox &lb, LONG index, bool oldState) {
    if (lb.stale || !InView(lb, index) || !WinIsWindowVisible(lb.hwnd)) return;
    HPS hps = WinGetPS(lb.hwnd);
    RgbMode(hps, true);
    bool framed = lb.cursorShown && lb.cursor == index;
    if (framed) InvertFrame(lb, hps, index);
    DrawItem(lb, hps, index, oldState, false, ColoursOf(lb));
    if (framed) InvertFrame(lb, hps, index);
    DrawBorder(lb, hps);
    WinReleasePS(hps);
}

void ShowCursor(ListBox &lb, bool show) {
    show = show && lb.focus && lb.cursor >= 0 && lb.cursor < Count(lb);
    if (show == lb.cursorShown) return;
    lb.cursorShown = show;
    if (lb.stale || !InView(lb, lb.cursor) || !WinIsWindowVisible(lb.hwnd)) return;
    HPS hps = WinGetPS(lb.hwnd);
    InvertFrame(lb, hps, lb.cursor);
    WinReleasePS(hps);
}

void ShiftItemsFrom(const ListBox &lb, LONG index, bool up) {
    if (lb.stale) return;  // the whole area is drawn again soon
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
    if (lb.stale) return;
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
