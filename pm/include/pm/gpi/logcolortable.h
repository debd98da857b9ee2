/* Logical colour tables: GpiCreateLogColorTable with its options and formats, and
 * GpiQueryRGBColor. INCL_GPILOGCOLORTABLE. */
#ifndef PM_GPI_LOGCOLORTABLE_H
#define PM_GPI_LOGCOLORTABLE_H

#include "pm/types.h"

PM_BEGIN_DECLS

/* GpiCreateLogColorTable. */
#define LCOL_RESET      0x0001L
#define LCOL_REALIZABLE 0x0002L
#define LCOL_PURECOLOR  0x0004L
#define LCOLF_DEFAULT   0L
#define LCOLF_INDRGB    1L
#define LCOLF_CONSECRGB 2L
#define LCOLF_RGB       3L

PMAPI BOOL APIENTRY GpiCreateLogColorTable(HPS hps, ULONG flOptions, LONG lFormat, LONG lStart,
                                           LONG lCount, PLONG alTable);
PMAPI LONG APIENTRY GpiQueryRGBColor(HPS hps, ULONG flOptions, LONG lColorIndex);

PM_END_DECLS

#endif
