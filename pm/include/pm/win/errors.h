/* The window manager's error codes and WinGetLastError. INCL_WINERRORS (and INCL_ERRORS). */
#ifndef PM_WIN_ERRORS_H
#define PM_WIN_ERRORS_H

#include "pm/types.h"
#include "pm/win/messages.h"

PM_BEGIN_DECLS

/* Codes of the error ids that WinGetLastError returns (ERRORIDERROR of the id). */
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

PMAPI ERRORID APIENTRY WinGetLastError(HAB hab);

PM_END_DECLS

#endif
