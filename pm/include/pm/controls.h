/* The predefined controls: what a program gives them at creation (BTNCDATA, ENTRYFDATA,
 * SBCDATA), the dialog codes they answer WM_QUERYDLGCODE with, the SB_ codes of the scroll
 * bar's WM_VSCROLL / WM_HSCROLL and the timer ids the system keeps for itself. The control
 * messages and notification codes are in pm/messages.h, the styles in pm/resources.h.
 * Included by <os2.h>. */
#ifndef PM_CONTROLS_H
#define PM_CONTROLS_H

#include "pm/types.h"

PM_BEGIN_DECLS

/* WM_QUERYDLGCODE answers: what kind of control a window is, for the dialog manager. */
#define DLGC_ENTRYFIELD  0x0001
#define DLGC_BUTTON      0x0002
#define DLGC_RADIOBUTTON 0x0004
#define DLGC_STATIC      0x0008
#define DLGC_DEFAULT     0x0010
#define DLGC_PUSHBUTTON  0x0020
#define DLGC_CHECKBOX    0x0040
#define DLGC_SCROLLBAR   0x0080
#define DLGC_MENU        0x0100
#define DLGC_TABONCLICK  0x0200
#define DLGC_MLE         0x0400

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

/* Timer ids the system's own windows use (a program's ids stay below TID_USERMAX). */
#define TID_CURSOR      0xFFFF
#define TID_SCROLL      0xFFFE
#define TID_FLASHWINDOW 0xFFFD
#define TID_USERMAX     0x7FFF

/* Control data of a button: its check and highlight state at creation. */
typedef struct _BTNCDATA {
    USHORT cb;
    USHORT fsCheckState;
    USHORT fsHiliteState;
    LHANDLE hImage;
} BTNCDATA, *PBTNCDATA;

/* Control data of an entry field: its text limit and first selection. */
typedef struct _ENTRYFDATA {
    USHORT cb;
    USHORT cchEditLimit;
    USHORT ichMinSel;
    USHORT ichMaxSel;
} ENTRYFDATA, *PENTRYFDATA;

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

PM_END_DECLS

#endif
