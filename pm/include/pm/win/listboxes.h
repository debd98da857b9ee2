/* List boxes: their styles, messages, item indices, search flags and notifications.
 * INCL_WINLISTBOXES. */
#ifndef PM_WIN_LISTBOXES_H
#define PM_WIN_LISTBOXES_H

#include "pm/types.h"
#include "pm/win/messages.h"

/* List box styles. */
#define LS_MULTIPLESEL 0x0001UL
#define LS_OWNERDRAW   0x0002UL
#define LS_NOADJUSTPOS 0x0004UL
#define LS_HORZSCROLL  0x0008UL
#define LS_EXTENDEDSEL 0x0010UL

/* List box messages. */
#define LM_QUERYITEMCOUNT      0x0160
#define LM_INSERTITEM          0x0161
#define LM_SETTOPINDEX         0x0162
#define LM_DELETEITEM          0x0163
#define LM_SELECTITEM          0x0164
#define LM_QUERYSELECTION      0x0165
#define LM_SETITEMTEXT         0x0166
#define LM_QUERYITEMTEXTLENGTH 0x0167
#define LM_QUERYITEMTEXT       0x0168
#define LM_SETITEMHANDLE       0x0169
#define LM_QUERYITEMHANDLE     0x016A
#define LM_SEARCHSTRING        0x016B
#define LM_SETITEMHEIGHT       0x016C
#define LM_QUERYTOPINDEX       0x016D
#define LM_DELETEALL           0x016E

/* Item indices of the LM_ messages and their answers. */
#define LIT_CURSOR         (-4)
#define LIT_ERROR          (-3)
#define LIT_MEMERROR       (-2)
#define LIT_NONE           (-1)
#define LIT_FIRST          (-1)
#define LIT_END            (-1)
#define LIT_SORTASCENDING  (-2)
#define LIT_SORTDESCENDING (-3)

/* LM_SEARCHSTRING: how the text is compared. */
#define LSS_SUBSTRING     0x0001
#define LSS_PREFIX        0x0002
#define LSS_CASESENSITIVE 0x0004

/* Notification codes of WM_CONTROL. */
#define LN_SELECT    1
#define LN_SETFOCUS  2
#define LN_KILLFOCUS 3
#define LN_SCROLL    4
#define LN_ENTER     5

#endif
