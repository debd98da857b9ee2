// The list box (WC_LISTBOX, "#7"): its class, registered in every process that joins, the
// LM_ messages a program sends it, the item storage and the selection. Drawing, input and
// the scroll bars are in the listbox_*.cpp files beside it.
#include "controls/listbox.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "controls/control_base.h"
#include "core/process_info.h"
#include "wm/paint_hold.h"
#include "wm/upcalls.h"

namespace pm::listbox {

namespace {

// Scrolls closer together than this are a burst; a burst's items are drawn once a frame.
constexpr uint64_t kBurstNs = 20ull * 1000000ull;
constexpr uint32_t kRefreshMs = 16;

SHORT Short1(MPARAM mp) {
    return static_cast<SHORT>(SHORT1FROMMP(mp));
}
SHORT Short2(MPARAM mp) {
    return static_cast<SHORT>(SHORT2FROMMP(mp));
}
MRESULT FromShort(LONG v) {
    return MRFROMSHORT(static_cast<SHORT>(v));
}

bool Valid(const ListBox &lb, LONG index) {
    return index >= 0 && index < Count(lb);
}

// With LS_HORZSCROLL, keeps the widest item as the extent once item `index` has its text:
// the owner measures owner-drawn items (WM_MEASUREITEM, width in the high word), the others
// are measured in the font.
void Measure(ListBox &lb, LONG index) {
    if (!(lb.style & LS_HORZSCROLL)) return;
    LONG width;
    if (lb.style & LS_OWNERDRAW) {
        MRESULT r = WinSendMsg(Owner(lb), WM_MEASUREITEM, MPFROMSHORT(lb.id), MPFROMSHORT(index));
        width = SHORT2FROMMR(r);
    } else {
        width = TextWidth(lb.hwnd, lb.items[static_cast<size_t>(index)].text) + 4;
    }
    if (width > lb.extent) {
        lb.extent = width;
        UpdateScrollBars(lb);
    }
}

// Where an item with `text` goes in a sorted list: after the items that sort before it or
// equal to it, letters compared without case first.
LONG SortedPosition(const ListBox &lb, const char *text, bool descending) {
    auto before = [&](const Item &item) {
        int c = strcasecmp(item.text.c_str(), text);
        if (c == 0) c = std::strcmp(item.text.c_str(), text);
        return descending ? c >= 0 : c <= 0;
    };
    // The items that come before form a prefix of a sorted list: a binary search finds its end.
    auto it = std::partition_point(lb.items.begin(), lb.items.end(), before);
    return static_cast<LONG>(it - lb.items.begin());
}

LONG Insert(ListBox &lb, LONG at, const char *text) {
    if (!text) text = "";  // an item of an owner-drawn list may come without text
    LONG n = Count(lb);
    if (n >= 32767) return LIT_MEMERROR;
    LONG pos;
    if (at == LIT_END)
        pos = n;
    else if (at == LIT_SORTASCENDING || at == LIT_SORTDESCENDING)
        pos = SortedPosition(lb, text, at == LIT_SORTDESCENDING);
    else if (at >= 0)
        pos = at > n ? n : at;
    else
        return LIT_ERROR;
    ShowCursor(lb, false);
    Item item;
    item.text = text;
    if (pos == n)
        lb.items.push_back(std::move(item));
    else
        lb.items.insert(lb.items.begin() + pos, std::move(item));
    if (lb.selected >= pos) ++lb.selected;
    if (lb.cursor >= pos && n > 0) ++lb.cursor;
    if (lb.cursor < 0) lb.cursor = 0;
    if (lb.anchor >= pos && n > 0) ++lb.anchor;
    if (pos < lb.top) {
        ++lb.top;  // what is shown stays
    } else if (pos == n) {
        InvalidateItem(lb, pos);
    } else {
        ShiftItemsFrom(lb, pos, false);
    }
    ShowCursor(lb, true);
    Measure(lb, pos);
    UpdateScrollBars(lb);
    return pos;
}

LONG Delete(ListBox &lb, LONG index) {
    if (!Valid(lb, index)) return LIT_ERROR;
    ShowCursor(lb, false);
    if (index == 0)
        lb.items.pop_front();
    else if (index == Count(lb) - 1)
        lb.items.pop_back();
    else
        lb.items.erase(lb.items.begin() + index);
    LONG n = Count(lb);
    if (lb.selected == index)
        lb.selected = -1;
    else if (lb.selected > index)
        --lb.selected;
    if (lb.cursor > index || lb.cursor >= n) lb.cursor = n ? std::max<LONG>(lb.cursor - 1, 0) : -1;
    if (lb.anchor > index) --lb.anchor;
    if (index < lb.top) {
        --lb.top;
    } else {
        ShiftItemsFrom(lb, index, true);
    }
    if (lb.top > MaxTop(lb)) SetTop(lb, MaxTop(lb));
    ShowCursor(lb, true);
    UpdateScrollBars(lb);
    return n;
}

void DeleteAll(ListBox &lb) {
    ShowCursor(lb, false);
    lb.items.clear();
    lb.top = 0;
    lb.cursor = -1;
    lb.anchor = 0;
    lb.selected = -1;
    lb.xOffset = 0;
    if (lb.style & LS_HORZSCROLL) lb.extent = 0;
    WinInvalidateRect(lb.hwnd, nullptr, FALSE);
    UpdateScrollBars(lb);
}

bool Matches(const std::string &item, const char *text, USHORT cmd) {
    size_t n = std::strlen(text);
    bool exact = (cmd & LSS_CASESENSITIVE) != 0;
    auto equal = [&](const char *a, const char *b, size_t len) {
        return exact ? std::strncmp(a, b, len) == 0 : strncasecmp(a, b, len) == 0;
    };
    if (cmd & LSS_SUBSTRING) {
        if (n > item.size()) return false;
        for (size_t at = 0; at + n <= item.size(); ++at)
            if (equal(item.c_str() + at, text, n)) return true;
        return false;
    }
    if (cmd & LSS_PREFIX) return n <= item.size() && equal(item.c_str(), text, n);
    return n == item.size() && equal(item.c_str(), text, n);
}

// LM_SEARCHSTRING: from the item after `start` (the first item for LIT_FIRST) round to
// `start` itself.
LONG Search(const ListBox &lb, USHORT cmd, LONG start, const char *text) {
    LONG n = Count(lb);
    if (!text || (start != LIT_FIRST && !Valid(lb, start))) return LIT_ERROR;
    LONG from = start == LIT_FIRST ? 0 : start + 1;
    for (LONG k = 0; k < n; ++k) {
        LONG i = (from + k) % n;
        if (Matches(lb.items[static_cast<size_t>(i)].text, text, cmd)) return i;
    }
    return LIT_NONE;
}

// LM_QUERYSELECTION: the first selected item after `after` (from the start for LIT_FIRST);
// a single-selection list box answers its selected item whatever it is asked.
LONG QuerySelection(const ListBox &lb, LONG after) {
    if (after == LIT_CURSOR) return lb.cursor;
    if (!Multiple(lb)) return lb.selected >= 0 ? lb.selected : LIT_NONE;
    LONG n = Count(lb);
    for (LONG i = after < 0 ? 0 : after + 1; i < n; ++i)
        if (lb.items[static_cast<size_t>(i)].selected) return i;
    return LIT_NONE;
}

// LM_SELECTITEM: LIT_NONE with FALSE deselects every item.
bool SelectItem(ListBox &lb, LONG index, bool select) {
    bool changed;
    if (index == LIT_NONE) {
        if (select) return false;
        changed = DeselectAllBut(lb, -1);
    } else {
        if (!Valid(lb, index)) return false;
        changed = SetSelected(lb, index, select);
        if (select && !Multiple(lb)) {
            SetCursor(lb, index);
            MakeVisible(lb, index);
        }
    }
    if (changed) Notify(lb, LN_SELECT);
    return true;
}

LONG QueryItemText(const ListBox &lb, LONG index, USHORT max, char *buf) {
    if (!Valid(lb, index) || !buf || !max) return 0;
    const std::string &t = lb.items[static_cast<size_t>(index)].text;
    size_t n = std::min<size_t>(t.size(), max - 1u);
    std::memcpy(buf, t.data(), n);
    buf[n] = '\0';
    return static_cast<LONG>(n);
}

// The item height and character width of the list box's font (its PP_FONTNAMESIZE or the
// default one).
void TakeFontMetrics(ListBox &lb) {
    HPS hps = WinGetPS(lb.hwnd);
    FONTMETRICS fm{};
    if (GpiQueryFontMetrics(hps, sizeof fm, &fm)) {
        lb.itemHeight = std::max<LONG>(fm.lMaxBaselineExt, 1);
        lb.charWidth = std::max<LONG>(fm.lAveCharWidth, 1);
    }
    WinReleasePS(hps);
}

// A new font gives the items of a list box that is not owner-drawn their new height; new
// colours show at once.
void PresParamChanged(ListBox &lb, ULONG id) {
    ShowCursor(lb, false);
    if (id == PP_FONTNAMESIZE && !(lb.style & LS_OWNERDRAW)) {
        TakeFontMetrics(lb);
        if (lb.top > MaxTop(lb)) lb.top = MaxTop(lb);
        UpdateScrollBars(lb);
    }
    WinInvalidateRect(lb.hwnd, nullptr, FALSE);
    ShowCursor(lb, true);
}

void Create(HWND hwnd, const CREATESTRUCT *cs) {
    auto *lb = new ListBox;
    lb->hwnd = hwnd;
    lb->style = cs ? cs->flStyle : WinQueryWindowULong(hwnd, QWL_STYLE);
    lb->id = WinQueryWindowUShort(hwnd, QWS_ID);
    controls::SetStateOf(hwnd, lb);
    WinSetWindowULong(hwnd, QWL_STYLE, WinQueryWindowULong(hwnd, QWL_STYLE) | WS_CLIPCHILDREN);
    TakeFontMetrics(*lb);
    if (lb->style & LS_OWNERDRAW) {
        // The owner says how high its items are (low word) and how wide (high word).
        MRESULT r = WinSendMsg(Owner(*lb), WM_MEASUREITEM, MPFROMSHORT(lb->id), MPFROMSHORT(0));
        if (SHORT1FROMMR(r)) lb->itemHeight = SHORT1FROMMR(r);
        if (lb->style & LS_HORZSCROLL) lb->extent = SHORT2FROMMR(r);
    }
    CreateScrollBars(*lb);
}

// Without LS_NOADJUSTPOS the list box's height is cut to a whole number of items, its top
// edge kept where it was asked for.
void AdjustHeight(const ListBox &lb, SWP &swp) {
    if ((lb.style & LS_NOADJUSTPOS) || !(swp.fl & SWP_SIZE) || lb.itemHeight <= 0) return;
    LONG fixed = 2 * kBorder + ((lb.style & LS_HORZSCROLL) ? ScrollBarHeight() : 0);
    LONG rows = (swp.cy - fixed) / lb.itemHeight;
    if (rows < 1) return;
    LONG cy = fixed + rows * lb.itemHeight;
    if (cy == swp.cy) return;
    if (!(swp.fl & SWP_MOVE)) {
        // The position has to change with the size; it is the window's present one.
        SWP now;
        WinQueryWindowPos(lb.hwnd, &now);
        swp.x = now.x;
        swp.y = now.y;
        swp.fl |= SWP_MOVE;
    }
    swp.y += swp.cy - cy;
    swp.cy = cy;
}

MRESULT EXPENTRY ListBoxProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CREATE) {
        auto *cs = static_cast<const CREATESTRUCT *>(mp2);
        Create(hwnd, cs);
        if (cs && cs->cy > 0) {
            // The size asked for is cut to whole items as a later sizing would be.
            SWP swp{};
            swp.fl = SWP_SIZE | SWP_MOVE;
            swp.x = cs->x;
            swp.y = cs->y;
            swp.cx = cs->cx;
            swp.cy = cs->cy;
            AdjustHeight(*ListBoxOf(hwnd), swp);
            if (swp.cy != cs->cy)
                WinSetWindowPos(hwnd, 0, swp.x, swp.y, swp.cx, swp.cy,
                                SWP_SIZE | SWP_MOVE | SWP_NOADJUST);
        }
        return 0;
    }
    ListBox *lbp = ListBoxOf(hwnd);
    if (!lbp) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    ListBox &lb = *lbp;
    MRESULT result = 0;
    if (HandleInput(lb, msg, mp1, mp2, result)) return result;
    switch (msg) {
        case WM_DESTROY:
            controls::SetStateOf(hwnd, nullptr);
            delete lbp;
            return 0;
        case WM_PAINT:
            lb.stale = false;  // the whole of it was due for painting
            Paint(lb);
            return 0;
        case WM_SIZE:
            PlaceScrollBars(lb);
            if (lb.top > MaxTop(lb)) lb.top = MaxTop(lb);
            UpdateScrollBars(lb);
            WinInvalidateRect(hwnd, nullptr, FALSE);
            return 0;
        case WM_ADJUSTWINDOWPOS:
            if (mp1) AdjustHeight(lb, *static_cast<PSWP>(mp1));
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
        case WM_VSCROLL:
        case WM_HSCROLL:
            HandleScroll(lb, msg, mp1, mp2);
            return 0;
        case WM_PRESPARAMCHANGED:
            PresParamChanged(lb, LONGFROMMP(mp1));
            return 0;
        case LM_QUERYITEMCOUNT:
            return FromShort(Count(lb));
        case LM_INSERTITEM:
            return FromShort(Insert(lb, Short1(mp1), static_cast<const char *>(mp2)));
        case LM_DELETEITEM:
            return FromShort(Delete(lb, Short1(mp1)));
        case LM_DELETEALL:
            DeleteAll(lb);
            return MRFROMLONG(TRUE);
        case LM_SETTOPINDEX: {
            LONG i = Short1(mp1);
            if (!Valid(lb, i)) return MRFROMLONG(FALSE);
            SetTop(lb, i);
            return MRFROMLONG(TRUE);
        }
        case LM_QUERYTOPINDEX:
            return FromShort(Count(lb) ? lb.top : LIT_NONE);
        case LM_SELECTITEM:
            return MRFROMLONG(SelectItem(lb, Short1(mp1), SHORT1FROMMP(mp2) != 0));
        case LM_QUERYSELECTION:
            return FromShort(QuerySelection(lb, Short1(mp1)));
        case LM_SETITEMTEXT: {
            LONG i = Short1(mp1);
            if (!Valid(lb, i)) return MRFROMLONG(FALSE);
            lb.items[static_cast<size_t>(i)].text = mp2 ? static_cast<const char *>(mp2) : "";
            Measure(lb, i);
            InvalidateItem(lb, i);
            return MRFROMLONG(TRUE);
        }
        case LM_QUERYITEMTEXTLENGTH: {
            LONG i = Short1(mp1);
            if (!Valid(lb, i)) return FromShort(LIT_ERROR);
            return FromShort(static_cast<LONG>(lb.items[static_cast<size_t>(i)].text.size()));
        }
        case LM_QUERYITEMTEXT:
            return FromShort(
                QueryItemText(lb, Short1(mp1), SHORT2FROMMP(mp1), static_cast<char *>(mp2)));
        case LM_SETITEMHANDLE: {
            LONG i = Short1(mp1);
            if (!Valid(lb, i)) return MRFROMLONG(FALSE);
            lb.items[static_cast<size_t>(i)].handle = mp2;
            return MRFROMLONG(TRUE);
        }
        case LM_QUERYITEMHANDLE: {
            LONG i = Short1(mp1);
            return Valid(lb, i) ? MRFROMP(lb.items[static_cast<size_t>(i)].handle) : MRFROMLONG(0);
        }
        case LM_SEARCHSTRING:
            return FromShort(
                Search(lb, SHORT1FROMMP(mp1), Short2(mp1), static_cast<const char *>(mp2)));
        case LM_SETITEMHEIGHT: {
            LONG h = static_cast<LONG>(LONGFROMMP(mp1));
            if (h <= 0 || h > 0x7fff) return MRFROMLONG(FALSE);
            ShowCursor(lb, false);
            lb.itemHeight = h;
            if (lb.top > MaxTop(lb)) lb.top = MaxTop(lb);
            WinInvalidateRect(hwnd, nullptr, FALSE);
            UpdateScrollBars(lb);
            return MRFROMLONG(TRUE);
        }
        default:
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

void RegisterListBoxClass(HAB hab) {
    controls::RegisterControlClass(hab, WC_LISTBOX, ListBoxProc, CS_PARENTCLIP | CS_SYNCPAINT);
}

struct Installer {
    Installer() { AddProcessJoinHandler(RegisterListBoxClass); }
} g_installer;

}  // namespace

ListBox *ListBoxOf(HWND hwnd) {
    return controls::StateOf<ListBox>(hwnd);
}

LONG Count(const ListBox &lb) {
    return static_cast<LONG>(lb.items.size());
}

bool Multiple(const ListBox &lb) {
    return (lb.style & (LS_MULTIPLESEL | LS_EXTENDEDSEL)) != 0;
}

HWND Owner(const ListBox &lb) {
    return WinQueryWindow(lb.hwnd, QW_OWNER);
}

void Notify(const ListBox &lb, USHORT code) {
    controls::NotifyOwner(lb.hwnd, code, MPFROMLONG(lb.hwnd));
}

RECTL ItemArea(const ListBox &lb) {
    RECTL r;
    WinQueryWindowRect(lb.hwnd, &r);
    r.xLeft += kBorder;
    r.yBottom += kBorder;
    r.xRight -= kBorder;
    r.yTop -= kBorder;
    if (lb.vscroll) r.xRight -= ScrollBarWidth();
    if (lb.hscroll) r.yBottom += ScrollBarHeight();
    if (r.xRight < r.xLeft) r.xRight = r.xLeft;
    if (r.yTop < r.yBottom) r.yTop = r.yBottom;
    return r;
}

LONG VisibleCount(const ListBox &lb) {
    RECTL a = ItemArea(lb);
    return std::max<LONG>((a.yTop - a.yBottom) / lb.itemHeight, 1);
}

LONG MaxTop(const ListBox &lb) {
    return std::max<LONG>(Count(lb) - VisibleCount(lb), 0);
}

RECTL ItemRect(const ListBox &lb, LONG index) {
    RECTL a = ItemArea(lb);
    LONG top = a.yTop - (index - lb.top) * lb.itemHeight;
    return RECTL{a.xLeft, top - lb.itemHeight, a.xRight, top};
}

LONG ItemAt(const ListBox &lb, LONG y) {
    RECTL a = ItemArea(lb);
    if (y >= a.yTop || y < a.yBottom) return -1;
    LONG i = lb.top + (a.yTop - 1 - y) / lb.itemHeight;
    return i < Count(lb) ? i : -1;
}

bool SetSelected(ListBox &lb, LONG index, bool select) {
    Item &item = lb.items[static_cast<size_t>(index)];
    if (item.selected == select) return false;
    if (!Multiple(lb)) {
        if (select && lb.selected >= 0 && lb.selected != index) {
            LONG old = lb.selected;
            lb.items[static_cast<size_t>(old)].selected = false;
            ShowSelectionChange(lb, old, true);
        }
        lb.selected = select ? index : -1;
    }
    item.selected = select;
    ShowSelectionChange(lb, index, !select);
    return true;
}

bool DeselectAllBut(ListBox &lb, LONG keep) {
    bool changed = false;
    if (!Multiple(lb)) {
        if (lb.selected >= 0 && lb.selected != keep) changed = SetSelected(lb, lb.selected, false);
        return changed;
    }
    LONG n = Count(lb);
    for (LONG i = 0; i < n; ++i)
        if (i != keep && lb.items[static_cast<size_t>(i)].selected)
            changed = SetSelected(lb, i, false) || changed;
    return changed;
}

void SetCursor(ListBox &lb, LONG index) {
    if (index == lb.cursor) return;
    ShowCursor(lb, false);
    lb.cursor = index;
    ShowCursor(lb, true);
}

void SetTop(ListBox &lb, LONG top) {
    top = std::clamp<LONG>(top, 0, MaxTop(lb));
    if (top == lb.top) return;
    ShowCursor(lb, false);
    LONG delta = top - lb.top;
    lb.top = top;
    RECTL a = ItemArea(lb);
    uint64_t now = MonotonicNs();
    bool burst = now - lb.lastScrollNs < kBurstNs;
    lb.lastScrollNs = now;
    if (lb.stale) {
        // The whole area is drawn when the burst's refresh comes.
    } else if (burst && WinIsWindowVisible(lb.hwnd)) {
        // All of it is painted, once, when the burst has gone on for a frame's time (or
        // at once by WinUpdateWindow).
        lb.stale = true;
        WinInvalidateRect(lb.hwnd, nullptr, FALSE);
        HoldPaint(lb.hwnd, kRefreshMs);
    } else if (std::abs(delta) < VisibleCount(lb)) {
        // What stays in view moves with the pels; only what comes into view is painted.
        WinScrollWindow(lb.hwnd, 0, delta * lb.itemHeight, &a, &a, 0, nullptr, SW_INVALIDATERGN);
    } else {
        WinInvalidateRect(lb.hwnd, &a, FALSE);
    }
    ShowCursor(lb, true);
    UpdateScrollBars(lb);
    Notify(lb, LN_SCROLL);
}

void MakeVisible(ListBox &lb, LONG index) {
    if (index < 0) return;
    if (index < lb.top)
        SetTop(lb, index);
    else if (index >= lb.top + VisibleCount(lb))
        SetTop(lb, index - VisibleCount(lb) + 1);
}

void SetXOffset(ListBox &lb, LONG x) {
    RECTL a = ItemArea(lb);
    LONG most = std::max<LONG>(lb.extent - (a.xRight - a.xLeft), 0);
    x = std::clamp<LONG>(x, 0, most);
    if (x == lb.xOffset) return;
    ShowCursor(lb, false);
    lb.xOffset = x;
    WinInvalidateRect(lb.hwnd, &a, FALSE);
    UpdateScrollBars(lb);
    Notify(lb, LN_SCROLL);
}

}  // namespace pm::listbox
