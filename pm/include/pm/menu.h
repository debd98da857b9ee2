/* Menus: the styles of menu windows (MS_), the item record of the MM_ messages (MENUITEM),
 * the record of owner-drawn items (OWNERITEM), the special positions and ids (MIT_, MID_),
 * the system commands (SC_), the pop-up flags (PU_), WinLoadMenu, WinPopupMenu and the
 * item macros built on MM_SETITEMATTR / MM_QUERYITEMATTR. Included by <os2.h>. */
#ifndef PM_MENU_H
#define PM_MENU_H

#include "pm/types.h"
#include "pm/messages.h"
#include "pm/resources.h"
#include "pm/win.h"
#include "pm/owneritem.h"

PM_BEGIN_DECLS

/* Menu window styles. */
#define MS_ACTIONBAR          0x00000001UL
#define MS_TITLEBUTTON        0x00000002UL
#define MS_VERTICALFLIP       0x00000004UL
#define MS_CONDITIONALCASCADE 0x00000040UL

/* Item positions and ids in the MM_ messages and their answers. */
#define MIT_END      (-1)
#define MIT_NONE     (-1)
#define MIT_MEMERROR (-1)
#define MIT_ERROR    (-1)
#define MIT_FIRST    (-2)
#define MIT_LAST     (-3)
#define MID_NONE     MIT_NONE
#define MID_ERROR    (-1)

/* One item of a menu, as MM_INSERTITEM takes it and MM_QUERYITEM gives it. */
typedef struct _MENUITEM {
    SHORT iPosition;
    USHORT afStyle;     /* MIS_ */
    USHORT afAttribute; /* MIA_ */
    USHORT id;
    HWND hwndSubMenu; /* the submenu of an MIS_SUBMENU item */
    ULONG hItem;      /* the program's handle of the item (owner drawing) */
} MENUITEM, *PMENUITEM;

/* Owner-drawn items (WM_MEASUREITEM, WM_DRAWITEM) carry the OWNERITEM of pm/owneritem.h; for
 * menus its states are MIA_ attributes, now and as they were drawn last. */

/* System commands (WM_SYSCOMMAND, MIS_SYSCOMMAND items of the system menu). */
#define SC_SIZE         0x8000
#define SC_MOVE         0x8001
#define SC_MINIMIZE     0x8002
#define SC_MAXIMIZE     0x8003
#define SC_CLOSE        0x8004
#define SC_NEXT         0x8005
#define SC_APPMENU      0x8006
#define SC_SYSMENU      0x8007
#define SC_RESTORE      0x8008
#define SC_NEXTFRAME    0x8009
#define SC_NEXTWINDOW   0x8010
#define SC_TASKMANAGER  0x8011
#define SC_HELPKEYS     0x8012
#define SC_HELPINDEX    0x8013
#define SC_HELPEXTENDED 0x8014

/* WinPopupMenu. */
#define PU_NONE             0x0000UL
#define PU_POSITIONONITEM   0x0001UL
#define PU_HCONSTRAIN       0x0002UL
#define PU_VCONSTRAIN       0x0004UL
#define PU_MOUSEBUTTON1DOWN 0x0008UL
#define PU_MOUSEBUTTON2DOWN 0x0010UL
#define PU_MOUSEBUTTON3DOWN 0x0018UL
#define PU_SELECTITEM       0x0020UL
#define PU_MOUSEBUTTON1     0x0040UL
#define PU_MOUSEBUTTON2     0x0080UL
#define PU_MOUSEBUTTON3     0x0100UL
#define PU_KEYBOARD         0x0200UL

/* Builds the menu windows of the MENU resource idMenu of module hmod (0: the program).
 * For a window (a frame above all) the menu is its action bar: MS_ACTIONBAR, visible, a
 * child of hwndFrame owned by it, id FID_MENU; the frame gives it its place, and its height
 * follows from its width (it adjusts the height of every size it is given). For
 * HWND_DESKTOP and HWND_OBJECT it is a pop-up menu for WinPopupMenu: hidden, a child of
 * the desktop, no owner, id idMenu. Submenus are windows of their own, owned by the menu
 * they hang from, with the ids of their items. */
PMAPI HWND APIENTRY WinLoadMenu(HWND hwndFrame, HMODULE hmod, ULONG idMenu);
/* Shows hwndMenu as a pop-up menu at (x, y) of hwndParent (its lower-left corner there,
 * or item idItem under the point with PU_POSITIONONITEM) with hwndOwner getting its
 * messages, and starts menu mode; returns at once. */
PMAPI BOOL APIENTRY WinPopupMenu(HWND hwndParent, HWND hwndOwner, HWND hwndMenu, LONG x, LONG y,
                                 LONG idItem, ULONG fs);

/* Item helpers over MM_SETITEMATTR, MM_QUERYITEMATTR, MM_SETITEMTEXT and MM_ISITEMVALID
 * (submenus searched); functions, so that a call whose answer is not used is no warning. */
static inline BOOL WinCheckMenuItem(HWND hwndMenu, USHORT usId, BOOL fCheck) {
    return (BOOL)LONGFROMMR(WinSendMsg(hwndMenu, MM_SETITEMATTR, MPFROM2SHORT(usId, TRUE),
                                       MPFROM2SHORT(MIA_CHECKED, fCheck ? MIA_CHECKED : 0)));
}
static inline BOOL WinIsMenuItemChecked(HWND hwndMenu, USHORT usId) {
    return (BOOL)(LONGFROMMR(WinSendMsg(hwndMenu, MM_QUERYITEMATTR, MPFROM2SHORT(usId, TRUE),
                                        MPFROMLONG(MIA_CHECKED))) != 0);
}
static inline BOOL WinEnableMenuItem(HWND hwndMenu, USHORT usId, BOOL fEnable) {
    return (BOOL)LONGFROMMR(WinSendMsg(hwndMenu, MM_SETITEMATTR, MPFROM2SHORT(usId, TRUE),
                                       MPFROM2SHORT(MIA_DISABLED, fEnable ? 0 : MIA_DISABLED)));
}
static inline BOOL WinIsMenuItemEnabled(HWND hwndMenu, USHORT usId) {
    return (BOOL)(LONGFROMMR(WinSendMsg(hwndMenu, MM_QUERYITEMATTR, MPFROM2SHORT(usId, TRUE),
                                        MPFROMLONG(MIA_DISABLED))) == 0);
}
static inline BOOL WinSetMenuItemText(HWND hwndMenu, USHORT usId, PCSZ psz) {
    return (BOOL)LONGFROMMR(WinSendMsg(hwndMenu, MM_SETITEMTEXT, MPFROMSHORT(usId), MPFROMP(psz)));
}
static inline BOOL WinIsMenuItemValid(HWND hwndMenu, USHORT usId) {
    return (BOOL)LONGFROMMR(
        WinSendMsg(hwndMenu, MM_ISITEMVALID, MPFROM2SHORT(usId, TRUE), MPFROMLONG(FALSE)));
}

PM_END_DECLS

#endif
