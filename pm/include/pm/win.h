/* Window manager interface: anchor blocks and queues, classes and windows, messages,
 * timers, focus and capture, system values, errors and hooks. Included by <os2.h>. */
#ifndef PM_WIN_H
#define PM_WIN_H

#include "pm/types.h"
#include "pm/messages.h"

PM_BEGIN_DECLS

/* Special window handles. */
#define HWND_DESKTOP       ((HWND)1)
#define HWND_OBJECT        ((HWND)2)
#define HWND_TOP           ((HWND)3)
#define HWND_BOTTOM        ((HWND)4)
#define HWND_THREADCAPTURE ((HWND)5)

/* The calling thread's queue, where a queue handle is asked for. */
#define HMQ_CURRENT ((HMQ)1)

typedef MRESULT(EXPENTRY *PFNWP)(HWND, ULONG, MPARAM, MPARAM);

typedef struct _QMSG {
    HWND hwnd;
    ULONG msg;
    MPARAM mp1;
    MPARAM mp2;
    ULONG time;
    POINTL ptl;
    ULONG reserved;
} QMSG, *PQMSG;

/* What a send-message hook receives: the message in the platform's reversed order. */
typedef struct _SMHSTRUCT {
    MPARAM mp2;
    MPARAM mp1;
    ULONG msg;
    HWND hwnd;
    ULONG model;
} SMHSTRUCT, *PSMHSTRUCT;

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

/* The ids of a frame's controls. */
#define FID_SYSMENU    0x8002
#define FID_TITLEBAR   0x8003
#define FID_MINMAX     0x8004
#define FID_MENU       0x8005
#define FID_VERTSCROLL 0x8006
#define FID_HORZSCROLL 0x8007
#define FID_CLIENT     0x8008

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

/* WinFocusChange flags, carried by WM_FOCUSCHANGE: the messages its default processing
 * leaves out. */
#define FC_NOSETFOCUS            0x0001
#define FC_NOBRINGTOTOP          FC_NOSETFOCUS
#define FC_NOLOSEFOCUS           0x0002
#define FC_NOBRINGTOPFIRSTWINDOW FC_NOLOSEFOCUS
#define FC_NOSETACTIVE           0x0004
#define FC_NOLOSEACTIVE          0x0008
#define FC_NOSETSELECTION        0x0010
#define FC_NOLOSESELECTION       0x0020

/* WM_QUERYFOCUSCHAIN requests. */
#define QFC_NEXTINCHAIN  0x0001
#define QFC_ACTIVE       0x0002
#define QFC_FRAME        0x0003
#define QFC_SELECTACTIVE 0x0004
#define QFC_PARTOFCHAIN  0x0005

/* WM_CALCVALIDRECTS answers: where the old contents go in the new rectangle, or none kept. */
#define CVR_ALIGNLEFT   0x0004
#define CVR_ALIGNBOTTOM 0x0001
#define CVR_ALIGNRIGHT  0x0008
#define CVR_ALIGNTOP    0x0002
#define CVR_REDRAW      0x0010

/* WM_HITTEST answers: where a mouse message goes (SHORT1 of its mp2 carries the answer). */
#define HT_NORMAL      0
#define HT_TRANSPARENT (-1)
#define HT_DISCARD     (-2)
#define HT_ERROR       (-3)

/* WinPeekMsg. */
#define PM_NOREMOVE 0x0000
#define PM_REMOVE   0x0001

/* Hook types. */
#define HK_SENDMSG 0
#define HK_INPUT   1

/* SMHSTRUCT model: the interface the sender of the message was written to. */
#define PM_MODEL_1X 0
#define PM_MODEL_2X 1

