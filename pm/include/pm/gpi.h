/* Graphics interface: colours, presentation spaces, lines, boxes, text, fonts and their
 * metrics, the window drawing helpers (WinFillRect, WinDrawText, WinDrawBorder, …) and the
 * presentation parameters of colours and fonts. Included by <os2.h>. */
#ifndef PM_GPI_H
#define PM_GPI_H

#include "pm/types.h"

PM_BEGIN_DECLS

/* Results of the Gpi calls. */
#define GPI_ERROR    0L
#define GPI_OK       1L
#define GPI_ALTERROR (-1L)
#define GPI_HITS     2L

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

/* System colours (WinQuerySysColor and wherever a colour index is taken). */
#define SYSCLR_SHADOWHILITEBGND      (-50L)
#define SYSCLR_SHADOWHILITEFGND      (-49L)
#define SYSCLR_SHADOWTEXT            (-48L)
#define SYSCLR_ENTRYFIELD            (-47L)
#define SYSCLR_MENUDISABLEDTEXT      (-46L)
#define SYSCLR_MENUHILITE            (-45L)
#define SYSCLR_MENUHILITEBGND        (-44L)
#define SYSCLR_PAGEBACKGROUND        (-43L)
#define SYSCLR_FIELDBACKGROUND       (-42L)
#define SYSCLR_BUTTONLIGHT           (-41L)
#define SYSCLR_BUTTONMIDDLE          (-40L)
#define SYSCLR_BUTTONDARK            (-39L)
#define SYSCLR_BUTTONDEFAULT         (-38L)
#define SYSCLR_TITLEBOTTOM           (-37L)
#define SYSCLR_SHADOW                (-36L)
#define SYSCLR_ICONTEXT              (-35L)
#define SYSCLR_DIALOGBACKGROUND      (-34L)
#define SYSCLR_HILITEFOREGROUND      (-33L)
#define SYSCLR_HILITEBACKGROUND      (-32L)
#define SYSCLR_INACTIVETITLETEXTBGND (-31L)
#define SYSCLR_ACTIVETITLETEXTBGND   (-30L)
#define SYSCLR_INACTIVETITLETEXT     (-29L)
#define SYSCLR_ACTIVETITLETEXT       (-28L)
#define SYSCLR_OUTPUTTEXT            (-27L)
#define SYSCLR_WINDOWSTATICTEXT      (-26L)
#define SYSCLR_SCROLLBAR             (-25L)
#define SYSCLR_BACKGROUND            (-24L)
#define SYSCLR_ACTIVETITLE           (-23L)
#define SYSCLR_INACTIVETITLE         (-22L)
#define SYSCLR_MENU                  (-21L)
#define SYSCLR_WINDOW                (-20L)
#define SYSCLR_WINDOWFRAME           (-19L)
#define SYSCLR_MENUTEXT              (-18L)
#define SYSCLR_WINDOWTEXT            (-17L)
#define SYSCLR_TITLETEXT             (-16L)
#define SYSCLR_ACTIVEBORDER          (-15L)
#define SYSCLR_INACTIVEBORDER        (-14L)
#define SYSCLR_APPWORKSPACE          (-13L)
#define SYSCLR_HELPBACKGROUND        (-12L)
#define SYSCLR_HELPTEXT              (-11L)
#define SYSCLR_HELPHILITE            (-10L)
#define SYSCLR_CSYSCOLORS            41L

/* GpiCreateLogColorTable. */
#define LCOL_RESET      0x0001L
#define LCOL_REALIZABLE 0x0002L
#define LCOL_PURECOLOR  0x0004L
#define LCOLF_DEFAULT   0L
#define LCOLF_INDRGB    1L
#define LCOLF_CONSECRGB 2L
#define LCOLF_RGB       3L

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

/* Region results (WinScrollWindow). */
#define RGN_ERROR   0L
#define RGN_NULL    1L
#define RGN_RECT    2L
#define RGN_COMPLEX 3L

/* WinScrollWindow. */
#define SW_SCROLLCHILDREN 0x0001UL
#define SW_INVALIDATERGN  0x0002UL

