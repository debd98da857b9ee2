// Menu mode: while a menu is in use, the menu it started from (an action bar or a pop-up
// menu) holds the mouse capture and the keyboard focus, keeps the chain of open submenus,
// moves the hilite with the pointer and the keys, opens submenus (WM_INITMENU first, then
// shown above everything beside their item), and ends with a choice (WM_MENUSELECT with
// fPostCommand, then WM_COMMAND, WM_SYSCOMMAND or WM_HELP posted) or a cancel; each menu
// that closes sends WM_MENUEND, the root last, after capture and focus went back.
#include <cctype>
#include <cstdlib>

#include "controls/menu_layout.h"

namespace pm::menu {

namespace {

USHORT IdOf(HWND hwnd) {
    return WinQueryWindowUShort(hwnd, QWS_ID);
}

MRESULT Notify(Menu &m, ULONG msg, MPARAM mp1, MPARAM mp2) {
    HWND target = NotifyTarget(m);
    return target ? WinSendMsg(target, msg, mp1, mp2) : 0;
}

// The root menu of `hwnd` while its menu mode is on, else nullptr.
Menu *ActiveRoot(HWND hwnd) {
    Menu *m = MenuOf(hwnd);
    return m && m->mode.active ? m : nullptr;
}

Menu *OpenAt(Menu &root, size_t depth) {
    return depth < root.mode.open.size() ? MenuOf(root.mode.open[depth]) : nullptr;
}

int DepthOf(Menu &root, HWND hwnd) {
    for (size_t i = 0; i < root.mode.open.size(); ++i)
        if (root.mode.open[i] == hwnd) return static_cast<int>(i);
    return -1;
}

// Moves the hilite of `m` to item `index` (-1: none); a new hilite is told to the owner
// with WM_MENUSELECT (fPostCommand FALSE) when `notify`.
void Hilite(Menu &m, int index, bool notify) {
    int cur = HilitedIndex(m);
    if (cur == index) return;
    if (cur >= 0) {
        m.items[static_cast<size_t>(cur)].attr &= static_cast<USHORT>(~MIA_HILITED);
        InvalidateItem(m, cur);
    }
    if (index < 0 || static_cast<size_t>(index) >= m.items.size()) return;
    Item &it = m.items[static_cast<size_t>(index)];
    it.attr |= MIA_HILITED;
    InvalidateItem(m, index);
    if (notify) Notify(m, WM_MENUSELECT, MPFROM2SHORT(it.id, FALSE), MPFROMHWND(m.hwnd));
}

int FirstSelectable(const Menu &m) {
    for (size_t i = 0; i < m.items.size(); ++i)
        if (Selectable(m.items[i])) return static_cast<int>(i);
    return -1;
}

int LastSelectable(const Menu &m) {
    for (size_t i = m.items.size(); i-- > 0;)
        if (Selectable(m.items[i])) return static_cast<int>(i);
    return -1;
}

// The next selectable item after the hilited one in direction `dir`, wrapping around.
int Step(const Menu &m, int dir) {
    int n = static_cast<int>(m.items.size());
    if (!n) return -1;
    int cur = HilitedIndex(m);
    int at = cur < 0 ? (dir > 0 ? -1 : n) : cur;
    for (int k = 0; k < n; ++k) {
        at = ((at + dir) % n + n) % n;
        if (Selectable(m.items[static_cast<size_t>(at)])) return at;
    }
    return cur;
}

// Hides a submenu that closes, takes its hilite away and sends WM_MENUEND for it.
void CloseOne(HWND sub) {
    Menu *s = MenuOf(sub);
    if (!s) return;
    WinShowWindow(sub, FALSE);
    Hilite(*s, -1, false);
    Notify(*s, WM_MENUEND, MPFROMSHORT(IdOf(sub)), MPFROMHWND(sub));
}

// Closes the open menus from `depth` on, the deepest first.
void CloseFrom(Menu &root, size_t depth) {
    if (depth == 0) depth = 1;  // the root closes only when menu mode ends
    HWND rootHwnd = root.hwnd;
    while (true) {
        Menu *r = ActiveRoot(rootHwnd);
        if (!r || r->mode.open.size() <= depth) return;
        HWND sub = r->mode.open.back();
        r->mode.open.pop_back();
        CloseOne(sub);
    }
}

// Where a submenu of `size` goes beside item `it` of `parent`: below an action bar item,
// right of a pull-down item (left of it when the screen ends), kept on the screen.
POINTL PlaceSubmenu(Menu &parent, const Item &it, SIZEL size) {
    POINTL corners[2] = {{it.rect.xLeft, it.rect.yBottom}, {it.rect.xRight, it.rect.yTop}};
    WinMapWindowPoints(parent.hwnd, HWND_DESKTOP, corners, 2);
    LONG sx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN),
         sy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    POINTL at;
    if (IsHorizontal(parent.hwnd)) {
        at.x = corners[0].x;
        at.y = corners[0].y - size.cy;
        if (at.y < 0) at.y = corners[1].y + size.cy <= sy ? corners[1].y : 0;
    } else {
        at.x = corners[1].x - 1;
        at.y = corners[1].y + kBorder - size.cy;
        if (at.x + size.cx > sx) {
            POINTL left{0, 0};
            WinMapWindowPoints(parent.hwnd, HWND_DESKTOP, &left, 1);
            at.x = left.x - size.cx + 1;
        }
        if (at.y < 0) at.y = 0;
        if (at.y + size.cy > sy) at.y = sy - size.cy;
    }
    if (at.x + size.cx > sx) at.x = sx - size.cx;
    if (at.x < 0) at.x = 0;
    return at;
}

// Opens the submenu of the item hilited in the open menu at `depth`: WM_INITMENU, then
// shown; `hiliteFirst` hilites its first selectable item (the keyboard's way in).
bool OpenSubmenu(Menu &root, size_t depth, bool hiliteFirst, bool hiliteLast = false) {
    HWND rootHwnd = root.hwnd;
    Menu *m = OpenAt(root, depth);
    if (!m) return false;
    HWND parentHwnd = m->hwnd;
    int index = HilitedIndex(*m);
    if (index < 0) return false;
    HWND sub = m->items[static_cast<size_t>(index)].submenu;
    Menu *s = sub ? MenuOf(sub) : nullptr;
    if (!s) return false;
    if (root.mode.open.size() > depth + 1 && root.mode.open[depth + 1] == sub) return true;
    CloseFrom(root, depth + 1);
    s->parentMenu = parentHwnd;
    Hilite(*s, -1, false);
    Notify(*s, WM_INITMENU, MPFROMSHORT(IdOf(sub)), MPFROMHWND(sub));
    // The owner may have changed anything meanwhile.
    Menu *r = ActiveRoot(rootHwnd);
    m = MenuOf(parentHwnd);
    s = MenuOf(sub);
    if (!r || !m || !s || DepthOf(*r, parentHwnd) != static_cast<int>(depth) ||
        r->mode.open.size() != depth + 1)
        return false;
    index = HilitedIndex(*m);
    if (index < 0 || m->items[static_cast<size_t>(index)].submenu != sub) return false;
    s->layoutDirty = true;
    Layout(*m);
    Layout(*s);
    POINTL at = PlaceSubmenu(*m, m->items[static_cast<size_t>(index)], s->size);
    r->mode.open.push_back(sub);
    WinSetWindowPos(sub, HWND_TOP, at.x, at.y, s->size.cx, s->size.cy,
                    SWP_MOVE | SWP_SIZE | SWP_ZORDER | SWP_SHOW);
    if ((s = MenuOf(sub)) && (hiliteFirst || hiliteLast))
        Hilite(*s, hiliteLast ? LastSelectable(*s) : FirstSelectable(*s), true);
    return true;
}

// The choice of item `index` of the open menu at `depth`: WM_MENUSELECT with fPostCommand
// TRUE; menu mode ends unless the item has MIA_NODISMISS; the command is posted unless
// the owner answered FALSE.
void Choose(Menu &root, size_t depth, int index, bool pointer) {
    Menu *m = OpenAt(root, depth);
    if (!m || index < 0 || static_cast<size_t>(index) >= m->items.size()) return;
    const Item it = m->items[static_cast<size_t>(index)];
    if (!Selectable(it) || (it.style & MIS_SUBMENU)) return;
    HWND rootHwnd = root.hwnd;
    HWND target = NotifyTarget(root);
    bool post =
        LONGFROMMR(Notify(*m, WM_MENUSELECT, MPFROM2SHORT(it.id, TRUE), MPFROMHWND(m->hwnd))) != 0;
    if (!(it.attr & MIA_NODISMISS))
        if (Menu *r = ActiveRoot(rootHwnd)) EndMode(*r);
    if (!post || !target) return;
    ULONG msg = (it.style & MIS_SYSCOMMAND) ? WM_SYSCOMMAND
                : (it.style & MIS_HELP)     ? WM_HELP
                                            : WM_COMMAND;
    WinPostMsg(target, msg, MPFROMSHORT(it.id), MPFROM2SHORT(CMDSRC_MENU, pointer ? TRUE : FALSE));
}

// Takes the capture and the focus for menu mode and tells the owner the root becomes
// active (WM_INITMENU with the root's id).
bool Enter(Menu &root, bool popup, ULONG fs, bool initMenu) {
    HWND rootHwnd = root.hwnd;
    root.mode = Mode{};
    root.mode.active = true;
    root.mode.popup = popup;
    root.mode.popupFlags = fs;
    root.mode.open.push_back(rootHwnd);
    root.mode.focusBefore = WinQueryFocus(HWND_DESKTOP);
    WinSetCapture(HWND_DESKTOP, rootHwnd);
    if (root.mode.focusBefore != rootHwnd) WinSetFocus(HWND_DESKTOP, rootHwnd);
    Menu *r = ActiveRoot(rootHwnd);
    if (!r) return false;
    if (initMenu) Notify(*r, WM_INITMENU, MPFROMSHORT(IdOf(rootHwnd)), MPFROMHWND(rootHwnd));
    return ActiveRoot(rootHwnd) != nullptr;
}

// Where a mouse message points among the open menus: the deepest open menu under the
// point and the item there.
struct Hit {
    bool inside = false;
    size_t depth = 0;
    int index = -1;
};

Hit HitOpen(Menu &root, POINTL screen) {
    Hit h;
    for (size_t k = root.mode.open.size(); k-- > 0;) {
        Menu *m = MenuOf(root.mode.open[k]);
        if (!m || !WinIsWindowVisible(m->hwnd)) continue;
        POINTL pt = screen;
        WinMapWindowPoints(HWND_DESKTOP, m->hwnd, &pt, 1);
        RECTL r{};
        WinQueryWindowRect(m->hwnd, &r);
        if (pt.x < r.xLeft || pt.x >= r.xRight || pt.y < r.yBottom || pt.y >= r.yTop) continue;
        h.inside = true;
        h.depth = k;
        h.index = ItemAt(*m, pt);
        return h;
    }
    return h;
}

// The hilite follows the pointer: onto a selectable item of an open menu, closing what
// was open beyond that menu, and opening the item's submenu (in an action bar only with
// a button down or while another submenu of the bar was open).
void Track(Menu &root, const Hit &h, bool pressing) {
    size_t openCount = root.mode.open.size();
    if (!h.inside) {
        if (!pressing) return;
        if (Menu *deep = OpenAt(root, openCount - 1)) Hilite(*deep, -1, false);
        return;
    }
    Menu *m = OpenAt(root, h.depth);
    if (!m) return;
    if (h.index < 0 || !Selectable(m->items[static_cast<size_t>(h.index)])) {
        if (h.depth + 1 == openCount) Hilite(*m, -1, false);
        return;
    }
    const Item &it = m->items[static_cast<size_t>(h.index)];
    bool wasOpen = openCount > h.depth + 1;
    bool opens = (it.style & MIS_SUBMENU) && (!IsHorizontal(m->hwnd) || pressing || wasOpen);
    if (HilitedIndex(*m) == h.index) {
        if (wasOpen)
            CloseFrom(root, h.depth + 2);
        else if (opens)
            OpenSubmenu(root, h.depth, false);
        return;
    }
    CloseFrom(root, h.depth + 1);
    if (!(m = OpenAt(root, h.depth))) return;
    Hilite(*m, h.index, true);
    if (opens && ActiveRoot(root.hwnd)) OpenSubmenu(root, h.depth, false);
}

int ButtonOf(ULONG msg) {
    switch (msg) {
        case WM_BUTTON1DOWN:
        case WM_BUTTON1UP:
        case WM_BUTTON1DBLCLK:
            return 1;
        case WM_BUTTON2DOWN:
        case WM_BUTTON2UP:
        case WM_BUTTON2DBLCLK:
            return 2;
        case WM_BUTTON3DOWN:
        case WM_BUTTON3UP:
        case WM_BUTTON3DBLCLK:
            return 3;
        default:
            return 0;
    }
}

// Whether mouse button `b` may hilite and choose items of this menu mode: button 1 in an
// action bar; in a pop-up menu the PU_MOUSEBUTTONn ones (button 1 when none is named) and
// the one that was down when it opened.
bool ButtonAllowed(const Mode &mode, int b) {
    if (!mode.popup) return b == 1;
    ULONG fs = mode.popupFlags;
    ULONG named = fs & (PU_MOUSEBUTTON1 | PU_MOUSEBUTTON2 | PU_MOUSEBUTTON3);
    if (!named) named = PU_MOUSEBUTTON1;
    static const ULONG flags[] = {0, PU_MOUSEBUTTON1, PU_MOUSEBUTTON2, PU_MOUSEBUTTON3};
    return (named & flags[b]) || static_cast<int>((fs & PU_MOUSEBUTTON3DOWN) >> 3) == b;
}

}  // namespace

