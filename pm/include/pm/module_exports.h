/* The table of exports of a module: the layer's counterpart of a module definition file's
 * EXPORTS. A module declares it once with PM_MODULE_EXPORTS and its description with
 * PM_MODULE_DESCRIPTION; <os2.h> includes this whatever switches a program defines. */
#ifndef PM_MODULE_EXPORTS_H
#define PM_MODULE_EXPORTS_H

#include "pm/types.h"

/* One export: its ordinal, its name and its address. The table ends with an ordinal 0. */
typedef struct _PMEXPORT {
    ULONG ulOrdinal;
    PCSZ pszName;
    PFN pfn;
} PMEXPORT;
#define PM_MODULE_EXPORTS(...) \
    PM_EXTERN_C PMAPI const PMEXPORT PmModuleExports[] = {__VA_ARGS__, {0, 0, 0}}
#define PM_MODULE_DESCRIPTION(text) PM_EXTERN_C PMAPI const char PmModuleDescription[] = text

#endif
