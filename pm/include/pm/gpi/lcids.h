/* Logical fonts: listing the fonts (GpiQueryFonts), creating a logical font for a local id,
 * selecting it and its metrics. The font records are base definitions (pm/fonts.h). Part of
 * the default set and of INCL_GPILCIDS. */
#ifndef PM_GPI_LCIDS_H
#define PM_GPI_LCIDS_H

#include "pm/types.h"
#include "pm/fonts.h"

PM_BEGIN_DECLS

/* GpiQueryFonts. */
#define QF_PUBLIC     0x0001UL
#define QF_PRIVATE    0x0002UL
#define QF_NO_GENERIC 0x0004UL
#define QF_NO_DEVICE  0x0008UL

/* Local ids of logical fonts; GpiCreateLogFont's results. */
#define LCID_DEFAULT 0L
#define LCID_ERROR   (-1L)
#define FONT_DEFAULT 1L
#define FONT_MATCH   2L

PMAPI LONG APIENTRY GpiQueryFonts(HPS hps, ULONG flOptions, PCSZ pszFacename, PLONG plReqFonts,
                                  LONG lMetricsLength, PFONTMETRICS afmMetrics);
PMAPI BOOL APIENTRY GpiQueryFontMetrics(HPS hps, LONG lMetricsLength, PFONTMETRICS pfmMetrics);
PMAPI LONG APIENTRY GpiCreateLogFont(HPS hps, PSTR8 pName, LONG lLcid, PFATTRS pfatAttrs);
PMAPI BOOL APIENTRY GpiSetCharSet(HPS hps, LONG llcid);
PMAPI LONG APIENTRY GpiQueryCharSet(HPS hps);
PMAPI BOOL APIENTRY GpiDeleteSetId(HPS hps, LONG lLcid);

PM_END_DECLS

#endif
