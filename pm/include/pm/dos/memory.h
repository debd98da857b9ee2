/* Memory: named shared memory, which lies at the same address in every process of the
 * session, and its flags. INCL_DOSMEMMGR. */
#ifndef PM_DOS_MEMORY_H
#define PM_DOS_MEMORY_H

#include "pm/types.h"

PM_BEGIN_DECLS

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

/* The shared memory calls join the session named by PM_SESSION when the process has not
 * joined it yet; with no session running they return ERROR_INVALID_FUNCTION. */
PMAPI APIRET APIENTRY DosAllocSharedMem(PPVOID ppb, PCSZ pszName, ULONG cb, ULONG flag);
PMAPI APIRET APIENTRY DosGetNamedSharedMem(PPVOID ppb, PCSZ pszName, ULONG flag);
PMAPI APIRET APIENTRY DosFreeMem(PVOID pb);

PM_END_DECLS

#endif
