// The list box (WC_LISTBOX): the state one list box keeps in its process and the parts its
// files share: item storage and selection (listbox.cpp), drawing (listbox_paint.cpp), mouse
// and keyboard (listbox_input.cpp) and its scroll bars (listbox_scroll.cpp).
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#define INCL_WIN
#define INCL_GPI
#include <os2.h>

namespace pm::listbox {

struct Item {
    std::string text;
    // The program's handle of the item, as wide as a message parameter: programs keep the
    // address of their own record there, and an address has 64 bits here.
    MPARAM handle = nullptr;
    bool selected = false;
};

// Items live in a deque: taking the first and appending at the end cost constant time, and
// an index reaches its item directly.
struct ListBox {
    HWND hwnd = 0;
    ULONG style = 0;
    USHORT id = 0;
    std::deque<Item> items;
    LONG top = 0;        // the first item shown
    LONG cursor = -1;    // the item with the keyboard cursor, -1 before there is one
    LONG anchor = 0;     // extended selection: where a range with Shift starts
    LONG selected = -1;  // single selection: the selected item
    LONG itemHeight = 1;
    LONG extent = 0;   // the widest item in pels, for horizontal scrolling
    LONG xOffset = 0;  // how far the items are scrolled to the left
    LONG charWidth = 6;
    bool focus = false;
    bool tracking = false;       // button 1 went down on the items and is still down
    bool cursorShown = false;    // the cursor frame is on the screen (drawn inverted)
    bool scrollPending = false;  // the scroll bars wait for the next paint to be told
    // Scrolled in a burst: what the screen shows of the items is out of date; all of the
    // list box is due for painting, which its thread holds back for a frame's time.
    bool stale = false;
    uint64_t lastScrollNs = 0;  // when the items last scrolled (CLOCK_MONOTONIC)
    HWND vscroll = 0, hscroll = 0;
    // What the scroll bars were last told, so unchanged settings are not sent again.
    LONG vPos = -1, vLast = -1, vVisible = -1, vTotal = -1;
    LONG hPos = -1, hLast = -1, hVisible = -1, hTotal = -1;
};

ListBox *ListBoxOf(HWND hwnd);
LONG Count(const ListBox &lb);
bool Multiple(const ListBox &lb);  // LS_MULTIPLESEL or LS_EXTENDEDSEL
HWND Owner(const ListBox &lb);
// WM_CONTROL to the owner: mp1 = MPFROM2SHORT(id, code), mp2 = the list box.
void Notify(const ListBox &lb, USHORT code);

// Geometry (window coordinates): where the items go, inside the border and the scroll bars.
constexpr LONG kBorder = 1;
RECTL ItemArea(const ListBox &lb);
LONG VisibleCount(const ListBox &lb);  // whole items that fit
LONG MaxTop(const ListBox &lb);
RECTL ItemRect(const ListBox &lb, LONG index);  // may lie outside the area
LONG ItemAt(const ListBox &lb, LONG y);         // the item at height y, -1 for none

// Drawing (listbox_paint.cpp).
void Paint(ListBox &lb);
// Shows the change of one item's selection now: owner-drawn items through WM_DRAWITEM
// with the old and the new state.
void ShowSelectionChange(ListBox &lb, LONG index, bool oldState);
// Shows or takes off the cursor frame (shown only while the list box has the focus).
void ShowCursor(ListBox &lb, bool show);
void InvalidateItem(const ListBox &lb, LONG index);
// The items from `index` on move a row up (an item before them went) or down (one came):
// the pels in view move along and only the row that opens is painted.
void ShiftItemsFrom(const ListBox &lb, LONG index, bool up);
LONG TextWidth(HWND hwnd, const std::string &text);

// Selection and scrolling (listbox.cpp).
// Selects or deselects one item; in single selection selecting one deselects the other.
// Returns whether anything changed.
bool SetSelected(ListBox &lb, LONG index, bool select);
// Deselects everything except `keep` (-1: everything). Returns whether anything changed.
bool DeselectAllBut(ListBox &lb, LONG keep);
void SetCursor(ListBox &lb, LONG index);
// Scrolls the items so that `top` is the first one shown. A scroll that comes within a
// moment of the one before (a list that follows the lines arriving) moves no pels: the
// list box is painted whole, once, when the burst has gone on for a frame's time.
void SetTop(ListBox &lb, LONG top);
void MakeVisible(ListBox &lb, LONG index);
void SetXOffset(ListBox &lb, LONG x);

// Mouse and keyboard (listbox_input.cpp): true when the message was handled.
bool HandleInput(ListBox &lb, ULONG msg, MPARAM mp1, MPARAM mp2, MRESULT &result);

// Scroll bars (listbox_scroll.cpp).
void CreateScrollBars(ListBox &lb);
void PlaceScrollBars(ListBox &lb);
// Has the bars told the range and position of the items: at the list box's next paint
// while it shows, else now (ApplyScrollBars tells them now).
void UpdateScrollBars(ListBox &lb);
void ApplyScrollBars(ListBox &lb);
LONG ScrollBarWidth();   // of the vertical bar
LONG ScrollBarHeight();  // of the horizontal bar
bool HandleScroll(ListBox &lb, ULONG msg, MPARAM mp1, MPARAM mp2);

}  // namespace pm::listbox
