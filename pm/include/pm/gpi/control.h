/* The results of the Gpi calls. Part of the default set and of INCL_GPICONTROL. */
#ifndef PM_GPI_CONTROL_H
#define PM_GPI_CONTROL_H

#include "pm/types.h"

/* Results of the Gpi calls. */
#define GPI_ERROR    0L
#define GPI_OK       1L
#define GPI_ALTERROR (-1L)
#define GPI_HITS     2L

#endif
