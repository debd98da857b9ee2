// The menu control, WC_MENU ("#4"): its registration in every process, its window procedure
// (painting, the mouse and the keys in and out of menu mode) and the MM_ messages that
// programs query and change menus with. Action bars (MS_ACTIONBAR), pull-downs, cascades
// and pop-up menus are all windows of this class; submenus are top-level windows owned by
// their parent menu.
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "controls/menu.h"
#include "controls/menu_window.h"
#include "wm/upcalls.h"

namespace pm::menu {

namespace {

constexpr int kMaxChain = 32;  // parent menus followed at most (a loop ends there)

// The state of the menus of this process, by window; a handle is never reused for
// another window, so a destroyed menu's handle finds nothing.
std::mutex g_menusLock;
std::unordered_map<HWND, Menu *> g_menus;

bool IsMouseMessage(ULONG msg) {
    return msg == WM_MOUSEMOVE || (msg >= WM_BUTTON1DOWN && msg <= WM_BUTTON3DBLCLK);
}

// The messages that follow the button messages (clicks, motion, gestures): menu mode has
// no use for them.
bool IsMouseFollower(ULONG msg) {
    return (msg >= WM_CHORD && msg <= WM_ENDSELECT) && msg != WM_CONTEXTHELP && msg != WM_TEXTEDIT;
}

// A mouse message of a submenu, in the coordinates of the root that holds menu mode.
MPARAM PointForRoot(HWND from, HWND root, MPARAM mp1) {
    POINTL pt{static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1))};
    WinMapWindowPoints(from, root, &pt, 1);
    return MPFROM2SHORT(static_cast<SHORT>(pt.x), static_cast<SHORT>(pt.y));
}

// Whether an item and the items its menu hangs from are enabled (MM_ISITEMVALID).
bool ItemValid(const Found &f) {
    if (f.item().attr & MIA_DISABLED) return false;
    Menu *m = f.menu;
    for (int n = 0; n < kMaxChain && m->parentMenu; ++n) {
        Menu *parent = MenuOf(m->parentMenu);
        if (!parent) break;
        for (const Item &it : parent->items)
            if (it.submenu == m->hwnd && (it.attr & MIA_DISABLED)) return false;
        m = parent;
    }
    return true;
}

USHORT QuerySelItemId(Menu &m, bool submenus) {
    Menu *at = &m;
    USHORT id = static_cast<USHORT>(MIT_NONE);
    for (int n = 0; n < kMaxChain && at; ++n) {
        int i = HilitedIndex(*at);
        if (i < 0) break;
        const Item &it = at->items[static_cast<size_t>(i)];
        id = it.id;
        if (!submenus || !it.submenu) break;
        Menu *sub = MenuOf(it.submenu);
        if (!sub || HilitedIndex(*sub) < 0) break;
        at = sub;
    }
    return id;
}

bool QueryItem(Menu &m, MPARAM mp1, MENUITEM *mi) {
    if (!mi) return false;
    Found f = FindItem(m, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1) != 0);
    if (!f) return false;
    const Item &it = f.item();
    mi->iPosition = static_cast<SHORT>(f.index);
    mi->afStyle = it.style;
    mi->afAttribute = it.attr;
    mi->id = it.id;
    mi->hwndSubMenu = it.submenu;
    mi->hItem = it.handle;
    return true;
}

// MM_SETITEM: the style, attributes, submenu and handle of the item with mi->id.
bool SetItem(Menu &m, MPARAM mp1, const MENUITEM *mi) {
    if (!mi) return false;
    Found f = FindItem(m, mi->id, SHORT2FROMMP(mp1) != 0);
    if (!f) return false;
    Item &it = f.item();
    HWND oldSub = it.submenu;
    HWND newSub = (mi->afStyle & MIS_SUBMENU) && MenuOf(mi->hwndSubMenu) ? mi->hwndSubMenu : 0;
    if (oldSub && oldSub != newSub) {
        CloseSubmenusOf(*f.menu);
        if (Menu *s = MenuOf(oldSub)) s->parentMenu = 0;
    }
    Found g = FindItem(m, mi->id, SHORT2FROMMP(mp1) != 0);  // closing may have changed the menu
    if (!g) return false;
    Item &now = g.item();
    now.style = static_cast<USHORT>(newSub ? mi->afStyle : (mi->afStyle & ~MIS_SUBMENU));
    USHORT hilite = now.attr & MIA_HILITED;
    now.attr = static_cast<USHORT>((mi->afAttribute & ~MIA_HILITED) | hilite);
    now.submenu = newSub;
    now.handle = mi->hItem;
    if (now.style & MIS_SEPARATOR) now.text.clear();
    if (newSub && newSub != oldSub) AdoptSubmenu(*g.menu, newSub);
    Changed(*g.menu);
    return true;
}