/* System values (WinQuerySysValue). */
#define SV_SWAPBUTTON      0
#define SV_DBLCLKTIME      1
#define SV_CXDBLCLK        2
#define SV_CYDBLCLK        3
#define SV_CXSIZEBORDER    4
#define SV_CYSIZEBORDER    5
#define SV_ALARM           6
#define SV_CURSORRATE      9
#define SV_FIRSTSCROLLRATE 10
#define SV_SCROLLRATE      11
#define SV_CXSCREEN        20
#define SV_CYSCREEN        21
#define SV_CXVSCROLL       22
#define SV_CYHSCROLL       23
#define SV_CYVSCROLLARROW  24
#define SV_CXHSCROLLARROW  25
#define SV_CXBORDER        26
#define SV_CYBORDER        27
#define SV_CXDLGFRAME      28
#define SV_CYDLGFRAME      29
#define SV_CYTITLEBAR      30
#define SV_CYVSLIDER       31
#define SV_CXHSLIDER       32
#define SV_CXMINMAXBUTTON  33
#define SV_CYMINMAXBUTTON  34
#define SV_CYMENU          35
#define SV_CXFULLSCREEN    36
#define SV_CYFULLSCREEN    37
#define SV_CXICON          38
#define SV_CYICON          39
#define SV_CXPOINTER       40
#define SV_CYPOINTER       41
#define SV_CMOUSEBUTTONS   43
#define SV_MOUSEPRESENT    48
/* How far the pointer moves with a button down before a drag begins (pels). */
#define SV_CXMOTIONSTART 73
#define SV_CYMOTIONSTART 74
/* The mouse messages that mean a gesture: the message in the low word, the KC_SHIFT,
 * KC_CTRL and KC_ALT state that goes with it in the high word. */
#define SV_BEGINDRAG    75
#define SV_ENDDRAG      76
#define SV_SINGLESELECT 77
#define SV_OPEN         78
#define SV_CONTEXTMENU  79
#define SV_BEGINSELECT  82
#define SV_ENDSELECT    83

/* Error ids of WinGetLastError: severity in the high word, code in the low word. */
#define SEVERITY_NOERROR               0x0000
#define SEVERITY_WARNING               0x0004
#define SEVERITY_ERROR                 0x0008
#define SEVERITY_SEVERE                0x000C
#define SEVERITY_UNRECOVERABLE         0x0010
#define MAKEERRORID(sev, error)        ((ERRORID)(((ULONG)(sev) << 16) | (USHORT)(error)))
#define ERRORIDERROR(errid)            (LOUSHORT(errid))
#define ERRORIDSEV(errid)              (HIUSHORT(errid))
#define PMERR_OK                       0x0000
#define PMERR_INVALID_HWND             0x1001
#define PMERR_INVALID_HMQ              0x1002
#define PMERR_PARAMETER_OUT_OF_RANGE   0x1003
#define PMERR_WINDOW_LOCK_UNDERFLOW    0x1004
#define PMERR_WINDOW_LOCK_OVERFLOW     0x1005
#define PMERR_WINDOW_NOT_LOCKED        0x1007
#define PMERR_CALL_FROM_WRONG_THREAD   0x1009
#define PMERR_RESOURCE_NOT_FOUND       0x100A
#define PMERR_INVALID_STRING_PARM      0x100B
#define PMERR_QUEUE_TOO_LARGE          0x1018
#define PMERR_INVALID_FLAG             0x1019
#define PMERR_INVALID_HENUM            0x101C
#define PMERR_NOT_IN_A_PM_SESSION      0x1051
#define PMERR_MSG_QUEUE_ALREADY_EXISTS 0x1052
#define PMERR_NO_MSG_QUEUE             0x1036
#define PMERR_QUEUE_FULL               0x1038
#define PMERR_INVALID_HAB              0x104A
/* Failures this layer tells apart where the platform has no code of its own. */
#define PMERR_INVALID_HOOK          0x10F0
#define PMERR_HOOK_MODULE_NOT_FOUND 0x10F1
#define PMERR_INVALID_CLASS         0x10F2
#define PMERR_INVALID_PARAMETER     0x10F3

