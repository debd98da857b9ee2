// The items of a menu window: finding one by id (in the menu and its submenus), inserting,
// deleting and removing, attributes with the one hilited item, mnemonics, and adopting the
// window of a submenu.
#include <cctype>

#include "controls/menu_window.h"

namespace pm::menu {

namespace {

// Submenus nest no deeper than this; a chain that loops back is cut there.
constexpr int kMaxDepth = 32;

Found FindIn(Menu &m, USHORT id, bool submenus, int depth) {
    for (size_t i = 0; i < m.items.size(); ++i)
        if (m.items[i].id == id) return Found{&m, static_cast<int>(i)};
    if (!submenus || depth >= kMaxDepth) return {};
    for (size_t i = 0; i < m.items.size(); ++i) {
        Menu *sub = m.items[i].submenu ? MenuOf(m.items[i].submenu) : nullptr;
        if (!sub) continue;
        if (Found f = FindIn(*sub, id, true, depth + 1)) return f;
    }
    return {};
}

}  // namespace

Found FindItem(Menu &m, USHORT id, bool submenus) {
    return FindIn(m, id, submenus, 0);
}

bool Selectable(const Item &item) {
    if (item.style & (MIS_SEPARATOR | MIS_STATIC)) return false;
    return !(item.attr & MIA_DISABLED);
}

char MnemonicOf(const std::string &text) {
    size_t at = text.find('~');
    if (at == std::string::npos || at + 1 >= text.size() || text[at + 1] == '\t') return 0;
    return static_cast<char>(std::toupper(static_cast<unsigned char>(text[at + 1])));
}

int HilitedIndex(const Menu &m) {
    for (size_t i = 0; i < m.items.size(); ++i)
        if (m.items[i].attr & MIA_HILITED) return static_cast<int>(i);
    return -1;
}

void Changed(Menu &m) {
    m.layoutDirty = true;
    WinInvalidateRect(m.hwnd, nullptr, FALSE);
}

void AdoptSubmenu(Menu &parent, HWND sub) {
    if (!sub || !WinIsWindow(0, sub)) return;
    HWND desktop = WinQueryDesktopWindow(0, 0);
    WinShowWindow(sub, FALSE);
    if (WinQueryWindow(sub, QW_PARENT) != desktop) WinSetParent(sub, HWND_DESKTOP, FALSE);
    WinSetOwner(sub, parent.hwnd);
    if (Menu *s = MenuOf(sub)) s->parentMenu = parent.hwnd;
}

SHORT InsertItem(Menu &m, const MENUITEM &mi, const char *text) {
    Item item;
    item.style = mi.afStyle;
    item.attr = static_cast<USHORT>(mi.afAttribute & ~MIA_HILITED);
    item.id = mi.id;
    item.handle = mi.hItem;
    if ((item.style & MIS_SUBMENU) && mi.hwndSubMenu && MenuOf(mi.hwndSubMenu)) {
        item.submenu = mi.hwndSubMenu;
        AdoptSubmenu(m, item.submenu);
    } else {
        item.style = static_cast<USHORT>(item.style & ~MIS_SUBMENU);
    }
    if (text && !(item.style & (MIS_SEPARATOR | MIS_BITMAP | MIS_OWNERDRAW))) item.text = text;
    size_t pos = m.items.size();
    if (mi.iPosition >= 0 && static_cast<size_t>(mi.iPosition) < m.items.size())
        pos = static_cast<size_t>(mi.iPosition);
    else if (mi.iPosition != MIT_END && mi.iPosition < 0)
        return MIT_ERROR;
    m.items.insert(m.items.begin() + static_cast<long>(pos), item);
    Changed(m);
    return static_cast<SHORT>(pos);
}

SHORT RemoveItem(Menu &m, USHORT id, bool submenus, bool destroy) {
    Found f = FindItem(m, id, submenus);
    if (!f) return MIT_ERROR;
    Menu &owner = *f.menu;
    HWND sub = f.item().submenu;
    if (sub) {
        if (Menu *s = MenuOf(sub)) CloseSubmenusOf(*s);
        if (HilitedIndex(owner) == f.index) CloseSubmenusOf(owner);
    }
    owner.items.erase(owner.items.begin() + f.index);
    Changed(owner);
    if (sub) {
        if (destroy) {
            WinDestroyWindow(sub);
        } else if (Menu *s = MenuOf(sub)) {
            WinShowWindow(sub, FALSE);
            s->parentMenu = 0;
        }
    }
    return static_cast<SHORT>(owner.items.size());
}

void SetAttributes(const Found &f, USHORT mask, USHORT data) {
    Menu &m = *f.menu;
    Item &item = f.item();
    USHORT before = item.attr;
    USHORT after = static_cast<USHORT>((before & ~mask) | (data & mask));
    if ((mask & MIA_HILITED) && (after & MIA_HILITED)) {
        // One item is hilited at a time.
        for (size_t i = 0; i < m.items.size(); ++i)
            if (static_cast<int>(i) != f.index && (m.items[i].attr & MIA_HILITED)) {
                m.items[i].attr &= static_cast<USHORT>(~MIA_HILITED);
                InvalidateItem(m, static_cast<int>(i));
            }
    }
    item.attr = after;
    if (after != before) InvalidateItem(m, f.index);
}

}  // namespace pm::menu
