/* The resource directory of one program file or module, written by pmrc. Its source includes
 * this header and registers the directory from a static constructor; the layer finds the
 * image that holds it from the directory's own address. <os2.h> includes it with
 * INCL_DOSRESOURCES. */
#ifndef PM_RESOURCES_H
#define PM_RESOURCES_H

#include "pm/types.h"

PM_BEGIN_DECLS

#define PMRES_MAGIC   0x53455250UL /* "PRES" */
#define PMRES_VERSION 1UL
typedef struct _PMRESENTRY {
    ULONG idType;
    ULONG idName;
    ULONG cb;
    const void *pData;
} PMRESENTRY;
typedef struct _PMRESDIRECTORY {
    ULONG ulMagic;
    ULONG ulVersion;
    ULONG cEntries;
    const PMRESENTRY *paEntries;
} PMRESDIRECTORY;
PMAPI VOID APIENTRY PmRegisterResources(const PMRESDIRECTORY *pDirectory);
PMAPI VOID APIENTRY PmUnregisterResources(const PMRESDIRECTORY *pDirectory);

PM_END_DECLS

#endif
