// The menu control's own shared state: the items of one menu window with their layout, and,
// in the menu that menu mode starts from (an action bar or a pop-up menu), the state of
// menu mode. Every file of the menu control (menu*.cpp, popup_menu.cpp) works on these.
#pragma once

#include <string>
#include <vector>

#define INCL_WIN
#define INCL_GPI
#include <os2.h>

namespace pm::menu {

// The window words of the class: QWL_USER, the program's.
constexpr ULONG kWindowData = 8;

struct Item {
    USHORT style = 0;  // MIS_
    USHORT attr = 0;   // MIA_; MIA_HILITED marks the selected item
    USHORT id = 0;
    HWND submenu = 0;      // MIS_SUBMENU: the submenu window
    ULONG handle = 0;      // hItem
    std::string text;      // with its ~ marker and any \t accelerator text
    RECTL rect{};          // where the layout put it, window coordinates
    USHORT drawnAttr = 0;  // the attributes an owner-drawn item was drawn with last
};

// Menu mode, kept by the menu it started from (the root of the open menus).
struct Mode {
    bool active = false;
    std::vector<HWND> open;       // open[0] the root; each next one the submenu of the item
                                  // hilited in the one before it
    HWND focusBefore = 0;         // where the focus goes back to
    bool popup = false;           // a pop-up menu started by WinPopupMenu
    ULONG popupFlags = 0;         // its PU_ flags
    int button = 0;               // the mouse button held down in menu mode, 0 for none
    bool pressStarted = false;    // that press started menu mode or opened the pop-up
    bool moved = false;           // the pointer went beyond the motion threshold since
    POINTL pressAt{};             // where (screen)
    bool closeOnRelease = false;  // the press hit the action bar item whose submenu was open
};

struct Menu {
    HWND hwnd = 0;
    std::vector<Item> items;
    bool layoutDirty = true;
    LONG laidOutCx = -1, laidOutCy = -1;  // the window size the layout was made for
    SIZEL size{};                         // the size a vertical menu needs (submenus, pop-ups)
    HWND parentMenu = 0;                  // the menu with the item this one is the submenu of
    Mode mode;                            // used in the root only
    int resumeIndex = -1;  // the item hilited when its menu mode ended last (the root only)
};

// The state of a menu window of this thread, or nullptr.
Menu *MenuOf(HWND hwnd);
// Whether the menu lays its items out in rows (action bars and title-bar buttons).
bool IsHorizontal(HWND hwnd);
// The menu at the top of the chain of parent menus: the one menu mode runs from.
Menu *RootOf(Menu &m);
// The window the menu's notifications go to: the owner of its root.
HWND NotifyTarget(Menu &m);

// Items (menu_items.cpp).
struct Found {
    Menu *menu = nullptr;
    int index = -1;
    explicit operator bool() const { return menu != nullptr; }
    Item &item() const { return menu->items[static_cast<size_t>(index)]; }
};
// The item with `id` in `m`, or with `submenus` also in its submenus (its own items first).
Found FindItem(Menu &m, USHORT id, bool submenus);
// Whether the item can be hilited and chosen: text, owner-drawn or submenu, not disabled.
bool Selectable(const Item &item);
// The mnemonic character of a text (the one after ~), upper case; 0 for none.
char MnemonicOf(const std::string &text);
// The index of the hilited item, or -1.
int HilitedIndex(const Menu &m);
// Inserts an item (MM_INSERTITEM); its position, or MIT_ERROR.
SHORT InsertItem(Menu &m, const MENUITEM &mi, const char *text);
// Takes an item out (MM_DELETEITEM with `destroy`, MM_REMOVEITEM without); the number of
// items left in the menu it was in, or MIT_ERROR when there is none with that id.
SHORT RemoveItem(Menu &m, USHORT id, bool submenus, bool destroy);
// Sets attribute bits of an item (MM_SETITEMATTR); MIA_HILITED moves the hilite.
void SetAttributes(const Found &f, USHORT mask, USHORT data);
// Makes `sub` the submenu window of an item of `parent`: hidden, on the desktop, owned by
// `parent`.
void AdoptSubmenu(Menu &parent, HWND sub);
// The layout is due again and the window is redrawn.
void Changed(Menu &m);

// Layout (menu_layout.cpp).
void Layout(Menu &m);
// The height an action bar needs at width cx.
LONG ActionBarHeight(Menu &m, LONG cx);
// The item under a point in window coordinates, or -1.
int ItemAt(Menu &m, POINTL pt);

// Drawing (menu_paint.cpp).
void Paint(Menu &m);
void InvalidateItem(Menu &m, int index);

// Menu mode (menu_mode.cpp).
enum class Start { kBar, kBarOpen, kPress };
// Starts menu mode in a root menu: kBar hilites the first item (or `index`), kBarOpen also
// opens its submenu with its first item hilited; kPress is a mouse press on item `index`.
bool StartMode(Menu &root, Start how, int index, int button);
// Starts menu mode for a pop-up menu already placed and shown.
bool StartPopupMode(Menu &popup, int hiliteIndex, ULONG fs);
// Ends menu mode: submenus closed, capture and focus given back, WM_MENUEND sent.
void EndMode(Menu &root);
// Mouse and key messages of the root while in menu mode; true when taken.
bool ModeMouse(Menu &root, ULONG msg, MPARAM mp1, MPARAM mp2);
bool ModeChar(Menu &root, MPARAM mp1, MPARAM mp2);
// WM_CHAR to a root menu outside menu mode: F10, a lone Alt, Alt and a mnemonic.
bool IdleChar(Menu &root, MPARAM mp1, MPARAM mp2);
// MM_SELECTITEM: hilites item `index` of `m` (an open menu or the root), opening its
// submenu unless `dismissed`; -1 takes the hilite away.
bool SelectFromProgram(Menu &m, int index, bool dismissed);
// Closes every submenu shown under `m` (its item is changed or deleted).
void CloseSubmenusOf(Menu &m);

}  // namespace pm::menu
