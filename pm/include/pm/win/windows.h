/* Windows and classes: anchor blocks, creating and destroying windows, their styles, words,
 * text, position and relations, enumeration, painting and the window drawing helpers.
 * Part of the default set and of INCL_WINWINDOWMGR. */
#ifndef PM_WIN_WINDOWS_H
#define PM_WIN_WINDOWS_H

#include "pm/types.h"
#include "pm/win/messages.h"

PM_BEGIN_DECLS

/* Special window handles. */
#define HWND_DESKTOP       ((HWND)1)
#define HWND_OBJECT        ((HWND)2)
#define HWND_TOP           ((HWND)3)
#define HWND_BOTTOM        ((HWND)4)
#define HWND_THREADCAPTURE ((HWND)5)

typedef struct _SWP {
    ULONG fl;
    LONG cy;
    LONG cx;
    LONG y;
    LONG x;
    HWND hwndInsertBehind;
    HWND hwnd;
    ULONG ulReserved1;
    ULONG ulReserved2;
} SWP, *PSWP;

typedef struct _CREATESTRUCT {
    PVOID pPresParams;
    PVOID pCtlData;
    ULONG id;
    HWND hwndInsertBehind;
    HWND hwndOwner;
    LONG cy;
    LONG cx;
    LONG y;
    LONG x;
    ULONG flStyle;
    PSZ pszText;
    PSZ pszClass;
    HWND hwndParent;
} CREATESTRUCT, *PCREATESTRUCT;

typedef struct _CLASSINFO {
    ULONG flClassStyle;
    PFNWP pfnWindowProc;
    ULONG cbWindowData;
} CLASSINFO, *PCLASSINFO;

/* WM_QUERYWINDOWPARAMS / WM_SETWINDOWPARAMS carry a pointer to this record. */
typedef struct _WNDPARAMS {
    ULONG fsStatus;
    ULONG cchText;
    PSZ pszText;
    ULONG cbPresParams;
    PVOID pPresParams;
    ULONG cbCtlData;
    PVOID pCtlData;
} WNDPARAMS, *PWNDPARAMS;

#define WPM_TEXT         0x0001
#define WPM_CTLDATA      0x0002
#define WPM_PRESPARAMS   0x0004
#define WPM_CCHTEXT      0x0008
#define WPM_CBCTLDATA    0x0010
#define WPM_CBPRESPARAMS 0x0020

/* Predefined window classes, given as class "names" of the form 0xFFFF00nn. */
#define WC_FRAME      ((PSZ)(uintptr_t)0xffff0001UL)
#define WC_COMBOBOX   ((PSZ)(uintptr_t)0xffff0002UL)
#define WC_BUTTON     ((PSZ)(uintptr_t)0xffff0003UL)
#define WC_MENU       ((PSZ)(uintptr_t)0xffff0004UL)
#define WC_STATIC     ((PSZ)(uintptr_t)0xffff0005UL)
#define WC_ENTRYFIELD ((PSZ)(uintptr_t)0xffff0006UL)
#define WC_LISTBOX    ((PSZ)(uintptr_t)0xffff0007UL)
#define WC_SCROLLBAR  ((PSZ)(uintptr_t)0xffff0008UL)
#define WC_TITLEBAR   ((PSZ)(uintptr_t)0xffff0009UL)
#define WC_MLE        ((PSZ)(uintptr_t)0xffff000aUL)
#define WC_SPINBUTTON ((PSZ)(uintptr_t)0xffff0020UL)

/* Window styles. */
#define WS_VISIBLE      0x80000000UL
#define WS_DISABLED     0x40000000UL
#define WS_CLIPCHILDREN 0x20000000UL
#define WS_CLIPSIBLINGS 0x10000000UL
#define WS_PARENTCLIP   0x08000000UL
#define WS_SAVEBITS     0x04000000UL
#define WS_SYNCPAINT    0x02000000UL
#define WS_MINIMIZED    0x01000000UL
#define WS_MAXIMIZED    0x00800000UL
#define WS_ANIMATE      0x00400000UL
#define WS_GROUP        0x00010000UL
#define WS_TABSTOP      0x00020000UL
#define WS_MULTISELECT  0x00040000UL

/* Class styles. */
#define CS_MOVENOTIFY   0x00000001UL
#define CS_SIZEREDRAW   0x00000004UL
#define CS_HITTEST      0x00000008UL
#define CS_PUBLIC       0x00000010UL
#define CS_FRAME        0x00000020UL
#define CS_CLIPCHILDREN 0x20000000UL
#define CS_CLIPSIBLINGS 0x10000000UL
#define CS_PARENTCLIP   0x08000000UL
#define CS_SAVEBITS     0x04000000UL
#define CS_SYNCPAINT    0x02000000UL

/* WinQueryWindow. */
#define QW_NEXT       0
#define QW_PREV       1
#define QW_TOP        2
#define QW_BOTTOM     3
#define QW_OWNER      4
#define QW_PARENT     5
#define QW_NEXTTOP    6
#define QW_PREVTOP    7
#define QW_FRAMEOWNER 8

