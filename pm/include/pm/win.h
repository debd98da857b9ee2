/* The whole window manager part of the interface: what <os2.h> gives with INCL_WIN. The
 * layer's own sources include it where they need the Win definitions. */
#ifndef PM_WIN_H
#define PM_WIN_H

#ifndef INCL_WIN
#define INCL_WIN
#endif
#include "os2.h"

#endif