/* GpiBox. */
#define DRO_FILL        1L
#define DRO_OUTLINE     2L
#define DRO_OUTLINEFILL 3L

/* WinDrawText. */
#define DT_LEFT            0x00000000UL
#define DT_QUERYEXTENT     0x00000002UL
#define DT_UNDERSCORE      0x00000010UL
#define DT_STRIKEOUT       0x00000020UL
#define DT_TEXTATTRS       0x00000040UL
#define DT_EXTERNALLEADING 0x00000080UL
#define DT_CENTER          0x00000100UL
#define DT_RIGHT           0x00000200UL
#define DT_TOP             0x00000000UL
#define DT_VCENTER         0x00000400UL
#define DT_BOTTOM          0x00000800UL
#define DT_HALFTONE        0x00001000UL
#define DT_MNEMONIC        0x00002000UL
#define DT_WORDBREAK       0x00004000UL
#define DT_ERASERECT       0x00008000UL

/* WinDrawBorder. */
#define DB_PATCOPY     0x0000UL
#define DB_PATINVERT   0x0001UL
#define DB_DESTINVERT  0x0002UL
#define DB_AREAMIXMODE 0x0003UL
#define DB_ROP         0x0007UL
#define DB_INTERIOR    0x0008UL
#define DB_AREAATTRS   0x0010UL
#define DB_STANDARD    0x0100UL
#define DB_DLGBORDER   0x0200UL

/* GpiQueryTextBox. */
#define TXTBOX_TOPLEFT     0L
#define TXTBOX_BOTTOMLEFT  1L
#define TXTBOX_TOPRIGHT    2L
#define TXTBOX_BOTTOMRIGHT 3L
#define TXTBOX_CONCAT      4L
#define TXTBOX_COUNT       5L

/* Fonts. */
#define FACESIZE      32
#define QF_PUBLIC     0x0001UL
#define QF_PRIVATE    0x0002UL
#define QF_NO_GENERIC 0x0004UL
#define QF_NO_DEVICE  0x0008UL

#define FM_TYPE_FIXED     0x0001
#define FM_TYPE_LICENSED  0x0002
#define FM_TYPE_KERNING   0x0004
#define FM_TYPE_DBCS      0x0010
#define FM_TYPE_MBCS      0x0018
#define FM_TYPE_FACETRUNC 0x1000
#define FM_TYPE_FAMTRUNC  0x2000
#define FM_TYPE_ATOMS     0x4000
#define FM_TYPE_64K       0x8000
#define FM_DEFN_OUTLINE   0x0001
#define FM_DEFN_IFI       0x0002
#define FM_DEFN_WIN       0x0004
#define FM_DEFN_GENERIC   0x8000
#define FM_SEL_ITALIC     0x0001
#define FM_SEL_UNDERSCORE 0x0002
#define FM_SEL_NEGATIVE   0x0004
#define FM_SEL_OUTLINE    0x0008
#define FM_SEL_STRIKEOUT  0x0010
#define FM_SEL_BOLD       0x0020
#define FM_CAP_NOMIX      0x0001

#define FATTR_SEL_ITALIC            0x0001
#define FATTR_SEL_UNDERSCORE        0x0002
#define FATTR_SEL_OUTLINE           0x0008
#define FATTR_SEL_STRIKEOUT         0x0010
#define FATTR_SEL_BOLD              0x0020
#define FATTR_TYPE_FIXED            0x0001
#define FATTR_FONTUSE_NOMIX         0x0002
#define FATTR_FONTUSE_OUTLINE       0x0010
#define FATTR_FONTUSE_TRANSFORMABLE 0x0020
#define LCID_DEFAULT                0L
#define LCID_ERROR                  (-1L)
#define FONT_DEFAULT                1L
#define FONT_MATCH                  2L

typedef struct _PANOSE {
    BYTE bFamilyType;
    BYTE bSerifStyle;
    BYTE bWeight;
    BYTE bProportion;
    BYTE bContrast;
    BYTE bStrokeVariation;
    BYTE bArmStyle;
    BYTE bLetterform;
    BYTE bMidline;
    BYTE bXHeight;
    BYTE fbPassedISO;
    BYTE fbFailedISO;
} PANOSE;

