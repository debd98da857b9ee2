/* The complexity of a region, as WinScrollWindow and the region calls report it. Part of
 * the default set and of INCL_GPIREGIONS. */
#ifndef PM_GPI_REGIONS_H
#define PM_GPI_REGIONS_H

#include "pm/types.h"

/* Region results (WinScrollWindow). */
#define RGN_ERROR   0L
#define RGN_NULL    1L
#define RGN_RECT    2L
#define RGN_COMPLEX 3L

#endif