bool StartMode(Menu &root, Start how, int index, int button) {
    HWND rootHwnd = root.hwnd;
    if (!root.mode.active && !Enter(root, false, 0, true)) return false;
    Menu *r = ActiveRoot(rootHwnd);
    if (!r) return false;
    if (index < 0 || static_cast<size_t>(index) >= r->items.size() ||
        !Selectable(r->items[static_cast<size_t>(index)]))
        index = how == Start::kPress ? -1 : FirstSelectable(*r);
    if (how == Start::kPress) {
        r->mode.button = button;
        WinQueryPointerPos(HWND_DESKTOP, &r->mode.pressAt);
    }
    CloseFrom(*r, 1);
    Hilite(*r, index, true);
    if ((r = ActiveRoot(rootHwnd)) && how != Start::kBar && index >= 0 &&
        (r->items[static_cast<size_t>(index)].style & MIS_SUBMENU))
        OpenSubmenu(*r, 0, how == Start::kBarOpen);
    return true;
}

bool StartPopupMode(Menu &popup, int hiliteIndex, ULONG fs) {
    HWND hwnd = popup.hwnd;
    if (!Enter(popup, true, fs, false)) return false;
    Menu *r = ActiveRoot(hwnd);
    if (!r) return false;
    int down = static_cast<int>((fs & PU_MOUSEBUTTON3DOWN) >> 3);
    if (down) {
        r->mode.button = down;
        r->mode.pressStarted = true;
        WinQueryPointerPos(HWND_DESKTOP, &r->mode.pressAt);
    }
    if (hiliteIndex >= 0) Hilite(*r, hiliteIndex, true);
    return true;
}