LONG QueryItemText(Menu &m, MPARAM mp1, char *buf) {
    Found f = FindItem(m, SHORT1FROMMP(mp1), true);
    USHORT cch = SHORT2FROMMP(mp1);
    if (!f || !buf || !cch) return 0;
    const std::string &text = f.item().text;
    size_t n = text.size() < size_t(cch) - 1 ? text.size() : size_t(cch) - 1;
    std::memcpy(buf, text.data(), n);
    buf[n] = '\0';
    return static_cast<LONG>(n);
}

void Destroy(Menu *m) {
    if (!m) return;
    if (m->mode.active) EndMode(*m);
    m = MenuOf(m->hwnd);
    if (!m) return;
    std::vector<HWND> subs;
    for (const Item &it : m->items)
        if (it.submenu) subs.push_back(it.submenu);
    HWND hwnd = m->hwnd;
    // Submenus are top-level windows of their own: they go with the menu they hang from.
    for (HWND sub : subs) {
        Menu *s = MenuOf(sub);
        if (s && s->parentMenu == hwnd) WinDestroyWindow(sub);
    }
    if ((m = MenuOf(hwnd))) {
        {
            std::lock_guard<std::mutex> hold(g_menusLock);
            g_menus.erase(hwnd);
        }
        delete m;
    }
}

MRESULT Mouse(Menu &m, ULONG msg, MPARAM mp1, MPARAM mp2) {
    Menu *root = RootOf(m);
    if (root->mode.active) {
        MPARAM pt = root == &m ? mp1 : PointForRoot(m.hwnd, root->hwnd, mp1);
        ModeMouse(*root, msg, pt, mp2);
        return MRFROMSHORT(TRUE);
    }
    if (root == &m && IsHorizontal(m.hwnd) && (msg == WM_BUTTON1DOWN || msg == WM_BUTTON1DBLCLK)) {
        POINTL pt{static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1))};
        int index = ItemAt(m, pt);
        if (index >= 0 && Selectable(m.items[static_cast<size_t>(index)]))
            StartMode(m, Start::kPress, index, 1);
        return MRFROMSHORT(TRUE);
    }
    return WinDefWindowProc(m.hwnd, msg, mp1, mp2);
}

