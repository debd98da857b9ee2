/* Buttons: push buttons, check boxes and radio buttons; their styles, messages and
 * notifications. INCL_WINBUTTONS. */
#ifndef PM_WIN_BUTTONS_H
#define PM_WIN_BUTTONS_H

#include "pm/types.h"
#include "pm/win/messages.h"

/* Button styles. */
#define BS_PUSHBUTTON      0UL
#define BS_CHECKBOX        1UL
#define BS_AUTOCHECKBOX    2UL
#define BS_RADIOBUTTON     3UL
#define BS_AUTORADIOBUTTON 4UL
#define BS_3STATE          5UL
#define BS_AUTO3STATE      6UL
#define BS_USERBUTTON      7UL
#define BS_PRIMARYSTYLES   0x000FUL
#define BS_BITMAP          0x0040UL
#define BS_ICON            0x0080UL
#define BS_HELP            0x0100UL
#define BS_SYSCOMMAND      0x0200UL
#define BS_DEFAULT         0x0400UL
#define BS_NOPOINTERFOCUS  0x0800UL
#define BS_NOBORDER        0x1000UL
#define BS_NOCURSORSELECT  0x2000UL
#define BS_AUTOSIZE        0x4000UL

/* Button messages. */
#define BM_CLICK           0x0120
#define BM_QUERYCHECKINDEX 0x0121
#define BM_QUERYHILITE     0x0122
#define BM_SETHILITE       0x0123
#define BM_QUERYCHECK      0x0124
#define BM_SETCHECK        0x0125
#define BM_SETDEFAULT      0x0126

/* Notification codes of WM_CONTROL. */
#define BN_CLICKED    1
#define BN_DBLCLICKED 2
#define BN_PAINT      3

/* Control data of a button: its check and highlight state at creation. */
typedef struct _BTNCDATA {
    USHORT cb;
    USHORT fsCheckState;
    USHORT fsHiliteState;
    LHANDLE hImage;
} BTNCDATA, *PBTNCDATA;

#endif
