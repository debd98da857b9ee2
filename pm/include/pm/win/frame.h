/* Frame windows: the frame creation flags and frame styles, the ids of the frame controls,
 * the frame's window words and flags, the system commands, the title bar's messages, the
 * frame's control data, WinCreateStdWindow and WinCalcFrameRect. Part of the default set
 * and of INCL_WINFRAMEMGR. */
#ifndef PM_WIN_FRAME_H
#define PM_WIN_FRAME_H

#include "pm/types.h"
#include "pm/win/messages.h"

PM_BEGIN_DECLS

/* Frame creation flags (FCF_) and frame styles (FS_). */
#define FCF_TITLEBAR        0x00000001UL
#define FCF_SYSMENU         0x00000002UL
#define FCF_MENU            0x00000004UL
#define FCF_SIZEBORDER      0x00000008UL
#define FCF_MINBUTTON       0x00000010UL
#define FCF_MAXBUTTON       0x00000020UL
#define FCF_MINMAX          0x00000030UL
#define FCF_VERTSCROLL      0x00000040UL
#define FCF_HORZSCROLL      0x00000080UL
#define FCF_DLGBORDER       0x00000100UL
#define FCF_BORDER          0x00000200UL
#define FCF_SHELLPOSITION   0x00000400UL
#define FCF_TASKLIST        0x00000800UL
#define FCF_NOBYTEALIGN     0x00001000UL
#define FCF_NOMOVEWITHOWNER 0x00002000UL
#define FCF_ICON            0x00004000UL
#define FCF_ACCELTABLE      0x00008000UL
#define FCF_SYSMODAL        0x00010000UL
#define FCF_SCREENALIGN     0x00020000UL
#define FCF_MOUSEALIGN      0x00040000UL
#define FCF_HIDEBUTTON      0x01000000UL
#define FCF_HIDEMAX         0x01000020UL
#define FCF_AUTOICON        0x40000000UL
#define FCF_STANDARD        0x0000CC3FUL
#define FS_ICON             0x00000001UL
#define FS_ACCELTABLE       0x00000002UL
#define FS_SHELLPOSITION    0x00000004UL
#define FS_TASKLIST         0x00000008UL
#define FS_NOBYTEALIGN      0x00000010UL
#define FS_NOMOVEWITHOWNER  0x00000020UL
#define FS_SYSMODAL         0x00000040UL
#define FS_DLGBORDER        0x00000080UL
#define FS_BORDER           0x00000100UL
#define FS_SCREENALIGN      0x00000200UL
#define FS_MOUSEALIGN       0x00000400UL
#define FS_SIZEBORDER       0x00000800UL
#define FS_AUTOICON         0x00001000UL
#define FS_STANDARD         0x0000000FUL

/* Ids of the frame controls (WinWindowFromID on a frame). */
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

/* System commands: the command of WM_SYSCOMMAND and of MIS_SYSCOMMAND menu items. */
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

/* Title bar messages. */
#define TBM_SETHILITE   0x01E3
#define TBM_QUERYHILITE 0x01E4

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

/* Creates a frame window with the frame controls that *pflCreateFlags asks for and, when
 * pszClientClass names a class, its client window (returned in *phwndClient). */
PMAPI HWND APIENTRY WinCreateStdWindow(HWND hwndParent, ULONG flStyle, PULONG pflCreateFlags,
                                       PCSZ pszClientClass, PCSZ pszTitle, ULONG styleClient,
                                       HMODULE hmod, ULONG idResources, PHWND phwndClient);
/* The client rectangle of a frame rectangle (fClient TRUE) or the frame rectangle of a client
 * rectangle (FALSE), in place. */
PMAPI BOOL APIENTRY WinCalcFrameRect(HWND hwndFrame, PRECTL prcl, BOOL fClient);

PM_END_DECLS

#endif
