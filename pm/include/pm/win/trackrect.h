/* Tracking a rectangle with the pointer or the keyboard: TRACKINFO (which WM_QUERYTRACKINFO
 * fills in for a frame), its TF_ flags and WinTrackRect. INCL_WINTRACKRECT. */
#ifndef PM_WIN_TRACKRECT_H
#define PM_WIN_TRACKRECT_H

#include "pm/types.h"

PM_BEGIN_DECLS

/* WM_TRACKFRAME and TRACKINFO fs: the edges that move, and how. */
#define TF_LEFT              0x0001
#define TF_TOP               0x0002
#define TF_RIGHT             0x0004
#define TF_BOTTOM            0x0008
#define TF_MOVE              0x000F
#define TF_SETPOINTERPOS     0x0010
#define TF_GRID              0x0020
#define TF_STANDARD          0x0040
#define TF_ALLINBOUNDARY     0x0080
#define TF_VALIDATETRACKRECT 0x0100
#define TF_PARTINBOUNDARY    0x0200

/* What WinTrackRect tracks: WM_QUERYTRACKINFO fills it in for a frame. */
typedef struct _TRACKINFO {
    LONG cxBorder;
    LONG cyBorder;
    LONG cxGrid;
    LONG cyGrid;
    LONG cxKeyboard;
    LONG cyKeyboard;
    RECTL rclTrack;
    RECTL rclBoundary;
    POINTL ptlMinTrackSize;
    POINTL ptlMaxTrackSize;
    ULONG fs;
} TRACKINFO, *PTRACKINFO;

PMAPI BOOL APIENTRY WinTrackRect(HWND hwnd, HPS hps, PTRACKINFO pti);

PM_END_DECLS

#endif
