/* The whole graphics part of the interface: what <os2.h> gives with INCL_GPI. The layer's
 * own sources include it where they need the Gpi definitions. */
#ifndef PM_GPI_H
#define PM_GPI_H

#ifndef INCL_GPI
#define INCL_GPI
#endif
#include "os2.h"

#endif