void EndMode(Menu &root) {
    if (!root.mode.active) return;
    HWND rootHwnd = root.hwnd;
    CloseFrom(root, 1);
    Menu *r = MenuOf(rootHwnd);
    if (!r) return;
    Mode mode = r->mode;
    r->mode = Mode{};
    r->resumeIndex = HilitedIndex(*r);
    Hilite(*r, -1, false);
    if (WinQueryCapture(HWND_DESKTOP) == rootHwnd) WinSetCapture(HWND_DESKTOP, 0);
    if (mode.popup) WinShowWindow(rootHwnd, FALSE);
    if (WinQueryFocus(HWND_DESKTOP) == rootHwnd) {
        HWND back =
            mode.focusBefore && mode.focusBefore != rootHwnd && WinIsWindow(0, mode.focusBefore)
                ? mode.focusBefore
                : NotifyTarget(*r);
        if (back) WinSetFocus(HWND_DESKTOP, back);
    }
    if ((r = MenuOf(rootHwnd)))
        Notify(*r, WM_MENUEND, MPFROMSHORT(IdOf(rootHwnd)), MPFROMHWND(rootHwnd));
}

bool ModeMouse(Menu &root, ULONG msg, MPARAM mp1, MPARAM) {
    HWND rootHwnd = root.hwnd;
    POINTL screen{static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1))};
    WinMapWindowPoints(rootHwnd, HWND_DESKTOP, &screen, 1);
    Hit h = HitOpen(root, screen);
    Mode &mode = root.mode;
    int b = ButtonOf(msg);
    if (msg == WM_MOUSEMOVE) {
        if (mode.button && !mode.moved &&
            (std::abs(screen.x - mode.pressAt.x) >
                 WinQuerySysValue(HWND_DESKTOP, SV_CXMOTIONSTART) ||
             std::abs(screen.y - mode.pressAt.y) >
                 WinQuerySysValue(HWND_DESKTOP, SV_CYMOTIONSTART)))
            mode.moved = true;
        Track(root, h, mode.button != 0);
        WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE));
        return true;
    }
    bool press = msg == WM_BUTTON1DOWN || msg == WM_BUTTON2DOWN || msg == WM_BUTTON3DOWN ||
                 msg == WM_BUTTON1DBLCLK || msg == WM_BUTTON2DBLCLK || msg == WM_BUTTON3DBLCLK;
    if (press) {
        if (!h.inside) {
            EndMode(root);  // a press outside the menus cancels
            return true;
        }
        if (!ButtonAllowed(mode, b)) return true;
        mode.button = b;
        mode.pressStarted = false;
        mode.moved = false;
        mode.pressAt = screen;
        mode.closeOnRelease = h.depth == 0 && h.index >= 0 && IsHorizontal(rootHwnd) &&
                              mode.open.size() > 1 && HilitedIndex(root) == h.index;
        Track(root, h, true);
        return true;
    }
    if (!b) return true;
    // A release.
    if (b != mode.button) return true;
    mode.button = 0;
    bool opening = mode.pressStarted && !mode.moved;  // the release of the press that opened it
    mode.pressStarted = false;
    bool closeOnRelease = mode.closeOnRelease;
    mode.closeOnRelease = false;
    if (!h.inside) {
        if (!opening) EndMode(root);  // dragged out of the menus: cancelled
        return true;
    }
    if (closeOnRelease && h.depth == 0 && h.index == HilitedIndex(root)) {
        EndMode(root);
        return true;
    }
    Menu *m = OpenAt(root, h.depth);
    if (!m || h.index < 0 || opening) return true;
    const Item &it = m->items[static_cast<size_t>(h.index)];
    if ((it.style & MIS_SUBMENU) || !Selectable(it)) return true;
    Choose(root, h.depth, h.index, true);
    return true;
}

