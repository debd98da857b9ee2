// The list box's mouse and keyboard: a click selects (or, with multiple selection, toggles)
// the item under the pointer and dragging with single selection carries the selection
// along; a double click and Enter notify LN_ENTER; the cursor keys, Page Up/Down, Home and
// End move the cursor (and, with single or extended selection, the selection); Space
// toggles the cursor item with multiple selection; a letter goes to the next item that
// starts with it. The focus comes and goes with LN_SETFOCUS and LN_KILLFOCUS.
#include <algorithm>
#include <cctype>

#include "controls/control_base.h"
#include "controls/listbox.h"

namespace pm::listbox {

namespace {

// The selection after the cursor moved to `index` by the keyboard or the pointer.
// `shift` / `ctrl`: the KC_SHIFT / KC_CTRL state. Returns whether the selection changed.
bool SelectForMove(ListBox &lb, LONG index, bool shift, bool ctrl) {
    if (!(lb.style & (LS_MULTIPLESEL | LS_EXTENDEDSEL))) return SetSelected(lb, index, true);
    if (lb.style & LS_MULTIPLESEL) return false;  // the cursor moves alone
    // Extended selection: a range from the anchor with Shift, the cursor alone without.
    if (ctrl && !shift) return false;
    bool changed = false;
    if (shift) {
        LONG lo = std::min(lb.anchor, index), hi = std::max(lb.anchor, index);
        for (LONG i = 0; i < Count(lb); ++i)
            changed = SetSelected(lb, i, i >= lo && i <= hi) || changed;
        return changed;
    }
    lb.anchor = index;
    changed = DeselectAllBut(lb, index);
    return SetSelected(lb, index, true) || changed;
}

void MoveCursorTo(ListBox &lb, LONG index, bool shift, bool ctrl) {
    LONG n = Count(lb);
    if (!n) return;
    index = std::clamp<LONG>(index, 0, n - 1);
    MakeVisible(lb, index);
    SetCursor(lb, index);
    if (SelectForMove(lb, index, shift, ctrl)) Notify(lb, LN_SELECT);
}

// The next item after the cursor whose text starts with `c`, letters without case.
LONG NextStartingWith(const ListBox &lb, char c) {
    LONG n = Count(lb);
    for (LONG k = 1; k <= n; ++k) {
        LONG i = ((lb.cursor < 0 ? -1 : lb.cursor) + k) % n;
        const std::string &t = lb.items[static_cast<size_t>(i)].text;
        if (!t.empty() && std::tolower(static_cast<unsigned char>(t[0])) ==
                              std::tolower(static_cast<unsigned char>(c)))
            return i;
    }
    return -1;
}

bool Key(ListBox &lb, MPARAM mp1, MPARAM mp2) {
    USHORT fs = SHORT1FROMMP(mp1);
    if (fs & KC_KEYUP) return false;
    bool shift = (fs & KC_SHIFT) != 0, ctrl = (fs & KC_CTRL) != 0;
    LONG cur = lb.cursor < 0 ? 0 : lb.cursor;
    LONG page = std::max<LONG>(VisibleCount(lb) - 1, 1);
    if (fs & KC_VIRTUALKEY) {
        switch (SHORT2FROMMP(mp2)) {
            case VK_UP:
                MoveCursorTo(lb, lb.cursor < 0 ? 0 : cur - 1, shift, ctrl);
                return true;
            case VK_DOWN:
                MoveCursorTo(lb, lb.cursor < 0 ? 0 : cur + 1, shift, ctrl);
                return true;
            case VK_PAGEUP:
                MoveCursorTo(lb, cur - page, shift, ctrl);
                return true;
            case VK_PAGEDOWN:
                MoveCursorTo(lb, cur + page, shift, ctrl);
                return true;
            case VK_HOME:
                MoveCursorTo(lb, 0, shift, ctrl);
                return true;
            case VK_END:
                MoveCursorTo(lb, Count(lb) - 1, shift, ctrl);
                return true;
            case VK_LEFT:
                if (!(lb.style & LS_HORZSCROLL)) return false;
                SetXOffset(lb, lb.xOffset - lb.charWidth);
                return true;
            case VK_RIGHT:
                if (!(lb.style & LS_HORZSCROLL)) return false;
                SetXOffset(lb, lb.xOffset + lb.charWidth);
                return true;
            case VK_SPACE:
                if (lb.cursor < 0 || lb.cursor >= Count(lb)) return true;
                if (Multiple(lb)) {
                    Item &item = lb.items[static_cast<size_t>(lb.cursor)];
                    if (lb.style & LS_EXTENDEDSEL) lb.anchor = lb.cursor;
                    SetSelected(lb, lb.cursor, !item.selected);
                    Notify(lb, LN_SELECT);
                } else if (SetSelected(lb, lb.cursor, true)) {
                    Notify(lb, LN_SELECT);
                }
                return true;
            case VK_NEWLINE:
            case VK_ENTER:
                Notify(lb, LN_ENTER);
                return true;
            default:
                break;
        }
    }
    if ((fs & KC_CHAR) && !ctrl && !(fs & KC_ALT)) {
        char c = static_cast<char>(SHORT1FROMMP(mp2));
        if (c == ' ' || !std::isprint(static_cast<unsigned char>(c))) return false;
        LONG i = NextStartingWith(lb, c);
        if (i >= 0) MoveCursorTo(lb, i, false, false);
        return true;
    }
    return false;
}

// A press of button 1 on the items: the focus, then the selection.
void Press(ListBox &lb, LONG x, LONG y, USHORT kc) {
    if (WinQueryFocus(HWND_DESKTOP) != lb.hwnd) WinSetFocus(HWND_DESKTOP, lb.hwnd);
    (void)x;
    LONG i = ItemAt(lb, y);
    if (i < 0) return;
    WinSetCapture(HWND_DESKTOP, lb.hwnd);
    lb.tracking = true;
    SetCursor(lb, i);
    bool changed;
    if (lb.style & LS_MULTIPLESEL) {
        changed = SetSelected(lb, i, !lb.items[static_cast<size_t>(i)].selected);
    } else if (lb.style & LS_EXTENDEDSEL) {
        if (kc & KC_CTRL) {
            lb.anchor = i;
            changed = SetSelected(lb, i, !lb.items[static_cast<size_t>(i)].selected);
        } else {
            changed = SelectForMove(lb, i, (kc & KC_SHIFT) != 0, false);
        }
    } else {
        changed = SetSelected(lb, i, true);
    }
    if (changed) Notify(lb, LN_SELECT);
}

// The pointer moving with button 1 down: single and extended selection follow it, and the
// items scroll when it leaves them above or below.
void Drag(ListBox &lb, LONG y) {
    if (lb.style & LS_MULTIPLESEL) return;
    RECTL a = ItemArea(lb);
    LONG i;
    if (y >= a.yTop)
        i = lb.top - 1;
    else if (y < a.yBottom)
        i = lb.top + VisibleCount(lb);
    else
        i = ItemAt(lb, y);
    if (i < 0 && y < a.yTop) return;
    i = std::clamp<LONG>(i, 0, Count(lb) - 1);
    if (i == lb.cursor) return;
    MakeVisible(lb, i);
    SetCursor(lb, i);
    if (SelectForMove(lb, i, (lb.style & LS_EXTENDEDSEL) != 0, false)) Notify(lb, LN_SELECT);
}

}  // namespace

bool HandleInput(ListBox &lb, ULONG msg, MPARAM mp1, MPARAM mp2, MRESULT &result) {
    LONG x = static_cast<SHORT>(SHORT1FROMMP(mp1)), y = static_cast<SHORT>(SHORT2FROMMP(mp1));
    switch (msg) {
        case WM_BUTTON1DOWN:
            Press(lb, x, y, SHORT2FROMMP(mp2));
            result = MRFROMLONG(TRUE);
            return true;
        case WM_MOUSEMOVE:
            if (lb.tracking && Count(lb)) Drag(lb, y);
            controls::SetControlPointer(lb.hwnd, SPTR_ARROW);
            result = MRFROMLONG(TRUE);
            return true;
        case WM_BUTTON1UP:
            if (lb.tracking) {
                lb.tracking = false;
                WinSetCapture(HWND_DESKTOP, 0);
            }
            result = MRFROMLONG(TRUE);
            return true;
        case WM_BUTTON1DBLCLK:
            if (ItemAt(lb, y) >= 0) Notify(lb, LN_ENTER);
            result = MRFROMLONG(TRUE);
            return true;
        case WM_CHAR:
            if (!Key(lb, mp1, mp2)) return false;
            result = MRFROMLONG(TRUE);
            return true;
        case WM_SETFOCUS: {
            bool gaining = SHORT1FROMMP(mp2) != 0;
            lb.focus = gaining;
            if (gaining && lb.cursor < 0 && Count(lb)) lb.cursor = 0;
            ShowCursor(lb, gaining);
            Notify(lb, gaining ? LN_SETFOCUS : LN_KILLFOCUS);
            result = 0;
            return true;
        }
        default:
            return false;
    }
}

}  // namespace pm::listbox
