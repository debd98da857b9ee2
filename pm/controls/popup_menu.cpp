// WinPopupMenu: a menu window shown as a pop-up at a point, its owner told first
// (WM_INITMENU), placed by the PU_ flags (an item under the point, kept on the screen), then
// in menu mode until a choice or a cancel ends it.
#include "controls/menu_window.h"
#include "wm/thread_state.h"

using namespace pm;

PM_EXTERN_C PMAPI BOOL APIENTRY WinPopupMenu(HWND hwndParent, HWND hwndOwner, HWND hwndMenu, LONG x,
                                             LONG y, LONG idItem, ULONG fs) {
    menu::Menu *m = menu::MenuOf(hwndMenu);
    if (!m) {
        SetError(PMERR_INVALID_HWND);
        return FALSE;
    }
    if (menu::Menu *root = menu::RootOf(*m); root->mode.active) menu::EndMode(*root);
    if (!(m = menu::MenuOf(hwndMenu))) return FALSE;
    // A pop-up is a menu of its own, on the desktop above everything, hidden until its owner
    // has been told; its items go in columns, whatever it was loaded as.
    m->parentMenu = 0;
    WinShowWindow(hwndMenu, FALSE);
    if (WinQueryWindow(hwndMenu, QW_PARENT) != WinQueryDesktopWindow(0, 0))
        WinSetParent(hwndMenu, HWND_DESKTOP, FALSE);
    ULONG style = WinQueryWindowULong(hwndMenu, QWL_STYLE);
    if (style & (MS_ACTIONBAR | MS_TITLEBUTTON))
        WinSetWindowULong(hwndMenu, QWL_STYLE,
                          style & ~(MS_ACTIONBAR | MS_TITLEBUTTON | WS_VISIBLE));
    WinSetOwner(hwndMenu, hwndOwner);
    POINTL pt{x, y};
    WinMapWindowPoints(hwndParent ? hwndParent : HWND_DESKTOP, HWND_DESKTOP, &pt, 1);
    if (hwndOwner)
        WinSendMsg(hwndOwner, WM_INITMENU, MPFROMSHORT(WinQueryWindowUShort(hwndMenu, QWS_ID)),
                   MPFROMHWND(hwndMenu));
    if (!(m = menu::MenuOf(hwndMenu))) return FALSE;
    m->layoutDirty = true;
    menu::Layout(*m);
    int index = -1;
    if (fs & (PU_POSITIONONITEM | PU_SELECTITEM)) {
        menu::Found f = menu::FindItem(*m, static_cast<USHORT>(idItem), false);
        if (f && menu::Selectable(f.item())) index = f.index;
    }
    POINTL at = pt;  // the lower left corner, unless an item goes under the point
    if ((fs & PU_POSITIONONITEM) && index >= 0) {
        const RECTL &r = m->items[static_cast<size_t>(index)].rect;
        at.x = pt.x - (r.xLeft + r.xRight) / 2;
        at.y = pt.y - (r.yBottom + r.yTop) / 2;
    }
    LONG sx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN),
         sy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    if (fs & PU_HCONSTRAIN) {
        if (at.x + m->size.cx > sx) at.x = sx - m->size.cx;
        if (at.x < 0) at.x = 0;
    }
    if (fs & PU_VCONSTRAIN) {
        if (at.y + m->size.cy > sy) at.y = sy - m->size.cy;
        if (at.y < 0) at.y = 0;
    }
    WinSetWindowPos(hwndMenu, HWND_TOP, at.x, at.y, m->size.cx, m->size.cy,
                    SWP_MOVE | SWP_SIZE | SWP_ZORDER | SWP_SHOW);
    if (!(m = menu::MenuOf(hwndMenu))) return FALSE;
    return menu::StartPopupMode(*m, index, fs) ? TRUE : FALSE;
}