bool ModeChar(Menu &root, MPARAM mp1, MPARAM mp2) {
    HWND rootHwnd = root.hwnd;
    USHORT fs = SHORT1FROMMP(mp1);
    USHORT ch = SHORT1FROMMP(mp2), vk = SHORT2FROMMP(mp2);
    bool virt = (fs & KC_VIRTUALKEY) != 0;
    if (fs & KC_KEYUP) {
        if (virt && (vk == VK_ALT || vk == VK_ALTGRAF) && (fs & KC_LONEKEY)) EndMode(root);
        return true;
    }
    Mode &mode = root.mode;
    if (mode.popup && !(mode.popupFlags & PU_KEYBOARD)) {
        if (virt && vk == VK_ESC) EndMode(root);
        return true;
    }
    size_t depth = mode.open.size() - 1;
    Menu *deep = OpenAt(root, depth);
    if (!deep) return true;
    bool deepRow = IsHorizontal(deep->hwnd);
    bool barRoot = IsHorizontal(rootHwnd);
    int hilited = HilitedIndex(*deep);
    bool hasSub = hilited >= 0 && (deep->items[static_cast<size_t>(hilited)].style & MIS_SUBMENU);
    if (virt) {
        switch (vk) {
            case VK_ESC:
                if (depth == 0)
                    EndMode(root);
                else
                    CloseFrom(root, depth);  // back one level
                return true;
            case VK_F10:
                EndMode(root);
                return true;
            case VK_F1:
                // Help for the item under the menu cursor: menu mode ends and the owner
                // gets WM_HELP with the item's id, as from a help item.
                if (hilited >= 0 && !hasSub) {
                    USHORT id = deep->items[static_cast<size_t>(hilited)].id;
                    HWND target = NotifyTarget(root);
                    EndMode(root);
                    if (target)
                        WinPostMsg(target, WM_HELP, MPFROMSHORT(id),
                                   MPFROM2SHORT(CMDSRC_MENU, FALSE));
                }
                return true;
            case VK_LEFT:
            case VK_RIGHT: {
                int dir = vk == VK_RIGHT ? 1 : -1;
                if (deepRow) {
                    Hilite(*deep, Step(*deep, dir), true);
                } else if (vk == VK_RIGHT && hasSub) {
                    OpenSubmenu(root, depth, true);
                } else if (vk == VK_LEFT && depth >= 2) {
                    CloseFrom(root, depth);
                } else if (barRoot) {
                    // To the neighbour on the action bar, with its pull-down open.
                    CloseFrom(root, 1);
                    Menu *r = ActiveRoot(rootHwnd);
                    if (!r) return true;
                    Hilite(*r, Step(*r, dir), true);
                    if ((r = ActiveRoot(rootHwnd))) OpenSubmenu(*r, 0, true);
                } else if (vk == VK_LEFT && depth >= 1) {
                    CloseFrom(root, depth);
                }
                return true;
            }
            case VK_UP:
            case VK_DOWN:
                if (deepRow) {
                    if (hasSub) OpenSubmenu(root, depth, vk == VK_DOWN, vk == VK_UP);
                } else {
                    Hilite(*deep, Step(*deep, vk == VK_DOWN ? 1 : -1), true);
                }
                return true;
            case VK_HOME:
            case VK_END:
                Hilite(*deep, vk == VK_HOME ? FirstSelectable(*deep) : LastSelectable(*deep), true);
                return true;
            case VK_NEWLINE:
            case VK_ENTER:
                if (hasSub)
                    OpenSubmenu(root, depth, true);
                else if (hilited >= 0)
                    Choose(root, depth, hilited, false);
                return true;
            default:
                break;
        }
    }
    if (ch && ((fs & KC_CHAR) || (fs & KC_ALT)) && !(fs & KC_CTRL)) {
        // A mnemonic: the item is hilited and chosen, or its submenu opened.
        char want = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        for (size_t i = 0; i < deep->items.size(); ++i) {
            const Item &it = deep->items[i];
            if (MnemonicOf(it.text) != want) continue;
            if (!Selectable(it)) return true;  // a disabled item is not chosen
            CloseFrom(root, depth + 1);
            if (!(deep = OpenAt(root, depth))) return true;
            Hilite(*deep, static_cast<int>(i), true);
            Menu *r = ActiveRoot(rootHwnd);
            if (!r || !(deep = OpenAt(*r, depth)) || i >= deep->items.size()) return true;
            if (deep->items[i].style & MIS_SUBMENU)
                OpenSubmenu(*r, depth, true);
            else
                Choose(*r, depth, static_cast<int>(i), false);
            return true;
        }
    }
    return true;
}