/* Hook procedures. */
typedef BOOL(EXPENTRY *PFNINPUTHOOK)(HAB hab, PQMSG pQmsg, ULONG fs);
typedef VOID(EXPENTRY *PFNSENDMSGHOOK)(HAB hab, PSMHSTRUCT psmh, BOOL fInterTask);

/* Anchor blocks and queues. */
PMAPI HAB APIENTRY WinInitialize(ULONG flOptions);
PMAPI BOOL APIENTRY WinTerminate(HAB hab);
PMAPI HMQ APIENTRY WinCreateMsgQueue(HAB hab, LONG cmsg);
PMAPI BOOL APIENTRY WinDestroyMsgQueue(HMQ hmq);
PMAPI ERRORID APIENTRY WinGetLastError(HAB hab);

/* Messages. */
PMAPI BOOL APIENTRY WinGetMsg(HAB hab, PQMSG pqmsg, HWND hwndFilter, ULONG msgFilterFirst,
                              ULONG msgFilterLast);
PMAPI BOOL APIENTRY WinPeekMsg(HAB hab, PQMSG pqmsg, HWND hwndFilter, ULONG msgFilterFirst,
                               ULONG msgFilterLast, ULONG fl);
PMAPI MRESULT APIENTRY WinDispatchMsg(HAB hab, PQMSG pqmsg);
PMAPI BOOL APIENTRY WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
PMAPI BOOL APIENTRY WinPostQueueMsg(HMQ hmq, ULONG msg, MPARAM mp1, MPARAM mp2);
PMAPI MRESULT APIENTRY WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
PMAPI BOOL APIENTRY WinInSendMsg(HAB hab);
PMAPI MRESULT APIENTRY WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
PMAPI ULONG APIENTRY WinStartTimer(HAB hab, HWND hwnd, ULONG idTimer, ULONG dtTimeout);
PMAPI BOOL APIENTRY WinStopTimer(HAB hab, HWND hwnd, ULONG idTimer);

/* Classes and windows. */
PMAPI BOOL APIENTRY WinRegisterClass(HAB hab, PCSZ pszClassName, PFNWP pfnWndProc, ULONG flStyle,
                                     ULONG cbWindowData);
PMAPI BOOL APIENTRY WinQueryClassInfo(HAB hab, PCSZ pszClassName, PCLASSINFO pClassInfo);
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
PMAPI HAB APIENTRY WinQueryAnchorBlock(HWND hwnd);
PMAPI BOOL APIENTRY WinQueryWindowPos(HWND hwnd, PSWP pswp);
PMAPI BOOL APIENTRY WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, LONG x, LONG y, LONG cx,
                                    LONG cy, ULONG fl);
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

/* Focus, activation, capture, update locking, system values. */
PMAPI BOOL APIENTRY WinSetCapture(HWND hwndDesktop, HWND hwnd);
PMAPI HWND APIENTRY WinQueryCapture(HWND hwndDesktop);
PMAPI BOOL APIENTRY WinSetFocus(HWND hwndDesktop, HWND hwndSetFocus);
PMAPI BOOL APIENTRY WinFocusChange(HWND hwndDesktop, HWND hwndSetFocus, ULONG flFocusChange);
PMAPI HWND APIENTRY WinQueryFocus(HWND hwndDesktop);
PMAPI BOOL APIENTRY WinSetActiveWindow(HWND hwndDesktop, HWND hwnd);
PMAPI HWND APIENTRY WinQueryActiveWindow(HWND hwndDesktop);
PMAPI BOOL APIENTRY WinLockWindowUpdate(HWND hwndDesktop, HWND hwndLockUpdate);
PMAPI LONG APIENTRY WinQuerySysValue(HWND hwndDesktop, LONG iSysValue);

/* Hooks. */
PMAPI BOOL APIENTRY WinSetHook(HAB hab, HMQ hmq, LONG iHook, PFN pfnHook, HMODULE hmod);
PMAPI BOOL APIENTRY WinReleaseHook(HAB hab, HMQ hmq, LONG iHook, PFN pfnHook, HMODULE hmod);

PM_END_DECLS

#endif
