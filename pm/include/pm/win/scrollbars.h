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

/* The command of a WM_VSCROLL / WM_HSCROLL (SHORT2 of mp2; SHORT1 is the slider position
 * for SB_SLIDERTRACK and SB_SLIDERPOSITION, else 0). */
#define SB_LINEUP         1
#define SB_LINEDOWN       2
#define SB_LINELEFT       1
#define SB_LINERIGHT      2
#define SB_PAGEUP         3
#define SB_PAGEDOWN       4
#define SB_PAGELEFT       3
#define SB_PAGERIGHT      4
#define SB_SLIDERTRACK    5
#define SB_SLIDERPOSITION 6
#define SB_ENDSCROLL      7

/* Control data of a scroll bar: range, position and thumb size at creation. */
typedef struct _SBCDATA {
    USHORT cb;
    USHORT sHilite;
    SHORT posFirst;
    SHORT posLast;
    SHORT posThumb;
    SHORT cVisible;
    SHORT cTotal;
} SBCDATA, *PSBCDATA;

#endif