bool IdleChar(Menu &root, MPARAM mp1, MPARAM mp2) {
    if (!IsHorizontal(root.hwnd) || root.parentMenu) return false;
    USHORT fs = SHORT1FROMMP(mp1);
    USHORT ch = SHORT1FROMMP(mp2), vk = SHORT2FROMMP(mp2);
    bool virt = (fs & KC_VIRTUALKEY) != 0;
    if (fs & KC_KEYUP) {
        if (virt && vk == VK_ALT && (fs & KC_LONEKEY)) return StartMode(root, Start::kBar, -1, 0);
        return false;
    }
    if (virt && vk == VK_F10 && !(fs & (KC_SHIFT | KC_CTRL | KC_ALT)))
        return StartMode(root, Start::kBar, -1, 0);
    if (ch && (fs & KC_ALT) && !(fs & KC_CTRL)) {
        char want = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        for (size_t i = 0; i < root.items.size(); ++i) {
            if (MnemonicOf(root.items[i].text) != want) continue;
            if (!Selectable(root.items[i])) return true;
            HWND hwnd = root.hwnd;
            bool sub = (root.items[i].style & MIS_SUBMENU) != 0;
            if (!StartMode(root, sub ? Start::kBarOpen : Start::kBar, static_cast<int>(i), 0))
                return true;
            if (!sub)
                if (Menu *r = ActiveRoot(hwnd)) Choose(*r, 0, static_cast<int>(i), false);
            return true;
        }
    }
    return false;
}

