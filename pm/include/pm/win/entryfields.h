/* Entry fields and the entry field of combination boxes: their styles, messages and
 * notifications. INCL_WINENTRYFIELDS. */
#ifndef PM_WIN_ENTRYFIELDS_H
#define PM_WIN_ENTRYFIELDS_H

#include "pm/types.h"
#include "pm/win/messages.h"

/* Entry field styles. */
#define ES_LEFT       0x0000UL
#define ES_CENTER     0x0001UL
#define ES_RIGHT      0x0002UL
#define ES_AUTOSCROLL 0x0004UL
#define ES_MARGIN     0x0008UL
#define ES_AUTOTAB    0x0010UL
#define ES_READONLY   0x0020UL
#define ES_COMMAND    0x0040UL
#define ES_UNREADABLE 0x0080UL
#define ES_AUTOSIZE   0x0200UL

/* Entry field messages. */
#define EM_QUERYCHANGED   0x0140
#define EM_QUERYSEL       0x0141
#define EM_SETSEL         0x0142
#define EM_SETTEXTLIMIT   0x0143
#define EM_CUT            0x0144
#define EM_COPY           0x0145
#define EM_CLEAR          0x0146
#define EM_PASTE          0x0147
#define EM_QUERYFIRSTCHAR 0x0148
#define EM_SETFIRSTCHAR   0x0149
#define EM_QUERYREADONLY  0x014A
#define EM_SETREADONLY    0x014B
#define EM_SETINSERTMODE  0x014C

/* Combination box messages. */
#define CBM_SHOWLIST      0x0170
#define CBM_HILITE        0x0171
#define CBM_ISLISTSHOWING 0x0172

/* Notification codes of WM_CONTROL. */
#define EN_SETFOCUS         0x0001
#define EN_KILLFOCUS        0x0002
#define EN_CHANGE           0x0004
#define EN_SCROLL           0x0008
#define EN_MEMERROR         0x0010
#define EN_OVERFLOW         0x0020
#define EN_INSERTMODETOGGLE 0x0040

/* Control data of an entry field: its text limit and first selection. */
typedef struct _ENTRYFDATA {
    USHORT cb;
    USHORT cchEditLimit;
    USHORT ichMinSel;
    USHORT ichMaxSel;
} ENTRYFDATA, *PENTRYFDATA;

#endif
