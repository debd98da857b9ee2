/* The whole base-services part of the interface: what <os2.h> gives with INCL_DOS. The
 * layer's own sources include it where they need the Dos definitions. */
#ifndef PM_DOS_H
#define PM_DOS_H

#ifndef INCL_DOS
#define INCL_DOS
#endif
#include "os2.h"

#endif