bool SelectFromProgram(Menu &m, int index, bool dismissed) {
    Menu *root = RootOf(m);
    HWND hwnd = m.hwnd;
    if (!root->mode.active) {
        if (root == &m && index >= 0 && IsHorizontal(m.hwnd)) {
            HWND rootHwnd = root->hwnd;
            if (!StartMode(*root, Start::kBar, index, 0)) return false;
            Menu *r = ActiveRoot(rootHwnd);
            if (r && !dismissed && HilitedIndex(*r) == index &&
                (r->items[static_cast<size_t>(index)].style & MIS_SUBMENU))
                OpenSubmenu(*r, 0, false);
            return true;
        }
        Hilite(m, index, false);
        return true;
    }
    int depth = DepthOf(*root, hwnd);
    if (depth < 0) {
        Hilite(m, index, false);
        return true;
    }
    CloseFrom(*root, static_cast<size_t>(depth) + 1);
    Menu *mm = MenuOf(hwnd);
    if (!mm) return false;
    Hilite(*mm, index, index >= 0);
    Menu *r = ActiveRoot(root->hwnd);
    if (r && index >= 0 && !dismissed && (mm = MenuOf(hwnd)) && HilitedIndex(*mm) == index &&
        (mm->items[static_cast<size_t>(index)].style & MIS_SUBMENU))
        OpenSubmenu(*r, static_cast<size_t>(depth), false);
    return true;
}

void CloseSubmenusOf(Menu &m) {
    Menu *root = RootOf(m);
    if (!root->mode.active) {
        // Outside menu mode nothing is open; a submenu shown by a program stays its affair.
        return;
    }
    int depth = DepthOf(*root, m.hwnd);
    if (depth >= 0) CloseFrom(*root, static_cast<size_t>(depth) + 1);
}

}  // namespace pm::menu
