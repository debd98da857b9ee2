/* Modules: loading and freeing a module (NAME.so on the module path), its handle and name,
 * and the addresses of its exports. INCL_DOSMODULEMGR. */
#ifndef PM_DOS_MODULES_H
#define PM_DOS_MODULES_H

#include "pm/types.h"

PM_BEGIN_DECLS

/* The module calls join the session named by PM_SESSION when the process has not joined it
 * yet; with no session running they return ERROR_INVALID_FUNCTION. */
PMAPI APIRET APIENTRY DosLoadModule(PSZ pszObjNameBuf, ULONG uObjNameBufL, PCSZ pszModName,
                                    PHMODULE phmod);
PMAPI APIRET APIENTRY DosFreeModule(HMODULE hmod);
PMAPI APIRET APIENTRY DosQueryProcAddr(HMODULE hmod, ULONG ordinal, PCSZ pszProcName, PPFN ppfn);
PMAPI APIRET APIENTRY DosQueryModuleName(HMODULE hmod, ULONG cbName, PCHAR pch);
PMAPI APIRET APIENTRY DosQueryModuleHandle(PCSZ pszModname, PHMODULE phmod);

PM_END_DECLS

#endif
