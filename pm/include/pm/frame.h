/* Frame windows: WinCreateStdWindow and the frame creation flags' controls (FID_), the frame
 * window words (QWS_ and QWL_ of a frame), the system commands (SC_) of WM_SYSCOMMAND,
 * frame layout (WinCalcFrameRect), tracking (TRACKINFO, TF_, WinTrackRect) and accelerator
 * tables. Included by <os2.h>. */
#ifndef PM_FRAME_H
#define PM_FRAME_H

#include "pm/types.h"
#include "pm/win.h"
#include "pm/resources.h"

PM_BEGIN_DECLS

/* Ids of the frame controls. */
#define FID_SYSMENU    0x8002
#define FID_TITLEBAR   0x8003
#define FID_MINMAX     0x8004
#define FID_MENU       0x8005
#define FID_VERTSCROLL 0x8006
#define FID_HORZSCROLL 0x8007
#define FID_CLIENT     0x8008

/* Frame window words (byte offsets into the frame's window data). */
#define QWL_HHEAP         0x0004
#define QWS_FLAGS         0x0008
#define QWS_RESULT        0x000a
#define QWS_XRESTORE      0x000c
#define QWS_YRESTORE      0x000e
#define QWS_CXRESTORE     0x0010
#define QWS_CYRESTORE     0x0012
#define QWS_XMINIMIZE     0x0014
#define QWS_YMINIMIZE     0x0016
#define QWL_HWNDFOCUSSAVE 0x0018
#define QWL_DEFBUTTON     0x0040
#define QWL_PSSCBLK       0x0048
#define QWL_PFEPBLK       0x004c
#define QWL_PSTATBLK      0x0050

/* QWS_FLAGS. */
#define FF_FLASHWINDOW   0x0001
#define FF_ACTIVE        0x0002
#define FF_FLASHHILITE   0x0004
#define FF_OWNERDISABLED 0x0008
#define FF_SELECTED      0x0010
#define FF_NOACTIVATESWP 0x0020
#define FF_DIALOGBOX     0x0040

/* System commands: the mp1 of WM_SYSCOMMAND (mp2: the CMDSRC_ source, TRUE for the mouse). */
#define SC_SIZE           0x8000
#define SC_MOVE           0x8001
#define SC_MINIMIZE       0x8002
#define SC_MAXIMIZE       0x8003
#define SC_CLOSE          0x8004
#define SC_NEXT           0x8005
#define SC_APPMENU        0x8006
#define SC_SYSMENU        0x8007
#define SC_RESTORE        0x8008
#define SC_NEXTFRAME      0x8009
#define SC_NEXTWINDOW     0x8010
#define SC_TASKMANAGER    0x8011
#define SC_HELPKEYS       0x8012
#define SC_HELPINDEX      0x8013
#define SC_HELPEXTENDED   0x8014
#define SC_SWITCHPANELIDS 0x8015
#define SC_HIDE           0x8017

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

/* WM_QUERYFRAMEINFO answers. */
#define FI_FRAME           0x00000001UL
#define FI_OWNERHIDE       0x00000002UL
#define FI_ACTIVATEOK      0x00000004UL
#define FI_NOMOVEWITHOWNER 0x00000008UL

/* The control data of WC_FRAME (WinCreateWindow's pCtlData): the FCF_ controls to make and
 * where their resources lie. The module is a full module handle of this layer (32 bits). */
typedef struct _FRAMECDATA {
    USHORT cb;
    ULONG flCreateFlags;
    HMODULE hmodResources;
    USHORT idResources;
} FRAMECDATA, *PFRAMECDATA;

PMAPI HWND APIENTRY WinCreateStdWindow(HWND hwndParent, ULONG flStyle, PULONG pflCreateFlags,
                                       PCSZ pszClientClass, PCSZ pszTitle, ULONG styleClient,
                                       HMODULE hmod, ULONG idResources, PHWND phwndClient);
PMAPI BOOL APIENTRY WinCalcFrameRect(HWND hwndFrame, PRECTL prcl, BOOL fClient);
PMAPI BOOL APIENTRY WinTrackRect(HWND hwnd, HPS hps, PTRACKINFO pti);
PMAPI BOOL APIENTRY WinSetMultWindowPos(HAB hab, PSWP pswp, ULONG cswp);

/* Accelerator tables. */
PMAPI HACCEL APIENTRY WinLoadAccelTable(HAB hab, HMODULE hmod, ULONG idAccelTable);
PMAPI HACCEL APIENTRY WinCreateAccelTable(HAB hab, PACCELTABLE pAccelTable);
PMAPI ULONG APIENTRY WinCopyAccelTable(HACCEL haccel, PACCELTABLE pAccelTable, ULONG cbCopyMax);
PMAPI BOOL APIENTRY WinDestroyAccelTable(HACCEL haccel);
PMAPI BOOL APIENTRY WinSetAccelTable(HAB hab, HACCEL haccel, HWND hwndFrame);
PMAPI HACCEL APIENTRY WinQueryAccelTable(HAB hab, HWND hwndFrame);
PMAPI BOOL APIENTRY WinTranslateAccel(HAB hab, HWND hwnd, HACCEL haccel, PQMSG pqmsg);

PM_END_DECLS

#endif