MRESULT EXPENTRY MenuProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    Menu *m = MenuOf(hwnd);
    if (msg == WM_CREATE) {
        if (m) return 0;
        m = new Menu;
        m->hwnd = hwnd;
        std::lock_guard<std::mutex> hold(g_menusLock);
        g_menus[hwnd] = m;
        return 0;
    }
    if (!m) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    if (IsMouseMessage(msg)) return Mouse(*m, msg, mp1, mp2);
    if (IsMouseFollower(msg) && RootOf(*m)->mode.active) return MRFROMSHORT(TRUE);
    switch (msg) {
        case WM_DESTROY:
            Destroy(m);
            return 0;
        case WM_PAINT:
            Paint(*m);
            return 0;
        case WM_SIZE:
            if (IsHorizontal(hwnd)) Changed(*m);
            return 0;
        case WM_ADJUSTWINDOWPOS: {
            // An action bar takes the height its rows need at the width it is given, its
            // top edge staying where it was put: a frame lays it out with this answer.
            auto *swp = static_cast<SWP *>(mp1);
            ULONG style = WinQueryWindowULong(hwnd, QWL_STYLE);
            if (swp && (swp->fl & SWP_SIZE) && (style & MS_ACTIONBAR) && swp->cx > 0) {
                LONG cy = ActionBarHeight(*m, swp->cx);
                swp->y += swp->cy - cy;
                swp->cy = cy;
            }
            return 0;
        }
        case WM_PRESPARAMCHANGED:
        case WM_SYSCOLORCHANGE:
            Changed(*m);
            return 0;
        case WM_CHAR: {
            Menu *root = RootOf(*m);
            if (root->mode.active) return MRFROMSHORT(ModeChar(*root, mp1, mp2) ? TRUE : FALSE);
            return MRFROMSHORT(IdleChar(*root, mp1, mp2) ? TRUE : FALSE);
        }
        case WM_TRANSLATEACCEL: {
            // In menu mode F1 asks for the help of the item under the cursor (ModeChar), so
            // the frame does not turn it into help for the window.
            auto *q = static_cast<const QMSG *>(mp1);
            if (q && q->msg == WM_CHAR && RootOf(*m)->mode.active &&
                (SHORT1FROMMP(q->mp1) & KC_VIRTUALKEY) && SHORT2FROMMP(q->mp2) == VK_F1)
                return MRFROMSHORT(FALSE);
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
        }
        case WM_SETFOCUS: {
            // Losing the focus to a window that is none of its menus ends menu mode.
            Menu *root = RootOf(*m);
            HWND to = HWNDFROMMP(mp1);
            if (!SHORT1FROMMP(mp2) && root->mode.active && to != root->hwnd) {
                bool ours = false;
                for (HWND h : root->mode.open) ours |= h == to;
                if (!ours) EndMode(*root);
            }
            return 0;
        }
        case WM_QUERYFOCUSCHAIN:
            // A top-level menu hangs in the focus chain of its owner, so its focus leaves
            // the owner's frame active.
            if (SHORT1FROMMP(mp1) == QFC_NEXTINCHAIN &&
                WinQueryWindow(hwnd, QW_PARENT) == WinQueryDesktopWindow(0, 0))
                return MRFROMLONG(WinQueryWindow(hwnd, QW_OWNER));
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
        case MM_INSERTITEM: {
            auto *mi = static_cast<const MENUITEM *>(mp1);
            if (!mi) return MRFROMSHORT(MIT_ERROR);
            return MRFROMSHORT(InsertItem(*m, *mi, static_cast<const char *>(mp2)));
        }
        case MM_DELETEITEM:
        case MM_REMOVEITEM:
            return MRFROMSHORT(
                RemoveItem(*m, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1) != 0, msg == MM_DELETEITEM));
        case MM_QUERYITEM:
            return MRFROMSHORT(QueryItem(*m, mp1, static_cast<MENUITEM *>(mp2)) ? TRUE : FALSE);
        case MM_SETITEM:
            return MRFROMSHORT(SetItem(*m, mp1, static_cast<const MENUITEM *>(mp2)) ? TRUE : FALSE);
        case MM_QUERYITEMCOUNT:
            return MRFROMSHORT(static_cast<SHORT>(m->items.size()));
        case MM_STARTMENUMODE: {
            Menu *root = RootOf(*m);
            if (root->mode.active) return MRFROMSHORT(TRUE);
            // mp1: fShowSubmenu, fResume (the item hilited when menu mode ended last).
            int resume = SHORT2FROMMP(mp1) ? root->resumeIndex : -1;
            bool ok =
                StartMode(*root, SHORT1FROMMP(mp1) ? Start::kBarOpen : Start::kBar, resume, 0);
            return MRFROMSHORT(ok ? TRUE : FALSE);
        }
        case MM_ENDMENUMODE:
            EndMode(*RootOf(*m));
            return 0;
        case MM_SELECTITEM: {
            SHORT id = static_cast<SHORT>(SHORT1FROMMP(mp1));
            bool dismissed = SHORT2FROMMP(mp2) != 0;
            if (id == MIT_NONE)
                return MRFROMSHORT(SelectFromProgram(*m, -1, dismissed) ? TRUE : FALSE);
            Found f = FindItem(*m, static_cast<USHORT>(id), SHORT2FROMMP(mp1) != 0);
            if (!f || !Selectable(f.item())) return MRFROMSHORT(FALSE);
            return MRFROMSHORT(SelectFromProgram(*f.menu, f.index, dismissed) ? TRUE : FALSE);
        }
        case MM_QUERYSELITEMID:
            return MRFROMSHORT(QuerySelItemId(*m, SHORT2FROMMP(mp1) != 0));
        case MM_QUERYITEMTEXT:
            return MRFROMSHORT(
                static_cast<SHORT>(QueryItemText(*m, mp1, static_cast<char *>(mp2))));
        case MM_QUERYITEMTEXTLENGTH: {
            Found f = FindItem(*m, SHORT1FROMMP(mp1), true);
            return MRFROMSHORT(f ? static_cast<SHORT>(f.item().text.size()) : 0);
        }
        case MM_SETITEMTEXT: {
            Found f = FindItem(*m, SHORT1FROMMP(mp1), true);
            if (!f || (f.item().style & MIS_SEPARATOR)) return MRFROMSHORT(FALSE);
            f.item().text = mp2 ? static_cast<const char *>(mp2) : "";
            Changed(*f.menu);
            return MRFROMSHORT(TRUE);
        }
        case MM_SETITEMHANDLE: {
            Found f = FindItem(*m, SHORT1FROMMP(mp1), true);
            if (!f) return MRFROMSHORT(FALSE);
            f.item().handle = LONGFROMMP(mp2);
            Changed(*f.menu);
            return MRFROMSHORT(TRUE);
        }
        case MM_ITEMPOSITIONFROMID: {
            Found f = FindItem(*m, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1) != 0);
            return MRFROMSHORT(f ? static_cast<SHORT>(f.index) : MIT_NONE);
        }
        case MM_ITEMIDFROMPOSITION: {
            SHORT pos = static_cast<SHORT>(SHORT1FROMMP(mp1));
            if (pos < 0 || static_cast<size_t>(pos) >= m->items.size())
                return MRFROMSHORT(MIT_ERROR);
            return MRFROMSHORT(m->items[static_cast<size_t>(pos)].id);
        }
        case MM_QUERYITEMATTR: {
            Found f = FindItem(*m, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1) != 0);
            return MRFROMSHORT(f ? (f.item().attr & SHORT1FROMMP(mp2)) : 0);
        }
        case MM_SETITEMATTR: {
            Found f = FindItem(*m, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1) != 0);
            if (!f) return MRFROMSHORT(FALSE);
            SetAttributes(f, SHORT1FROMMP(mp2), SHORT2FROMMP(mp2));
            return MRFROMSHORT(TRUE);
        }
        case MM_ISITEMVALID: {
            Found f = FindItem(*m, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1) != 0);
            return MRFROMSHORT(f && ItemValid(f) ? TRUE : FALSE);
        }
        case MM_QUERYITEMRECT: {
            auto *r = static_cast<RECTL *>(mp2);
            Found f = FindItem(*m, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1) != 0);
            if (!f || !r) return MRFROMSHORT(FALSE);
            Layout(*f.menu);
            *r = f.menu->items[static_cast<size_t>(f.index)].rect;
            return MRFROMSHORT(TRUE);
        }
        default:
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

