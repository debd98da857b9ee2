/* The whole base-services part of the interface, as INCL_DOS gives it: every header under
 * pm/dos/, the export table of modules and the resource directory. The layer's own sources
 * include it where they need the Dos definitions. */
#ifndef PM_DOS_H
#define PM_DOS_H

#include "pm/types.h"
#include "pm/module_exports.h"
#include "pm/resources.h"
#include "pm/dos/errors.h"
#include "pm/dos/process.h"
#include "pm/dos/modules.h"
#include "pm/dos/memory.h"
#include "pm/dos/resources.h"

#endif
