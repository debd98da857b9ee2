/* Scroll bars: their styles and messages. INCL_WINSCROLLBARS. */
#ifndef PM_WIN_SCROLLBARS_H
#define PM_WIN_SCROLLBARS_H

#include "pm/types.h"
#include "pm/win/messages.h"

/* Scroll bar styles. */
#define SBS_HORZ      0UL
#define SBS_VERT      1UL
#define SBS_THUMBSIZE 2UL
#define SBS_AUTOTRACK 4UL
#define SBS_AUTOSIZE  0x2000UL

/* Scroll bar messages. */
#define SBM_SETSCROLLBAR 0x01A0
#define SBM_SETPOS       0x01A1
#define SBM_QUERYPOS     0x01A2
#define SBM_QUERYRANGE   0x01A3
#define SBM_SETTHUMBSIZE 0x01A6

#endif
