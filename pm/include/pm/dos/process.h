/* Processes: ending a thread or the process (DosExit) and the exit list, the routines that
 * run when the process ends. Part of the default set and of INCL_DOSPROCESS. */
#ifndef PM_DOS_PROCESS_H
#define PM_DOS_PROCESS_H

#include "pm/types.h"

PM_BEGIN_DECLS

/* DosExitList: the order byte of EXLST_ADD sits in bits 8 to 15 of the order code. */
#define EXLST_ADD    1
#define EXLST_REMOVE 2
#define EXLST_EXIT   3
/* The reason passed to an exit-list routine. */
#define TC_EXIT        0
#define TC_HARDERROR   1
#define TC_TRAP        2
#define TC_KILLPROCESS 3
#define TC_EXCEPTION   4
typedef VOID(APIENTRY *PFNEXITLIST)(ULONG ulReason);

/* DosExit. */
#define EXIT_THREAD  0
#define EXIT_PROCESS 1

PMAPI APIRET APIENTRY DosExitList(ULONG ordercode, PFNEXITLIST pfn);
PMAPI VOID APIENTRY DosExit(ULONG action, ULONG result);

PM_END_DECLS

#endif