/* Window words: non-negative indices address the class's window data bytes. */
#define QWS_USER  0
#define QWS_ID    (-1)
#define QWL_USER  0
#define QWL_STYLE (-2)
#define QWP_PFNWP (-3)
#define QWL_HMQ   (-4)

/* WinSetWindowPos / SWP fl. */
#define SWP_SIZE            0x0001
#define SWP_MOVE            0x0002
#define SWP_ZORDER          0x0004
#define SWP_SHOW            0x0008
#define SWP_HIDE            0x0010
#define SWP_NOREDRAW        0x0020
#define SWP_NOADJUST        0x0040
#define SWP_ACTIVATE        0x0080
#define SWP_DEACTIVATE      0x0100
#define SWP_EXTSTATECHANGE  0x0200
#define SWP_MINIMIZE        0x0400
#define SWP_MAXIMIZE        0x0800
#define SWP_RESTORE         0x1000
#define SWP_FOCUSACTIVATE   0x2000
#define SWP_FOCUSDEACTIVATE 0x4000
#define SWP_NOAUTOCLOSE     0x8000

/* WM_CALCVALIDRECTS answers: where the old contents go in the new rectangle, or none kept. */
#define CVR_ALIGNLEFT   0x0004
#define CVR_ALIGNBOTTOM 0x0001
#define CVR_ALIGNRIGHT  0x0008
#define CVR_ALIGNTOP    0x0002
#define CVR_REDRAW      0x0010

/* WinScrollWindow. */
#define SW_SCROLLCHILDREN 0x0001UL
#define SW_INVALIDATERGN  0x0002UL

/* WinDrawText. */
#define DT_LEFT            0x00000000UL
#define DT_QUERYEXTENT     0x00000002UL
#define DT_UNDERSCORE      0x00000010UL
#define DT_STRIKEOUT       0x00000020UL
#define DT_TEXTATTRS       0x00000040UL
#define DT_EXTERNALLEADING 0x00000080UL
#define DT_CENTER          0x00000100UL
#define DT_RIGHT           0x00000200UL
#define DT_TOP             0x00000000UL
#define DT_VCENTER         0x00000400UL
#define DT_BOTTOM          0x00000800UL
#define DT_HALFTONE        0x00001000UL
#define DT_MNEMONIC        0x00002000UL
#define DT_WORDBREAK       0x00004000UL
#define DT_ERASERECT       0x00008000UL

/* WinDrawBorder. */
#define DB_PATCOPY     0x0000UL
#define DB_PATINVERT   0x0001UL
#define DB_DESTINVERT  0x0002UL
#define DB_AREAMIXMODE 0x0003UL
#define DB_ROP         0x0007UL
#define DB_INTERIOR    0x0008UL
#define DB_AREAATTRS   0x0010UL
#define DB_STANDARD    0x0100UL
#define DB_DLGBORDER   0x0200UL

/* Anchor blocks. */
PMAPI HAB APIENTRY WinInitialize(ULONG flOptions);
PMAPI BOOL APIENTRY WinTerminate(HAB hab);
PMAPI HAB APIENTRY WinQueryAnchorBlock(HWND hwnd);

/* Classes and windows. */
PMAPI BOOL APIENTRY WinRegisterClass(HAB hab, PCSZ pszClassName, PFNWP pfnWndProc, ULONG flStyle,
                                     ULONG cbWindowData);
PMAPI BOOL APIENTRY WinQueryClassInfo(HAB hab, PCSZ pszClassName, PCLASSINFO pClassInfo);
PMAPI MRESULT APIENTRY WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
PMAPI HWND APIENTRY WinCreateWindow(HWND hwndParent, PCSZ pszClass, PCSZ pszName, ULONG flStyle,
                                    LONG x, LONG y, LONG cx, LONG cy, HWND hwndOwner,
                                    HWND hwndInsertBehind, ULONG id, PVOID pCtlData,
                                    PVOID pPresParams);
