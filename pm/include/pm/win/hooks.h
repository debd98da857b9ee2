/* Hooks: the input and send-message hooks, what their procedures receive, and installing and
 * releasing them. INCL_WINHOOKS. */
#ifndef PM_WIN_HOOKS_H
#define PM_WIN_HOOKS_H

#include "pm/types.h"
#include "pm/win/message_queue.h"

PM_BEGIN_DECLS

/* Hook types. */
#define HK_SENDMSG 0
#define HK_INPUT   1

/* SMHSTRUCT model: the interface the sender of the message was written to. */
#define PM_MODEL_1X 0
#define PM_MODEL_2X 1

/* What a send-message hook receives: the message in the platform's reversed order. */
typedef struct _SMHSTRUCT {
    MPARAM mp2;
    MPARAM mp1;
    ULONG msg;
    HWND hwnd;
    ULONG model;
} SMHSTRUCT, *PSMHSTRUCT;

/* Hook procedures. */
typedef BOOL(EXPENTRY *PFNINPUTHOOK)(HAB hab, PQMSG pQmsg, ULONG fs);
typedef VOID(EXPENTRY *PFNSENDMSGHOOK)(HAB hab, PSMHSTRUCT psmh, BOOL fInterTask);

/* Installing and releasing hooks. */
PMAPI BOOL APIENTRY WinSetHook(HAB hab, HMQ hmq, LONG iHook, PFN pfnHook, HMODULE hmod);
PMAPI BOOL APIENTRY WinReleaseHook(HAB hab, HMQ hmq, LONG iHook, PFN pfnHook, HMODULE hmod);

PM_END_DECLS

#endif