/* What GpiQueryFonts and GpiQueryFontMetrics report of a font; sizes in pels of the
 * font's device resolution, sNominalPointSize in decipoints. 228 bytes. */
typedef struct _FONTMETRICS {
    CHAR szFamilyname[FACESIZE];
    CHAR szFacename[FACESIZE];
    USHORT idRegistry;
    USHORT usCodePage;
    LONG lEmHeight;
    LONG lXHeight;
    LONG lMaxAscender;
    LONG lMaxDescender;
    LONG lLowerCaseAscent;
    LONG lLowerCaseDescent;
    LONG lInternalLeading;
    LONG lExternalLeading;
    LONG lAveCharWidth;
    LONG lMaxCharInc;
    LONG lEmInc;
    LONG lMaxBaselineExt;
    SHORT sCharSlope;
    SHORT sInlineDir;
    SHORT sCharRot;
    USHORT usWeightClass;
    USHORT usWidthClass;
    SHORT sXDeviceRes;
    SHORT sYDeviceRes;
    SHORT sFirstChar;
    SHORT sLastChar;
    SHORT sDefaultChar;
    SHORT sBreakChar;
    SHORT sNominalPointSize;
    SHORT sMinimumPointSize;
    SHORT sMaximumPointSize;
    USHORT fsType;
    USHORT fsDefn;
    USHORT fsSelection;
    USHORT fsCapabilities;
    LONG lSubscriptXSize;
    LONG lSubscriptYSize;
    LONG lSubscriptXOffset;
    LONG lSubscriptYOffset;
    LONG lSuperscriptXSize;
    LONG lSuperscriptYSize;
    LONG lSuperscriptXOffset;
    LONG lSuperscriptYOffset;
    LONG lUnderscoreSize;
    LONG lUnderscorePosition;
    LONG lStrikeoutSize;
    LONG lStrikeoutPosition;
    SHORT sKerningPairs;
    SHORT sFamilyClass;
    LONG lMatch;
    LONG FamilyNameAtom;
    LONG FaceNameAtom;
    PANOSE panose;
} FONTMETRICS, *PFONTMETRICS;

/* What a program asks for in GpiCreateLogFont. */
typedef struct _FATTRS {
    USHORT usRecordLength;
    USHORT fsSelection;
    LONG lMatch;
    CHAR szFacename[FACESIZE];
    USHORT idRegistry;
    USHORT usCodePage;
    LONG lMaxBaselineExt;
    LONG lAveCharWidth;
    USHORT fsType;
    USHORT fsFontUse;
} FATTRS, *PFATTRS;

typedef struct _STR8 {
    CHAR str[8];
} STR8, *PSTR8;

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

/* Presentation spaces of windows. */
PMAPI HPS APIENTRY WinGetPS(HWND hwnd);
PMAPI BOOL APIENTRY WinReleasePS(HPS hps);
PMAPI HPS APIENTRY WinBeginPaint(HWND hwnd, HPS hps, PRECTL prclPaint);
PMAPI BOOL APIENTRY WinEndPaint(HPS hps);
PMAPI BOOL APIENTRY WinInvalidateRect(HWND hwnd, PRECTL prcl, BOOL fIncludeChildren);
PMAPI BOOL APIENTRY WinValidateRect(HWND hwnd, PRECTL prcl, BOOL fIncludeChildren);
PMAPI BOOL APIENTRY WinQueryUpdateRect(HWND hwnd, PRECTL prcl);
PMAPI BOOL APIENTRY WinUpdateWindow(HWND hwnd);
PMAPI LONG APIENTRY WinScrollWindow(HWND hwnd, LONG dx, LONG dy, PRECTL prclScroll, PRECTL prclClip,
                                    HRGN hrgnUpdate, PRECTL prclUpdate, ULONG rgfsw);

/* Presentation parameters of windows; a window without one takes its owner's. */
PMAPI BOOL APIENTRY WinSetPresParam(HWND hwnd, ULONG id, ULONG cbParam, PVOID pbParam);
PMAPI ULONG APIENTRY WinQueryPresParam(HWND hwnd, ULONG id1, ULONG id2, PULONG pulId, ULONG cbBuf,
                                       PVOID pbBuf, ULONG fs);
