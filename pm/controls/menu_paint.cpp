// Drawing a menu window in the platform's look: pale grey items with black text, the
// hilited item in white on dark grey, disabled items in grey, ~ mnemonics underlined, check
// marks left of the text, accelerator texts right-aligned, cascade arrows at the right,
// etched separators, and pull-downs and pop-ups with a raised edge. Colours come from the
// menu presentation parameters (PP_MENU...) of the window or its owners, else from the
// SYSCLR_MENU... system colours; owner-drawn items are drawn by the owner (WM_DRAWITEM).
#include "controls/menu_layout.h"

namespace pm::menu {

namespace {

struct Colors {
    LONG back, text, hiliteBack, hiliteText, disabled, light, dark, frame;
};

LONG PresColor(HWND hwnd, ULONG pp, ULONG ppIndex, LONG sysColor) {
    ULONG rgb = 0, id = 0;
    if (WinQueryPresParam(hwnd, pp, ppIndex, &id, sizeof rgb, &rgb, QPF_ID2COLORINDEX) ==
        sizeof rgb)
        return static_cast<LONG>(rgb & 0xFFFFFF);
    return WinQuerySysColor(HWND_DESKTOP, sysColor, 0);
}

Colors ColorsOf(HWND hwnd) {
    Colors c;
    c.back = PresColor(hwnd, PP_MENUBACKGROUNDCOLOR, PP_MENUBACKGROUNDCOLORINDEX, SYSCLR_MENU);
    c.text = PresColor(hwnd, PP_MENUFOREGROUNDCOLOR, PP_MENUFOREGROUNDCOLORINDEX, SYSCLR_MENUTEXT);
    c.hiliteBack =
        PresColor(hwnd, PP_MENUHILITEBGNDCOLOR, PP_MENUHILITEBGNDCOLORINDEX, SYSCLR_MENUHILITEBGND);
    c.hiliteText =
        PresColor(hwnd, PP_MENUHILITEFGNDCOLOR, PP_MENUHILITEFGNDCOLORINDEX, SYSCLR_MENUHILITE);
    c.disabled = PresColor(hwnd, PP_MENUDISABLEDFGNDCOLOR, PP_MENUDISABLEDFGNDCOLORINDEX,
                           SYSCLR_MENUDISABLEDTEXT);
    c.light = WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONLIGHT, 0);
    c.dark = WinQuerySysColor(HWND_DESKTOP, SYSCLR_BUTTONDARK, 0);
    c.frame = WinQuerySysColor(HWND_DESKTOP, SYSCLR_WINDOWFRAME, 0);
    return c;
}

void Fill(HPS hps, LONG x0, LONG y0, LONG x1, LONG y1, LONG rgb) {
    if (x1 <= x0 || y1 <= y0) return;
    RECTL r{x0, y0, x1, y1};
    WinFillRect(hps, &r, rgb);
}

// The raised edge of a pull-down: light at the top and left, dark and then the frame
// colour at the bottom and right.
void RaisedEdge(HPS hps, const RECTL &r, const Colors &c) {
    Fill(hps, r.xLeft, r.yTop - 1, r.xRight, r.yTop, c.light);
    Fill(hps, r.xLeft, r.yBottom, r.xLeft + 1, r.yTop, c.light);
    Fill(hps, r.xLeft, r.yBottom, r.xRight, r.yBottom + 1, c.frame);
    Fill(hps, r.xRight - 1, r.yBottom, r.xRight, r.yTop, c.frame);
    Fill(hps, r.xLeft + 1, r.yBottom + 1, r.xRight - 1, r.yBottom + 2, c.dark);
    Fill(hps, r.xRight - 2, r.yBottom + 1, r.xRight - 1, r.yTop - 1, c.dark);
}

// A check mark in a box of 10 x 8 pels whose lower left corner is (x, y).
void CheckMark(HPS hps, LONG x, LONG y, LONG rgb) {
    static const POINTL path[] = {{0, 4}, {1, 3}, {2, 2}, {3, 1}, {4, 2},
                                  {5, 3}, {6, 4}, {7, 5}, {8, 6}, {9, 7}};
    for (const POINTL &p : path) Fill(hps, x + p.x, y + p.y - 1, x + p.x + 2, y + p.y + 1, rgb);
}

// A cascade arrow pointing right, 5 pels wide and 9 high, centred on height y.
void CascadeArrow(HPS hps, LONG x, LONG y, LONG rgb) {
    for (LONG col = 0; col < 5; ++col)
        Fill(hps, x + col, y - 4 + col, x + col + 1, y + 5 - col, rgb);
}

void DrawText(HPS hps, const std::string &text, RECTL r, LONG fore, LONG back, ULONG flags) {
    if (text.empty()) return;
    WinDrawText(hps, static_cast<LONG>(text.size()), const_cast<PCH>(text.data()), &r, fore, back,
                flags | DT_VCENTER | DT_MNEMONIC);
}

void DrawItem(Menu &m, size_t i, HPS hps, const Colors &c, bool horizontal) {
    Item &it = m.items[i];
    const RECTL r = it.rect;
    LONG mid = (r.yBottom + r.yTop) / 2;
    if (it.style & MIS_SEPARATOR) {
        Fill(hps, r.xLeft + 2, mid, r.xRight - 2, mid + 1, c.dark);
        Fill(hps, r.xLeft + 2, mid - 1, r.xRight - 2, mid, c.light);
        return;
    }
    bool hilite = (it.attr & MIA_HILITED) != 0;
    bool disabled = (it.attr & MIA_DISABLED) != 0;
    LONG back = hilite ? c.hiliteBack : c.back;
    LONG fore = disabled ? c.disabled : hilite ? c.hiliteText : c.text;
    if (it.style & MIS_OWNERDRAW) {
        OWNERITEM oi{};
        oi.hwnd = m.hwnd;
        oi.hps = hps;
        oi.fsState = oi.fsAttribute = it.attr;
        oi.fsStateOld = oi.fsAttributeOld = it.drawnAttr;
        oi.rclItem = r;
        oi.idItem = it.id;
        oi.hItem = it.handle;
        USHORT id = it.id;
        // The owner draws with the default colour table (CLR_ indices), the menu in RGB.
        GpiCreateLogColorTable(hps, LCOL_RESET, LCOLF_CONSECRGB, 0, 0, nullptr);
        bool drawn = LONGFROMMR(WinSendMsg(NotifyTarget(m), WM_DRAWITEM,
                                           MPFROMSHORT(WinQueryWindowUShort(m.hwnd, QWS_ID)),
                                           MPFROMP(&oi))) != 0;
        GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
        // The owner may have changed the menu meanwhile.
        if (i >= m.items.size() || m.items[i].id != id) return;
        Item &now = m.items[i];
        now.drawnAttr = now.attr;
        if (drawn) return;
        if (hilite) Fill(hps, r.xLeft, r.yBottom, r.xRight, r.yTop, back);
        if (now.attr & MIA_CHECKED) CheckMark(hps, r.xLeft + 4, mid - 4, fore);
        return;
    }
    if (hilite) Fill(hps, r.xLeft, r.yBottom, r.xRight, r.yTop, back);
    size_t tab = it.text.find('\t');
    std::string left = it.text.substr(0, tab);
    if (horizontal) {
        DrawText(hps, left, r, fore, back, DT_CENTER);
    } else {
        DrawText(hps, left, RECTL{r.xLeft + kCheckArea, r.yBottom, r.xRight - kArrowArea, r.yTop},
                 fore, back, DT_LEFT);
        if (tab != std::string::npos)
            DrawText(hps, it.text.substr(tab + 1),
                     RECTL{r.xLeft + kCheckArea, r.yBottom, r.xRight - kArrowArea, r.yTop}, fore,
                     back, DT_RIGHT);
        if (it.attr & MIA_CHECKED) CheckMark(hps, r.xLeft + 4, mid - 4, fore);
        if (it.style & MIS_SUBMENU) CascadeArrow(hps, r.xRight - kArrowArea / 2 - 2, mid, fore);
    }
    if (it.attr & MIA_FRAMED) {
        Fill(hps, r.xLeft, r.yBottom, r.xRight, r.yBottom + 1, fore);
        Fill(hps, r.xLeft, r.yTop - 1, r.xRight, r.yTop, fore);
        Fill(hps, r.xLeft, r.yBottom, r.xLeft + 1, r.yTop, fore);
        Fill(hps, r.xRight - 1, r.yBottom, r.xRight, r.yTop, fore);
    }
}

}  // namespace

