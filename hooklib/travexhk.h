/* TRAVEXHK, the hook library of the TRAVEX monitor: its thirteen exports (ordinals 1 to 13)
 * and TracedMessage, the record that a monitor receives with every forwarded message. */
#ifndef TRAVEXHK_H
#define TRAVEXHK_H

#ifndef INCL_WIN
#define INCL_WIN
#endif
#include <os2.h>

PM_BEGIN_DECLS

/* Version of the library (1.10) and the number of monitors it can serve at once. */
#define TVX_DLL_VERSION 110
#define TVX_MAX_MONITORS 8
/* A registration handle that was refused, and the index value of a free handle. */
#define NO_SLOT ((USHORT)0xFFFF)
/* "No target": the target window and queue of a slot without target. */
#define TVX_NO_TARGET ((ULONG)0xFFFFFFFFUL)

/* Ordinals of the exports, as a monitor imports them. */
#define ORD_TVXINPUTHOOKPROC 1
#define ORD_TVXSENDMSGHOOKPROC 2
#define ORD_TVXREGISTER 3
#define ORD_TVXDEREGISTER 4
#define ORD_TVXSETTARGET 5
#define ORD_TVXUNSETTARGET 6
#define ORD_TVXQUERYTARGETWINDOW 7
#define ORD_TVXQUERYTARGETQUEUE 8
#define ORD_TVXSETTARGETISWINDOW 9
#define ORD_TVXQUERYTARGETISWINDOW 10
#define ORD_TVXSETTARGETMSGRANGE 11
#define ORD_TVXDLLVERSION 12
#define ORD_TVXQUERYDLLREGISTERMAX 13

/* A forwarded message, laid out as the platform's QMSG. From a posted message all fields are
 * the QMSG's; from a sent message only hwnd, msg, mp1 and mp2 are written, and time, ptl and
 * reserved keep what the slot's previous posted message left (zero if there was none). It
 * lies in the library's shared table, so its address is valid in every process, until the
 * next message forwarded to the same monitor. */
typedef struct _TRACEDMESSAGE {
    HWND hwnd;
    ULONG msg;
    MPARAM mp1;
    MPARAM mp2;
    ULONG time;
    POINTL ptl;
    ULONG reserved;
} TracedMessage, *PTracedMessage;

/* The hook procedures (ordinals 1 and 2): they forward every matching message to every
 * registered monitor whose target and range match, and leave the message unchanged. */
PMAPI BOOL EXPENTRY TvxInputHookProc(HAB hab, PQMSG pQmsg, ULONG fs);
PMAPI VOID EXPENTRY TvxSendMsgHookProc(HAB hab, PSMHSTRUCT psmh, BOOL fInterTask);

/* Registration of a monitor window and its notification message (ordinals 3 and 4). */
PMAPI USHORT EXPENTRY TvxRegister(HWND hwndMonitor, ULONG ulNotifyMsg);
PMAPI BOOL EXPENTRY TvxDeRegister(USHORT usHandle);

/* Target control (ordinals 5 to 11). */
PMAPI BOOL EXPENTRY TvxSetTarget(USHORT usHandle, HWND hwnd, HMQ hmq);
PMAPI BOOL EXPENTRY TvxUnSetTarget(USHORT usHandle);
PMAPI HWND EXPENTRY TvxQueryTargetWindow(USHORT usHandle);
PMAPI HMQ EXPENTRY TvxQueryTargetQueue(USHORT usHandle);
PMAPI BOOL EXPENTRY TvxSetTargetIsWindow(USHORT usHandle, BOOL fIsWindow);
PMAPI BOOL EXPENTRY TvxQueryTargetIsWindow(USHORT usHandle);
PMAPI BOOL EXPENTRY TvxSetTargetMsgRange(USHORT usHandle, ULONG ulFirst, ULONG ulLast);

/* Version and capacity (ordinals 12 and 13). */
PMAPI USHORT EXPENTRY TvxDllVersion(VOID);
PMAPI USHORT EXPENTRY TvxQueryDllRegisterMax(VOID);

/* The exports' types, for a monitor that reaches them with DosQueryProcAddr. */
typedef BOOL(EXPENTRY *PFNTVXINPUTHOOKPROC)(HAB, PQMSG, ULONG);
typedef VOID(EXPENTRY *PFNTVXSENDMSGHOOKPROC)(HAB, PSMHSTRUCT, BOOL);
typedef USHORT(EXPENTRY *PFNTVXREGISTER)(HWND, ULONG);
typedef BOOL(EXPENTRY *PFNTVXDEREGISTER)(USHORT);
typedef BOOL(EXPENTRY *PFNTVXSETTARGET)(USHORT, HWND, HMQ);
typedef BOOL(EXPENTRY *PFNTVXUNSETTARGET)(USHORT);
typedef HWND(EXPENTRY *PFNTVXQUERYTARGETWINDOW)(USHORT);
typedef HMQ(EXPENTRY *PFNTVXQUERYTARGETQUEUE)(USHORT);
typedef BOOL(EXPENTRY *PFNTVXSETTARGETISWINDOW)(USHORT, BOOL);
typedef BOOL(EXPENTRY *PFNTVXQUERYTARGETISWINDOW)(USHORT);
typedef BOOL(EXPENTRY *PFNTVXSETTARGETMSGRANGE)(USHORT, ULONG, ULONG);
typedef USHORT(EXPENTRY *PFNTVXDLLVERSION)(VOID);
typedef USHORT(EXPENTRY *PFNTVXQUERYDLLREGISTERMAX)(VOID);

PM_END_DECLS

#endif