// WinDefWindowProc's part in the menu traffic: WM_MENUSELECT lets the command go
// (TRUE); owner-drawn items are drawn and measured by nobody (0).
bool MenuDefaults(HWND, ULONG msg, MPARAM, MPARAM, MRESULT *result) {
    if (msg != WM_MENUSELECT) return false;
    *result = MRFROMSHORT(TRUE);
    return true;
}

// Registers WC_MENU in a process that joins, unless the program registered it first.
void RegisterMenuClass(HAB hab) {
    CLASSINFO ci{};
    if (WinQueryClassInfo(hab, WC_MENU, &ci)) return;
    WinRegisterClass(hab, WC_MENU, MenuProc, 0, kWindowData);
}

struct Installer {
    Installer() {
        AddProcessJoinHandler(RegisterMenuClass);
        AddDefaultProcessing(MenuDefaults);
    }
} g_installer;

}  // namespace

Menu *MenuOf(HWND hwnd) {
    std::lock_guard<std::mutex> hold(g_menusLock);
    auto it = g_menus.find(hwnd);
    return it == g_menus.end() ? nullptr : it->second;
}

bool IsHorizontal(HWND hwnd) {
    return (WinQueryWindowULong(hwnd, QWL_STYLE) & (MS_ACTIONBAR | MS_TITLEBUTTON)) != 0;
}

Menu *RootOf(Menu &m) {
    Menu *at = &m;
    for (int n = 0; n < kMaxChain && at->parentMenu; ++n) {
        Menu *parent = MenuOf(at->parentMenu);
        if (!parent) break;
        at = parent;
    }
    return at;
}

HWND NotifyTarget(Menu &m) {
    return WinQueryWindow(RootOf(m)->hwnd, QW_OWNER);
}

}  // namespace pm::menu

namespace pm {

LONG MenuActionBarHeight(HWND hwndMenu, LONG cx) {
    menu::Menu *m = menu::MenuOf(hwndMenu);
    return m ? menu::ActionBarHeight(*m, cx) : 0;
}

bool MenuInMenuMode(HWND hwndMenu) {
    menu::Menu *m = menu::MenuOf(hwndMenu);
    return m && menu::RootOf(*m)->mode.active;
}

}  // namespace pm
