// The system menu of a frame (FID_SYSMENU): a title-button menu at the left of the title
// bar whose one item opens the pull-down of the frame's system commands (restore, move,
// size, minimise, maximise, close, window list), each enabled as the frame's state allows.
#include <cstring>

#include "controls/frame_internal.h"

namespace pm::frame {

namespace {

PFNWP g_menuProc = nullptr;  // the menu class's procedure under the system menu button

struct SysItem {
    USHORT id;
    const char *text;
};
constexpr SysItem kItems[] = {
    {SC_RESTORE, "~Restore\tAlt+F5"},
    {SC_MOVE, "~Move\tAlt+F7"},
    {SC_SIZE, "~Size\tAlt+F8"},
    {SC_MINIMIZE, "Mi~nimize\tAlt+F9"},
    {SC_MAXIMIZE, "Ma~ximize\tAlt+F10"},
    {0, nullptr},
    {SC_CLOSE, "~Close\tAlt+F4"},
    {0, nullptr},
    {SC_TASKMANAGER, "~Window list\tCtrl+Esc"},
};

// The menu's own drawing, then the bar that marks the system menu button.
MRESULT EXPENTRY SysMenuProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    MRESULT r = g_menuProc ? g_menuProc(hwnd, msg, mp1, mp2) : 0;
    if (msg == WM_PAINT) {
        HPS hps = WinGetPS(hwnd);
        RECTL w;
        WinQueryWindowRect(hwnd, &w);
        LONG side = w.yTop;
        RECTL bar{side / 4, side / 2 - 2, side - side / 4, side / 2 + 2};
        WinFillRect(hps, &bar, SYSCLR_WINDOWTEXT);
        RECTL in{bar.xLeft + 1, bar.yBottom + 1, bar.xRight - 1, bar.yTop - 1};
        WinFillRect(hps, &in, SYSCLR_WINDOW);
        WinReleasePS(hps);
    }
    return r;
}

void SetDisabled(HWND menu, USHORT id, bool disabled) {
    WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(id, TRUE),
               MPFROM2SHORT(MIA_DISABLED, disabled ? MIA_DISABLED : 0));
}

}  // namespace

void CreateSysMenu(HWND frame) {
    HWND button = WinCreateWindow(frame, WC_MENU, "", MS_TITLEBUTTON | WS_VISIBLE, 0, 0, 0, 0,
                                  frame, HWND_TOP, FID_SYSMENU, nullptr, nullptr);
    if (!button) return;
    HWND pull = WinCreateWindow(HWND_DESKTOP, WC_MENU, "", 0, 0, 0, 0, 0, button, HWND_TOP,
                                SC_SYSMENU, nullptr, nullptr);
    if (!pull) return;
    for (const SysItem &it : kItems) {
        MENUITEM mi{};
        mi.iPosition = MIT_END;
        mi.afStyle = it.text ? MIS_TEXT | MIS_SYSCOMMAND : MIS_SEPARATOR;
        mi.id = it.id;
        WinSendMsg(pull, MM_INSERTITEM, MPFROMP(&mi), MPFROMP(it.text ? it.text : ""));
    }
    MENUITEM top{};
    top.iPosition = MIT_END;
    top.afStyle = MIS_TEXT | MIS_SUBMENU;
    top.id = SC_SYSMENU;
    top.hwndSubMenu = pull;
    WinSendMsg(button, MM_INSERTITEM, MPFROMP(&top), MPFROMP(""));
    PFNWP old = WinSubclassWindow(button, SysMenuProc);
    if (old && old != SysMenuProc) g_menuProc = old;
}

void InitSysMenu(HWND frame) {
    HWND button = WinWindowFromID(frame, FID_SYSMENU);
    if (!button) return;
    ULONG style = WinQueryWindowULong(frame, QWL_STYLE);
    ULONG fcf = WinQueryWindowULong(frame, kQwlCreateFlags);
    bool min = (style & WS_MINIMIZED) != 0, max = (style & WS_MAXIMIZED) != 0;
    SetDisabled(button, SC_RESTORE, !min && !max);
    SetDisabled(button, SC_MOVE, max);
    SetDisabled(button, SC_SIZE, min || max || !(style & FS_SIZEBORDER));
    SetDisabled(button, SC_MINIMIZE, min || !(fcf & FCF_MINBUTTON));
    SetDisabled(button, SC_MAXIMIZE, max || !(fcf & FCF_MAXBUTTON));
}

}  // namespace pm::frame