PMAPI BOOL APIENTRY WinDestroyWindow(HWND hwnd);
PMAPI HWND APIENTRY WinQueryWindow(HWND hwnd, LONG cmd);
PMAPI HWND APIENTRY WinWindowFromID(HWND hwndParent, ULONG id);
PMAPI BOOL APIENTRY WinIsWindow(HAB hab, HWND hwnd);
PMAPI BOOL APIENTRY WinIsChild(HWND hwnd, HWND hwndParent);
PMAPI BOOL APIENTRY WinSetParent(HWND hwnd, HWND hwndNewParent, BOOL fRedraw);
PMAPI BOOL APIENTRY WinSetOwner(HWND hwnd, HWND hwndNewOwner);
PMAPI ULONG APIENTRY WinQueryWindowULong(HWND hwnd, LONG index);
PMAPI BOOL APIENTRY WinSetWindowULong(HWND hwnd, LONG index, ULONG ul);
PMAPI USHORT APIENTRY WinQueryWindowUShort(HWND hwnd, LONG index);
PMAPI BOOL APIENTRY WinSetWindowUShort(HWND hwnd, LONG index, USHORT us);
PMAPI PVOID APIENTRY WinQueryWindowPtr(HWND hwnd, LONG index);
PMAPI BOOL APIENTRY WinSetWindowPtr(HWND hwnd, LONG index, PVOID p);
PMAPI PFNWP APIENTRY WinSubclassWindow(HWND hwnd, PFNWP pfnwp);
PMAPI LONG APIENTRY WinQueryWindowText(HWND hwnd, LONG cchBufferMax, PCH pchBuffer);
PMAPI BOOL APIENTRY WinSetWindowText(HWND hwnd, PCSZ pszText);
PMAPI LONG APIENTRY WinQueryWindowTextLength(HWND hwnd);
PMAPI LONG APIENTRY WinQueryClassName(HWND hwnd, LONG cchMax, PCH pch);
PMAPI BOOL APIENTRY WinQueryWindowProcess(HWND hwnd, PPID ppid, PTID ptid);
PMAPI BOOL APIENTRY WinQueryWindowPos(HWND hwnd, PSWP pswp);
PMAPI BOOL APIENTRY WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, LONG x, LONG y, LONG cx,
                                    LONG cy, ULONG fl);
/* Applies the positions of cswp windows of one parent, as WinSetWindowPos would one by one. */
PMAPI BOOL APIENTRY WinSetMultWindowPos(HAB hab, PSWP pswp, ULONG cswp);
PMAPI BOOL APIENTRY WinQueryWindowRect(HWND hwnd, PRECTL prclDest);
PMAPI BOOL APIENTRY WinMapWindowPoints(HWND hwndFrom, HWND hwndTo, PPOINTL prgptl, LONG cwpt);
PMAPI HWND APIENTRY WinWindowFromPoint(HWND hwnd, PPOINTL pptl, BOOL fChildren);
PMAPI BOOL APIENTRY WinEnableWindow(HWND hwnd, BOOL fEnable);
PMAPI BOOL APIENTRY WinIsWindowEnabled(HWND hwnd);
PMAPI BOOL APIENTRY WinShowWindow(HWND hwnd, BOOL fShow);
PMAPI BOOL APIENTRY WinIsWindowVisible(HWND hwnd);
PMAPI HENUM APIENTRY WinBeginEnumWindows(HWND hwnd);
PMAPI HWND APIENTRY WinGetNextWindow(HENUM henum);
PMAPI BOOL APIENTRY WinEndEnumWindows(HENUM henum);
PMAPI HWND APIENTRY WinQueryDesktopWindow(HAB hab, HDC hdc);
PMAPI HWND APIENTRY WinQueryObjectWindow(HWND hwndDesktop);

/* Activation and update locking. */
PMAPI BOOL APIENTRY WinSetActiveWindow(HWND hwndDesktop, HWND hwnd);
PMAPI HWND APIENTRY WinQueryActiveWindow(HWND hwndDesktop);
PMAPI BOOL APIENTRY WinLockWindowUpdate(HWND hwndDesktop, HWND hwndLockUpdate);

/* Painting: the presentation spaces of windows and their update regions. */
PMAPI HPS APIENTRY WinGetPS(HWND hwnd);
PMAPI BOOL APIENTRY WinReleasePS(HPS hps);
PMAPI HPS APIENTRY WinBeginPaint(HWND hwnd, HPS hps, PRECTL prclPaint);
PMAPI BOOL APIENTRY WinEndPaint(HPS hps);
PMAPI BOOL APIENTRY WinInvalidateRect(HWND hwnd, PRECTL prcl, BOOL fIncludeChildren);
PMAPI BOOL APIENTRY WinValidateRect(HWND hwnd, PRECTL prcl, BOOL fIncludeChildren);
PMAPI BOOL APIENTRY WinQueryUpdateRect(HWND hwnd, PRECTL prcl);
PMAPI BOOL APIENTRY WinUpdateWindow(HWND hwnd);
PMAPI LONG APIENTRY WinScrollWindow(HWND hwnd, LONG dx, LONG dy, PRECTL prclScroll, PRECTL prclClip,
                                    HRGN hrgnUpdate, PRECTL prclUpdate, ULONG rgfsw);

/* Window drawing helpers. */
PMAPI BOOL APIENTRY WinFillRect(HPS hps, PRECTL prcl, LONG lColor);
PMAPI BOOL APIENTRY WinInvertRect(HPS hps, PRECTL prcl);
PMAPI LONG APIENTRY WinDrawText(HPS hps, LONG cchText, PCCH lpchText, PRECTL prcl, LONG clrFore,
                                LONG clrBack, ULONG flCmd);
PMAPI BOOL APIENTRY WinDrawBorder(HPS hps, PRECTL prcl, LONG cx, LONG cy, LONG clrFore,
                                  LONG clrBack, ULONG flCmd);

PM_END_DECLS

#endif
