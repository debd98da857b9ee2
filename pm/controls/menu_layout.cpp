// Where the items of a menu go: action bars and title-bar buttons in rows that wrap at the
// window's width (MIS_BREAK starts a row), pull-downs and pop-ups in columns (MIS_BREAK and
// MIS_BREAKSEPARATOR start one) with room for the check mark, the text, its accelerator text
// and the cascade arrow; owner-drawn items are measured by the owner (WM_MEASUREITEM).
#include "controls/menu_layout.h"

#include <algorithm>

namespace pm::menu {

namespace {

struct Extent {
    LONG left = 0;                  // the text before \t
    LONG right = 0;                 // the accelerator text after it
    LONG ownerCx = 0, ownerCy = 0;  // an owner-drawn item's size
};

LONG TextWidth(HPS hps, const std::string &text) {
    if (text.empty()) return 0;
    RECTL r{0, 0, 0x7fff, 0x7fff};
    WinDrawText(hps, static_cast<LONG>(text.size()), const_cast<PCH>(text.data()), &r, 0, 0,
                DT_LEFT | DT_TOP | DT_MNEMONIC | DT_QUERYEXTENT);
    return r.xRight - r.xLeft;
}

// Asks the owner how large an owner-drawn item is; the defaults stand when it says nothing.
void MeasureOwnerItem(Menu &m, size_t i, HPS hps, LONG defCx, LONG defCy, Extent &e) {
    OWNERITEM oi{};
    oi.hwnd = m.hwnd;
    oi.hps = hps;
    oi.fsAttribute = oi.fsState = m.items[i].attr;
    oi.idItem = m.items[i].id;
    oi.hItem = m.items[i].handle;
    oi.rclItem = RECTL{0, 0, defCx, defCy};
    MRESULT r = WinSendMsg(NotifyTarget(m), WM_MEASUREITEM,
                           MPFROMSHORT(WinQueryWindowUShort(m.hwnd, QWS_ID)), MPFROMP(&oi));
    e.ownerCx = std::max<LONG>(1, oi.rclItem.xRight - oi.rclItem.xLeft);
    e.ownerCy = std::max<LONG>(1, oi.rclItem.yTop - oi.rclItem.yBottom);
    if (e.ownerCy == defCy && SHORT1FROMMR(r)) e.ownerCy = static_cast<SHORT>(SHORT1FROMMR(r));
}

std::vector<Extent> Measure(Menu &m, HPS hps, LONG defCx, LONG defCy) {
    std::vector<Extent> out(m.items.size());
    for (size_t i = 0; i < m.items.size() && i < out.size(); ++i) {
        const Item &it = m.items[i];
        if (it.style & MIS_OWNERDRAW) {
            MeasureOwnerItem(m, i, hps, defCx, defCy, out[i]);
            continue;
        }
        size_t tab = it.text.find('\t');
        out[i].left = TextWidth(hps, it.text.substr(0, tab));
        if (tab != std::string::npos) out[i].right = TextWidth(hps, it.text.substr(tab + 1));
    }
    return out;
}

// The rows of a horizontal menu at width cx; with `place`, the items get their rectangles
// below the top edge `top`. Returns the number of rows.
int PlaceRows(Menu &m, const std::vector<Extent> &ext, const MenuMetrics &mm, LONG cx, LONG top,
              bool place) {
    int row = 0;
    LONG x = kBarMargin;
    bool titleButton = (WinQueryWindowULong(m.hwnd, QWL_STYLE) & MS_TITLEBUTTON) != 0;
    for (size_t i = 0; i < m.items.size() && i < ext.size(); ++i) {
        Item &it = m.items[i];
        LONG w;
        if (it.style & MIS_OWNERDRAW)
            w = ext[i].ownerCx;
        else if (titleButton && it.text.empty())
            w = mm.rowHeight;
        else
            w = ext[i].left + 2 * kBarPadding;
        bool first = x == kBarMargin;
        if (!first && ((it.style & (MIS_BREAK | MIS_BREAKSEPARATOR)) || x + w > cx - kBarMargin)) {
            ++row;
            x = kBarMargin;
        }
        if (place)
            it.rect = RECTL{x, top - (row + 1) * mm.rowHeight, x + w, top - row * mm.rowHeight};
        x += w;
    }
    return row + 1;
}

void LayoutColumns(Menu &m, const std::vector<Extent> &ext, const MenuMetrics &mm) {
    struct Column {
        size_t first = 0, end = 0;
        LONG width = 0, height = 0;
        bool separator = false;  // a line before it
    };
    std::vector<Column> cols;
    LONG maxLeft = 0, maxRight = 0;
    auto close = [&](size_t end) {
        if (cols.empty()) return;
        Column &c = cols.back();
        c.end = end;
        LONG text = kCheckArea + maxLeft + (maxRight ? kAccelGap + maxRight : 0) + kArrowArea;
        c.width = std::max(c.width, text);
    };
    for (size_t i = 0; i < m.items.size(); ++i) {
        const Item &it = m.items[i];
        if (cols.empty() || (it.style & (MIS_BREAK | MIS_BREAKSEPARATOR))) {
            close(i);
            Column c;
            c.first = i;
            c.separator = !cols.empty() && (it.style & MIS_BREAKSEPARATOR);
            cols.push_back(c);
            maxLeft = maxRight = 0;
        }
        Column &c = cols.back();
        if (it.style & MIS_OWNERDRAW) {
            c.width = std::max(c.width, ext[i].ownerCx);
            c.height += ext[i].ownerCy;
        } else if (it.style & MIS_SEPARATOR) {
            c.height += kSeparatorHeight;
        } else {
            maxLeft = std::max(maxLeft, ext[i].left);
            maxRight = std::max(maxRight, ext[i].right);
            c.height += mm.itemHeight;
        }
    }
    close(m.items.size());
    LONG width = 2 * kBorder, height = 0;
    for (const Column &c : cols) {
        width += c.width + (c.separator ? kColumnGap : 0);
        height = std::max(height, c.height);
    }
    if (cols.empty()) width = 2 * kBorder + kCheckArea + kArrowArea;
    m.size = SIZEL{width, height + 2 * kBorder};
    LONG x = kBorder;
    for (const Column &c : cols) {
        if (c.separator) x += kColumnGap;
        LONG top = m.size.cy - kBorder;
        for (size_t i = c.first; i < c.end; ++i) {
            Item &it = m.items[i];
            LONG h = (it.style & MIS_OWNERDRAW)   ? ext[i].ownerCy
                     : (it.style & MIS_SEPARATOR) ? kSeparatorHeight
                                                  : mm.itemHeight;
            it.rect = RECTL{x, top - h, x + c.width, top};
            top -= h;
        }
        x += c.width;
    }
}

}  // namespace

MenuMetrics MetricsOf(HPS hps) {
    FONTMETRICS fm{};
    GpiQueryFontMetrics(hps, sizeof fm, &fm);
    MenuMetrics mm;
    mm.ascender = fm.lMaxAscender;
    mm.descender = fm.lMaxDescender;
    LONG text = fm.lMaxAscender + fm.lMaxDescender;
    mm.itemHeight = text + 2 * kItemPadding;
    // A row of an action bar is SV_CYMENU high, what frames allow for a one-row menu,
    // unless the font needs more.
    mm.rowHeight = std::max<LONG>(WinQuerySysValue(HWND_DESKTOP, SV_CYMENU), text + 2);
    return mm;
}

void Layout(Menu &m) {
    RECTL r{};
    WinQueryWindowRect(m.hwnd, &r);
    bool horizontal = IsHorizontal(m.hwnd);
    if (!m.layoutDirty && (!horizontal || (m.laidOutCx == r.xRight && m.laidOutCy == r.yTop)))
        return;
    HPS hps = WinGetPS(m.hwnd);
    MenuMetrics mm = MetricsOf(hps);
    if (horizontal && (WinQueryWindowULong(m.hwnd, QWL_STYLE) & MS_TITLEBUTTON))
        mm.rowHeight = std::max<LONG>(1, r.yTop);
    std::vector<Extent> ext = Measure(m, hps, horizontal ? mm.rowHeight : kCheckArea + kArrowArea,
                                      horizontal ? mm.rowHeight : mm.itemHeight);
    if (ext.size() != m.items.size()) ext.resize(m.items.size());  // changed by the owner
    if (horizontal) {
        PlaceRows(m, ext, mm, r.xRight, r.yTop, true);
        m.size = SIZEL{r.xRight, r.yTop};
    } else {
        LayoutColumns(m, ext, mm);
    }
    WinReleasePS(hps);
    m.layoutDirty = false;
    m.laidOutCx = r.xRight;
    m.laidOutCy = r.yTop;
}

LONG ActionBarHeight(Menu &m, LONG cx) {
    HPS hps = WinGetPS(m.hwnd);
    MenuMetrics mm = MetricsOf(hps);
    std::vector<Extent> ext = Measure(m, hps, mm.rowHeight, mm.rowHeight);
    if (ext.size() != m.items.size()) ext.resize(m.items.size());
    int rows = m.items.empty() ? 1 : PlaceRows(m, ext, mm, cx, 0, false);
    WinReleasePS(hps);
    return rows * mm.rowHeight;
}

int ItemAt(Menu &m, POINTL pt) {
    Layout(m);
    for (size_t i = 0; i < m.items.size(); ++i) {
        const RECTL &r = m.items[i].rect;
        if (pt.x >= r.xLeft && pt.x < r.xRight && pt.y >= r.yBottom && pt.y < r.yTop)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace pm::menu