void Paint(Menu &m) {
    Layout(m);
    HPS hps = WinBeginPaint(m.hwnd, 0, nullptr);
    GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
    Colors c = ColorsOf(m.hwnd);
    RECTL r{};
    WinQueryWindowRect(m.hwnd, &r);
    bool horizontal = IsHorizontal(m.hwnd);
    Fill(hps, r.xLeft, r.yBottom, r.xRight, r.yTop, c.back);
    if (!horizontal) RaisedEdge(hps, r, c);
    for (size_t i = 0; i < m.items.size(); ++i) {
        const Item &it = m.items[i];
        if (!horizontal && i > 0 && (it.style & MIS_BREAKSEPARATOR)) {
            LONG x = it.rect.xLeft - kColumnGap / 2;
            Fill(hps, x - 1, r.yBottom + kBorder + 1, x, r.yTop - kBorder - 1, c.dark);
            Fill(hps, x, r.yBottom + kBorder + 1, x + 1, r.yTop - kBorder - 1, c.light);
        }
        DrawItem(m, i, hps, c, horizontal);
    }
    WinEndPaint(hps);
}

void InvalidateItem(Menu &m, int index) {
    if (m.layoutDirty || index < 0 || static_cast<size_t>(index) >= m.items.size()) {
        WinInvalidateRect(m.hwnd, nullptr, FALSE);
        return;
    }
    RECTL r = m.items[static_cast<size_t>(index)].rect;
    WinInvalidateRect(m.hwnd, &r, FALSE);
}

}  // namespace pm::menu
