/* The whole graphics part of the interface, as INCL_GPI gives it: every header under pm/gpi/
 * and the font records. The layer's own sources include it where they need the Gpi
 * definitions. */
#ifndef PM_GPI_H
#define PM_GPI_H

#include "pm/types.h"
#include "pm/fonts.h"
#include "pm/gpi/control.h"
#include "pm/gpi/primitives.h"
#include "pm/gpi/logcolortable.h"
#include "pm/gpi/lcids.h"
#include "pm/gpi/regions.h"

#endif