PMAPI BOOL APIENTRY WinRemovePresParam(HWND hwnd, ULONG id);

/* Colours and mixes of a presentation space. */
PMAPI BOOL APIENTRY GpiSetColor(HPS hps, LONG lColor);
PMAPI LONG APIENTRY GpiQueryColor(HPS hps);
PMAPI BOOL APIENTRY GpiSetBackColor(HPS hps, LONG lColor);
PMAPI LONG APIENTRY GpiQueryBackColor(HPS hps);
PMAPI BOOL APIENTRY GpiSetMix(HPS hps, LONG lMixMode);
PMAPI BOOL APIENTRY GpiSetBackMix(HPS hps, LONG lMixMode);
PMAPI BOOL APIENTRY GpiCreateLogColorTable(HPS hps, ULONG flOptions, LONG lFormat, LONG lStart,
                                           LONG lCount, PLONG alTable);
PMAPI LONG APIENTRY GpiQueryRGBColor(HPS hps, ULONG flOptions, LONG lColorIndex);

/* Lines, boxes and single pels; coordinates are the window's, origin at its lower left. */
PMAPI BOOL APIENTRY GpiMove(HPS hps, PPOINTL pptlPoint);
PMAPI BOOL APIENTRY GpiQueryCurrentPosition(HPS hps, PPOINTL pptlPoint);
PMAPI LONG APIENTRY GpiLine(HPS hps, PPOINTL pptlEndPoint);
PMAPI LONG APIENTRY GpiBox(HPS hps, LONG lControl, PPOINTL pptlPoint, LONG lHRound, LONG lVRound);
PMAPI LONG APIENTRY GpiSetPel(HPS hps, PPOINTL pptlPoint);
PMAPI LONG APIENTRY GpiQueryPel(HPS hps, PPOINTL pptlPoint);

/* Text and fonts. */
PMAPI LONG APIENTRY GpiCharStringAt(HPS hps, PPOINTL pptlPoint, LONG lCount, PCH pchString);
PMAPI LONG APIENTRY GpiCharString(HPS hps, LONG lCount, PCH pchString);
PMAPI BOOL APIENTRY GpiQueryTextBox(HPS hps, LONG lCount1, PCH pchString, LONG lCount2,
                                    PPOINTL aptlPoints);
PMAPI LONG APIENTRY GpiQueryFonts(HPS hps, ULONG flOptions, PCSZ pszFacename, PLONG plReqFonts,
                                  LONG lMetricsLength, PFONTMETRICS afmMetrics);
PMAPI BOOL APIENTRY GpiQueryFontMetrics(HPS hps, LONG lMetricsLength, PFONTMETRICS pfmMetrics);
PMAPI LONG APIENTRY GpiCreateLogFont(HPS hps, PSTR8 pName, LONG lLcid, PFATTRS pfatAttrs);
PMAPI BOOL APIENTRY GpiSetCharSet(HPS hps, LONG llcid);
PMAPI LONG APIENTRY GpiQueryCharSet(HPS hps);
PMAPI BOOL APIENTRY GpiDeleteSetId(HPS hps, LONG lLcid);

/* Window drawing helpers. */
PMAPI BOOL APIENTRY WinFillRect(HPS hps, PRECTL prcl, LONG lColor);
PMAPI BOOL APIENTRY WinInvertRect(HPS hps, PRECTL prcl);
PMAPI LONG APIENTRY WinDrawText(HPS hps, LONG cchText, PCH lpchText, PRECTL prcl, LONG clrFore,
                                LONG clrBack, ULONG flCmd);
PMAPI BOOL APIENTRY WinDrawBorder(HPS hps, PRECTL prcl, LONG cx, LONG cy, LONG clrFore,
                                  LONG clrBack, ULONG flCmd);
PMAPI LONG APIENTRY WinQuerySysColor(HWND hwndDesktop, LONG clr, LONG lReserved);

PM_END_DECLS

#endif
