// WinLoadMenu: the menu windows of a MENU resource. The top menu is a frame's action bar or
// a pop-up menu (see pm/menu.h); every submenu becomes a menu window of its own, with the
// id of its item, filled with MM_INSERTITEM as a program would fill it.
#include "controls/menu_window.h"
#include "resources/resource_load.h"
#include "wm/thread_state.h"

namespace pm::menu {
namespace {

// Inserts the items of `items` into `menu`, making a window for each submenu; false when a
// window could not be made.
bool Fill(HWND menu, const std::vector<resfmt::MenuItemForm> &items) {
    for (const resfmt::MenuItemForm &form : items) {
        MENUITEM mi{};
        mi.iPosition = MIT_END;
        mi.afStyle = form.style;
        mi.afAttribute = form.attribute;
        mi.id = form.id;
        if (form.style & MIS_SUBMENU) {
            mi.hwndSubMenu = WinCreateWindow(HWND_DESKTOP, WC_MENU, "", 0, 0, 0, 0, 0, menu,
                                             HWND_TOP, form.id, nullptr, nullptr);
            if (!mi.hwndSubMenu) return false;
            if (!Fill(mi.hwndSubMenu, form.submenu)) {
                WinDestroyWindow(mi.hwndSubMenu);
                return false;
            }
        }
        if (static_cast<SHORT>(SHORT1FROMMR(
                WinSendMsg(menu, MM_INSERTITEM, MPFROMP(&mi), MPFROMP(form.text.c_str())))) < 0) {
            if (mi.hwndSubMenu) WinDestroyWindow(mi.hwndSubMenu);
            return false;
        }
    }
    return true;
}

}  // namespace
}  // namespace pm::menu

using namespace pm;

PM_EXTERN_C PMAPI HWND APIENTRY WinLoadMenu(HWND hwndFrame, HMODULE hmod, ULONG idMenu) {
    resfmt::MenuForm form;
    if (!LoadMenuResource(hmod, idMenu, form)) {
        SetError(PMERR_RESOURCE_NOT_FOUND);
        return 0;
    }
    HWND menu;
    if (hwndFrame && hwndFrame != HWND_DESKTOP && hwndFrame != HWND_OBJECT &&
        hwndFrame != WinQueryDesktopWindow(0, 0) && hwndFrame != WinQueryObjectWindow(0)) {
        // The action bar of a frame (or of any window that holds one): its child, owned by
        // it, with the id the frame looks for. WinPopupMenu can still show it as a pop-up.
        menu = WinCreateWindow(hwndFrame, WC_MENU, "", MS_ACTIONBAR | WS_VISIBLE, 0, 0, 0, 0,
                               hwndFrame, HWND_TOP, FID_MENU, nullptr, nullptr);
    } else {
        // A pop-up menu kept for WinPopupMenu: hidden on the desktop, with no owner.
        menu = WinCreateWindow(HWND_DESKTOP, WC_MENU, "", 0, 0, 0, 0, 0, 0, HWND_TOP, idMenu,
                               nullptr, nullptr);
    }
    if (!menu) return 0;
    if (!menu::Fill(menu, form.items)) {
        WinDestroyWindow(menu);
        return 0;
    }
    return menu;
}
