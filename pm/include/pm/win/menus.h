/* Menus: the styles and attributes of menu items and the menu messages. INCL_WINMENUS. */
#ifndef PM_WIN_MENUS_H
#define PM_WIN_MENUS_H

#include "pm/types.h"
#include "pm/win/messages.h"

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

#endif
