/* Drawing primitives: colour indices and RGB values, mixes, lines, boxes, single pels and
 * character strings with their text boxes. Part of the default set and of
 * INCL_GPIPRIMITIVES. */
#ifndef PM_GPI_PRIMITIVES_H
#define PM_GPI_PRIMITIVES_H

#include "pm/types.h"

PM_BEGIN_DECLS

/* Colour indices. */
#define CLR_ERROR      (-255L)
#define CLR_FALSE      (-5L)
#define CLR_TRUE       (-4L)
#define CLR_DEFAULT    (-3L)
#define CLR_WHITE      (-2L)
#define CLR_BLACK      (-1L)
#define CLR_BACKGROUND 0L
#define CLR_BLUE       1L
#define CLR_RED        2L
#define CLR_PINK       3L
#define CLR_GREEN      4L
#define CLR_CYAN       5L
#define CLR_YELLOW     6L
#define CLR_NEUTRAL    7L
#define CLR_DARKGRAY   8L
#define CLR_DARKBLUE   9L
#define CLR_DARKRED    10L
#define CLR_DARKPINK   11L
#define CLR_DARKGREEN  12L
#define CLR_DARKCYAN   13L
#define CLR_BROWN      14L
#define CLR_PALEGRAY   15L

/* RGB values (0x00RRGGBB). */
#define RGB_ERROR  (-255L)
#define RGB_BLACK  0x00000000L
#define RGB_BLUE   0x000000FFL
#define RGB_GREEN  0x0000FF00L
#define RGB_CYAN   0x0000FFFFL
#define RGB_RED    0x00FF0000L
#define RGB_PINK   0x00FF00FFL
#define RGB_YELLOW 0x00FFFF00L
#define RGB_WHITE  0x00FFFFFFL

/* Foreground and background mixes. */
#define FM_DEFAULT    0L
#define FM_OR         1L
#define FM_OVERPAINT  2L
#define FM_XOR        4L
#define FM_LEAVEALONE 5L
#define FM_AND        6L
#define FM_INVERT     12L
#define BM_DEFAULT    0L
#define BM_OR         1L
#define BM_OVERPAINT  2L
#define BM_XOR        4L
#define BM_LEAVEALONE 5L

/* GpiBox. */
#define DRO_FILL        1L
#define DRO_OUTLINE     2L
#define DRO_OUTLINEFILL 3L

/* GpiQueryTextBox. */
#define TXTBOX_TOPLEFT     0L
#define TXTBOX_BOTTOMLEFT  1L
#define TXTBOX_TOPRIGHT    2L
#define TXTBOX_BOTTOMRIGHT 3L
#define TXTBOX_CONCAT      4L
#define TXTBOX_COUNT       5L

/* Colours and mixes of a presentation space. */
PMAPI BOOL APIENTRY GpiSetColor(HPS hps, LONG lColor);
PMAPI LONG APIENTRY GpiQueryColor(HPS hps);
PMAPI BOOL APIENTRY GpiSetBackColor(HPS hps, LONG lColor);
PMAPI LONG APIENTRY GpiQueryBackColor(HPS hps);
PMAPI BOOL APIENTRY GpiSetMix(HPS hps, LONG lMixMode);
PMAPI BOOL APIENTRY GpiSetBackMix(HPS hps, LONG lMixMode);

/* Lines, boxes and single pels; coordinates are the window's, origin at its lower left. */
PMAPI BOOL APIENTRY GpiMove(HPS hps, PPOINTL pptlPoint);
PMAPI BOOL APIENTRY GpiQueryCurrentPosition(HPS hps, PPOINTL pptlPoint);
PMAPI LONG APIENTRY GpiLine(HPS hps, PPOINTL pptlEndPoint);
PMAPI LONG APIENTRY GpiBox(HPS hps, LONG lControl, PPOINTL pptlPoint, LONG lHRound, LONG lVRound);
PMAPI LONG APIENTRY GpiSetPel(HPS hps, PPOINTL pptlPoint);
PMAPI LONG APIENTRY GpiQueryPel(HPS hps, PPOINTL pptlPoint);

/* Character strings. */
PMAPI LONG APIENTRY GpiCharStringAt(HPS hps, PPOINTL pptlPoint, LONG lCount, PCCH pchString);
PMAPI LONG APIENTRY GpiCharString(HPS hps, LONG lCount, PCCH pchString);
PMAPI BOOL APIENTRY GpiQueryTextBox(HPS hps, LONG lCount1, PCCH pchString, LONG lCount2,
                                    PPOINTL aptlPoints);

PM_END_DECLS

#endif
