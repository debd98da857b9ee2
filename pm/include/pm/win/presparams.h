/* Presentation parameters: the colours and fonts a window takes from its own parameters or
 * its owner's, the records WinCreateWindow takes them in, and the calls that set and query
 * them. INCL_WINSYS. */
#ifndef PM_WIN_PRESPARAMS_H
#define PM_WIN_PRESPARAMS_H

#include "pm/types.h"
#include "pm/win/messages.h"

PM_BEGIN_DECLS

/* Presentation parameters of colours and fonts. */
#define PP_FOREGROUNDCOLOR              1L
#define PP_FOREGROUNDCOLORINDEX         2L
#define PP_BACKGROUNDCOLOR              3L
#define PP_BACKGROUNDCOLORINDEX         4L
#define PP_HILITEFOREGROUNDCOLOR        5L
#define PP_HILITEFOREGROUNDCOLORINDEX   6L
#define PP_HILITEBACKGROUNDCOLOR        7L
#define PP_HILITEBACKGROUNDCOLORINDEX   8L
#define PP_DISABLEDFOREGROUNDCOLOR      9L
#define PP_DISABLEDFOREGROUNDCOLORINDEX 10L
#define PP_DISABLEDBACKGROUNDCOLOR      11L
#define PP_DISABLEDBACKGROUNDCOLORINDEX 12L
#define PP_BORDERCOLOR                  13L
#define PP_BORDERCOLORINDEX             14L
#define PP_FONTNAMESIZE                 15L
#define PP_FONTHANDLE                   16L
#define PP_ACTIVECOLOR                  18L
#define PP_ACTIVECOLORINDEX             19L
#define PP_INACTIVECOLOR                20L
#define PP_INACTIVECOLORINDEX           21L
#define PP_ACTIVETEXTFGNDCOLOR          22L
#define PP_ACTIVETEXTFGNDCOLORINDEX     23L
#define PP_ACTIVETEXTBGNDCOLOR          24L
#define PP_ACTIVETEXTBGNDCOLORINDEX     25L
#define PP_INACTIVETEXTFGNDCOLOR        26L
#define PP_INACTIVETEXTFGNDCOLORINDEX   27L
#define PP_INACTIVETEXTBGNDCOLOR        28L
#define PP_INACTIVETEXTBGNDCOLORINDEX   29L
#define PP_SHADOW                       30L
#define PP_MENUFOREGROUNDCOLOR          31L
#define PP_MENUFOREGROUNDCOLORINDEX     32L
#define PP_MENUBACKGROUNDCOLOR          33L
#define PP_MENUBACKGROUNDCOLORINDEX     34L
#define PP_MENUHILITEFGNDCOLOR          35L
#define PP_MENUHILITEFGNDCOLORINDEX     36L
#define PP_MENUHILITEBGNDCOLOR          37L
#define PP_MENUHILITEBGNDCOLORINDEX     38L
#define PP_MENUDISABLEDFGNDCOLOR        39L
#define PP_MENUDISABLEDFGNDCOLORINDEX   40L
#define PP_MENUDISABLEDBGNDCOLOR        41L
#define PP_MENUDISABLEDBGNDCOLORINDEX   42L
#define PP_USER                         0x8000L

/* WinQueryPresParam. */
#define QPF_NOINHERIT     0x0001UL
#define QPF_ID1COLORINDEX 0x0002UL
#define QPF_ID2COLORINDEX 0x0004UL
#define QPF_PURERGBCOLOR  0x0008UL
#define QPF_VALIDFLAGS    0x000FUL

/* Presentation parameters given to WinCreateWindow: cb bytes of PARAM records. */
typedef struct _PARAM {
    ULONG id;
    ULONG cb;
    BYTE ab[1];
} PARAM, *PPARAM;
typedef struct _PRESPARAMS {
    ULONG cb;
    PARAM aparam[1];
} PRESPARAMS, *PPRESPARAMS;

/* Presentation parameters of windows; a window without one takes its owner's. */
PMAPI BOOL APIENTRY WinSetPresParam(HWND hwnd, ULONG id, ULONG cbParam, PVOID pbParam);
PMAPI ULONG APIENTRY WinQueryPresParam(HWND hwnd, ULONG id1, ULONG id2, PULONG pulId, ULONG cbBuf,
                                       PVOID pbBuf, ULONG fs);
PMAPI BOOL APIENTRY WinRemovePresParam(HWND hwnd, ULONG id);

PM_END_DECLS

#endif
