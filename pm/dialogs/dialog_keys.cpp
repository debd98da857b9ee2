// Dialog keyboard navigation, as WinDefDlgProc applies it to keys its items pass up: Tab and
// Shift+Tab through the WS_TABSTOP items, the arrows within a WS_GROUP group, mnemonics
// (WM_MATCHMNEMONIC to the items), Enter for the focus or default push button (DID_OK without
// one) and Esc for DID_CANCEL.
#include <algorithm>

#include "dialogs/dialog_internal.h"

namespace pm::dialogs {
namespace {

bool Usable(HWND h) {
    ULONG style = WinQueryWindowULong(h, QWL_STYLE);
    return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

size_t IndexOf(const std::vector<HWND> &items, HWND h) {
    return static_cast<size_t>(std::find(items.begin(), items.end(), h) - items.begin());
}

// The first and one past the last index of the group holding item i.
std::pair<size_t, size_t> GroupOf(const std::vector<HWND> &items, size_t i) {
    size_t first = i;
    while (first > 0 && !(WinQueryWindowULong(items[first], QWL_STYLE) & WS_GROUP)) --first;
    size_t last = i + 1;
    while (last < items.size() && !(WinQueryWindowULong(items[last], QWL_STYLE) & WS_GROUP)) ++last;
    return {first, last};
}

// Tab into a group of radio buttons lands on its checked button.
HWND CheckedRadioOf(const std::vector<HWND> &items, size_t i) {
    auto [first, last] = GroupOf(items, i);
    for (size_t k = first; k < last; ++k)
        if (Usable(items[k]) && (DialogCodeOf(items[k]) & DLGC_RADIOBUTTON) &&
            SHORT1FROMMR(WinSendMsg(items[k], BM_QUERYCHECK, 0, 0)))
            return items[k];
    return items[i];
}

void FocusItem(HWND h) {
    WinSetFocus(HWND_DESKTOP, h);
}

void Tab(HWND dlg, HWND current, bool back) {
    std::vector<HWND> items = DialogItems(dlg);
    if (items.empty()) return;
    size_t n = items.size(), at = IndexOf(items, current);
    size_t start = at < n ? at : (back ? 0 : n - 1);
    for (size_t step = 1; step <= n; ++step) {
        size_t k = back ? (start + n - step) % n : (start + step) % n;
        HWND h = items[k];
        if (!(WinQueryWindowULong(h, QWL_STYLE) & WS_TABSTOP) || !Usable(h)) continue;
        if (DialogCodeOf(h) & DLGC_RADIOBUTTON) h = CheckedRadioOf(items, k);
        FocusItem(h);
        return;
    }
}

void Arrow(HWND dlg, HWND current, bool back) {
    std::vector<HWND> items = DialogItems(dlg);
    size_t at = IndexOf(items, current);
    if (at >= items.size()) return;
    auto [first, last] = GroupOf(items, at);
    size_t n = last - first;
    for (size_t step = 1; step < n; ++step) {
        size_t k = first + (back ? (at - first + n - step) % n : (at - first + step) % n);
        HWND h = items[k];
        ULONG code = DialogCodeOf(h);
        if (!Usable(h) || (code & DLGC_STATIC)) continue;
        FocusItem(h);
        // Moving onto a radio button chooses it.
        if (code & DLGC_RADIOBUTTON) WinSendMsg(h, BM_CLICK, MPFROMSHORT(TRUE), 0);
        return;
    }
}

void Enter(HWND dlg, HWND current) {
    if (current && Usable(current) && (DialogCodeOf(current) & DLGC_PUSHBUTTON)) {
        WinSendMsg(current, BM_CLICK, MPFROMSHORT(TRUE), 0);
        return;
    }
    for (HWND h : DialogItems(dlg)) {
        ULONG code = DialogCodeOf(h);
        if ((code & DLGC_PUSHBUTTON) && (code & DLGC_DEFAULT)) {
            if (Usable(h)) WinSendMsg(h, BM_CLICK, MPFROMSHORT(TRUE), 0);
            return;
        }
    }
    WinSendMsg(dlg, WM_COMMAND, MPFROMSHORT(DID_OK), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
}

// A mnemonic chooses the first item after the focus that claims it: a button is focused and
// pressed; a static text or group box hands the focus to the next item that takes it.
bool Mnemonic(HWND dlg, HWND current, USHORT ch) {
    std::vector<HWND> items = DialogItems(dlg);
    size_t n = items.size(), at = IndexOf(items, current);
    size_t start = at < n ? at : n - 1;
    for (size_t step = 1; step <= n; ++step) {
        size_t k = (start + step) % n;
        HWND h = items[k];
        if (!Usable(h) || !SHORT1FROMMR(WinSendMsg(h, WM_MATCHMNEMONIC, MPFROMSHORT(ch), 0)))
            continue;
        ULONG code = DialogCodeOf(h);
        if (code & DLGC_STATIC) {
            for (size_t j = 1; j < n; ++j) {
                HWND next = items[(k + j) % n];
                if (Usable(next) && !(DialogCodeOf(next) & DLGC_STATIC)) {
                    FocusItem(next);
                    break;
                }
            }
            return true;
        }
        FocusItem(h);
        if (code & (DLGC_PUSHBUTTON | DLGC_CHECKBOX | DLGC_RADIOBUTTON))
            WinSendMsg(h, BM_CLICK, MPFROMSHORT(TRUE), 0);
        return true;
    }
    return false;
}

}  // namespace

void FollowFocus(HWND dlg, DialogState &d) {
    HWND item = ItemHolding(dlg, WinQueryFocus(HWND_DESKTOP));
    if (!item || item == d.lastFocus) return;
    d.lastFocus = item;
    HWND want = (DialogCodeOf(item) & DLGC_PUSHBUTTON) ? item : d.templateDefault;
    for (HWND h : DialogItems(dlg)) {
        ULONG code = DialogCodeOf(h);
        if (!(code & DLGC_PUSHBUTTON)) continue;
        bool isDefault = (code & DLGC_DEFAULT) != 0;
        if (isDefault != (h == want)) WinSendMsg(h, BM_SETDEFAULT, MPFROMSHORT(h == want), 0);
    }
}

bool DialogKey(HWND dlg, MPARAM mp1, MPARAM mp2) {
    USHORT fs = SHORT1FROMMP(mp1);
    if (fs & KC_KEYUP) return false;
    HWND current = ItemHolding(dlg, WinQueryFocus(HWND_DESKTOP));
    bool shift = (fs & KC_SHIFT) != 0, ctrlAlt = (fs & (KC_CTRL | KC_ALT)) != 0;
    if (fs & KC_VIRTUALKEY) {
        switch (SHORT2FROMMP(mp2)) {
            case VK_TAB:
                if (ctrlAlt) return false;
                Tab(dlg, current, shift);
                return true;
            case VK_BACKTAB:
                if (ctrlAlt) return false;
                Tab(dlg, current, true);
                return true;
            case VK_LEFT:
            case VK_UP:
                if (ctrlAlt) return false;
                Arrow(dlg, current, true);
                return true;
            case VK_RIGHT:
            case VK_DOWN:
                if (ctrlAlt) return false;
                Arrow(dlg, current, false);
                return true;
            case VK_ENTER:
            case VK_NEWLINE:
                if (ctrlAlt) return false;
                Enter(dlg, current);
                return true;
            case VK_ESC:
                if (ctrlAlt) return false;
                WinSendMsg(dlg, WM_COMMAND, MPFROMSHORT(DID_CANCEL),
                           MPFROM2SHORT(CMDSRC_OTHER, FALSE));
                return true;
            default:
                break;
        }
    }
    USHORT ch = SHORT1FROMMP(mp2) & 0xFF;
    if (ch > ' ' && ((fs & KC_CHAR) || (fs & KC_ALT)) && !(fs & KC_CTRL))
        return Mnemonic(dlg, current, ch);
    return false;
}

}  // namespace pm::dialogs
