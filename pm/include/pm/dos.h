/* Base services: modules and their exports, named shared memory, exit lists, process
 * exit, and the return codes of the Dos calls. Included by <os2.h>. */
#ifndef PM_DOS_H
#define PM_DOS_H

#include "pm/types.h"

PM_BEGIN_DECLS

typedef PFN *PPFN;

/* Return codes. */
#define NO_ERROR                       0
#define ERROR_INVALID_FUNCTION         1
#define ERROR_FILE_NOT_FOUND           2
#define ERROR_PATH_NOT_FOUND           3
#define ERROR_ACCESS_DENIED            5
#define ERROR_INVALID_HANDLE           6
#define ERROR_NOT_ENOUGH_MEMORY        8
#define ERROR_BAD_LENGTH               24
#define ERROR_INVALID_ACCESS           12
#define ERROR_INVALID_PARAMETER        87
#define ERROR_BUFFER_OVERFLOW          111
#define ERROR_INVALID_NAME             123
#define ERROR_MOD_NOT_FOUND            126
#define ERROR_PROC_NOT_FOUND           127
#define ERROR_INVALID_ORDINAL          182
#define ERROR_ALREADY_EXISTS           183
#define ERROR_INVALID_EXITROUTINE_RING 197
#define ERROR_INVALID_ADDRESS          487
#define ERROR_BAD_FORMAT               11
#define ERROR_INVALID_SEGMENT_NUMBER   180

/* DosAllocSharedMem / DosGetNamedSharedMem flags. */
#define PAG_READ     0x00000001UL
#define PAG_WRITE    0x00000002UL
#define PAG_EXECUTE  0x00000004UL
#define PAG_GUARD    0x00000008UL
#define PAG_COMMIT   0x00000010UL
#define OBJ_TILE     0x00000040UL
#define OBJ_GETTABLE 0x00000100UL
#define OBJ_GIVEABLE 0x00000200UL
#define fPERM        (PAG_EXECUTE | PAG_READ | PAG_WRITE)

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

/* A module's table of exports by ordinal; a module declares it once with PM_MODULE_EXPORTS
 * and its description with PM_MODULE_DESCRIPTION. The table ends with an ordinal 0. */
typedef struct _PMEXPORT {
    ULONG ulOrdinal;
    PCSZ pszName;
    PFN pfn;
} PMEXPORT;
#define PM_MODULE_EXPORTS(...) \
    PM_EXTERN_C PMAPI const PMEXPORT PmModuleExports[] = {__VA_ARGS__, {0, 0, 0}}
#define PM_MODULE_DESCRIPTION(text) PM_EXTERN_C PMAPI const char PmModuleDescription[] = text

/* Module and shared memory calls join the session named by PM_SESSION when the process has
 * not joined it yet; with no session running they return ERROR_INVALID_FUNCTION. */
PMAPI APIRET APIENTRY DosLoadModule(PSZ pszObjNameBuf, ULONG uObjNameBufL, PCSZ pszModName,
                                    PHMODULE phmod);
PMAPI APIRET APIENTRY DosFreeModule(HMODULE hmod);
PMAPI APIRET APIENTRY DosQueryProcAddr(HMODULE hmod, ULONG ordinal, PCSZ pszProcName, PPFN ppfn);
PMAPI APIRET APIENTRY DosQueryModuleName(HMODULE hmod, ULONG cbName, PCHAR pch);
PMAPI APIRET APIENTRY DosQueryModuleHandle(PCSZ pszModname, PHMODULE phmod);

PMAPI APIRET APIENTRY DosAllocSharedMem(PPVOID ppb, PCSZ pszName, ULONG cb, ULONG flag);
PMAPI APIRET APIENTRY DosGetNamedSharedMem(PPVOID ppb, PCSZ pszName, ULONG flag);
PMAPI APIRET APIENTRY DosFreeMem(PVOID pb);

PMAPI APIRET APIENTRY DosExitList(ULONG ordercode, PFNEXITLIST pfn);
PMAPI VOID APIENTRY DosExit(ULONG action, ULONG result);

PM_END_DECLS

#endif
