/* Menus: the styles of menu windows and menu items, the item record of the MM_ messages
 * (MENUITEM), the special positions and ids, the menu messages, the pop-up flags,
 * WinLoadMenu, WinPopupMenu and the item helpers built on MM_SETITEMATTR /
 * MM_QUERYITEMATTR. INCL_WINMENUS. The system commands (SC_) and the frame's FID_MENU come
 * with the frame. */
#ifndef PM_WIN_MENUS_H
#define PM_WIN_MENUS_H

#include "pm/types.h"
#include "pm/win/message_queue.h"
#include "pm/win/messages.h"
#include "pm/win/owneritem.h"

/* Menu item styles (MIS_) and attributes (MIA_). */
#define MIS_TEXT            0x0001
#define MIS_BITMAP          0x0002
#define MIS_SEPARATOR       0x0004
#define MIS_OWNERDRAW       0x0008
#define MIS_SUBMENU         0x0010
#define MIS_MULTMENU        0x0020
#define MIS_SYSCOMMAND      0x0040
#define MIS_HELP            0x0080
#define MIS_STATIC          0x0100
#define MIS_BUTTONSEPARATOR 0x0200
#define MIS_BREAK           0x0400
#define MIS_BREAKSEPARATOR  0x0800
#define MIS_GROUP           0x1000
#define MIS_SINGLE          0x2000
#define MIA_NODISMISS       0x0020
#define MIA_FRAMED          0x1000
#define MIA_CHECKED         0x2000
#define MIA_DISABLED        0x4000
#define MIA_HILITED         0x8000

/* Menu messages. */
#define MM_INSERTITEM          0x0180
#define MM_DELETEITEM          0x0181
#define MM_QUERYITEM           0x0182
#define MM_SETITEM             0x0183
#define MM_QUERYITEMCOUNT      0x0184
#define MM_STARTMENUMODE       0x0185
#define MM_ENDMENUMODE         0x0186
#define MM_REMOVEITEM          0x0188
#define MM_SELECTITEM          0x0189
#define MM_QUERYSELITEMID      0x018A
#define MM_QUERYITEMTEXT       0x018B
#define MM_QUERYITEMTEXTLENGTH 0x018C
#define MM_SETITEMHANDLE       0x018D
#define MM_SETITEMTEXT         0x018E
#define MM_ITEMPOSITIONFROMID  0x018F
#define MM_ITEMIDFROMPOSITION  0x0190
#define MM_QUERYITEMATTR       0x0191
#define MM_SETITEMATTR         0x0192
#define MM_ISITEMVALID         0x0193
#define MM_QUERYITEMRECT       0x0194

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
