// The font list: the system's public and private fonts, those of fixed pitch, named
// "size.face" with the nominal size in whole points, without bold or italic faces and
// without repeats (a face is listed once per device resolution by the system).
#include "list/fontlist.h"
#include "shell/memory.h"

#include <stdio.h>
#include <string.h>

// TRUE when one of the first cEntries entries of the list holds exactly pszName.
static BOOL ListHolds(const FontNameEntry *pList, ULONG cEntries, PCSZ pszName)
{
    for (ULONG i = 0; i < cEntries; i++) {
        if (strcmp(pList[i], pszName) == 0)
            return TRUE;
    }
    return FALSE;
}

FontNameEntry *EnumFixedFonts(HWND hwnd)
{
    HPS hps = WinGetPS(hwnd);
    LONG cFonts = 0;
    PFONTMETRICS pMetrics = NULL;
    if (hps != NULLHANDLE) {
        LONG cRequested = 0;
        cFonts = GpiQueryFonts(hps, QF_PUBLIC | QF_PRIVATE, NULL, &cRequested, 0, NULL);
        if (cFonts > 0) {
            pMetrics = (PFONTMETRICS)CheckedAlloc((ULONG)cFonts * (ULONG)sizeof(FONTMETRICS));
            cRequested = cFonts;
            if (pMetrics == NULL ||
                GpiQueryFonts(hps, QF_PUBLIC | QF_PRIVATE, NULL, &cRequested,
                              (LONG)sizeof(FONTMETRICS), pMetrics) == GPI_ALTERROR)
                cRequested = 0;
            cFonts = cRequested;
        } else {
            cFonts = 0;
        }
        WinReleasePS(hps);
    }

    ULONG cFixed = 0;
    for (LONG i = 0; i < cFonts; i++) {
        if (pMetrics[i].fsType & FM_TYPE_FIXED)
            cFixed++;
    }
    FontNameEntry *pList = (FontNameEntry *)CheckedAlloc((cFixed + 1) * sizeof(FontNameEntry));
    ULONG cEntries = 0;
    for (LONG i = 0; pList != NULL && i < cFonts; i++) {
        if (!(pMetrics[i].fsType & FM_TYPE_FIXED))
            continue;
        CHAR szName[FONTNAME_SIZE];
        snprintf(szName, sizeof(szName), "%d.%.*s", pMetrics[i].sNominalPointSize / 10,
                 (int)sizeof(pMetrics[i].szFacename), pMetrics[i].szFacename);
        if (strstr(szName, "Bold") != NULL || strstr(szName, "Italic") != NULL)
            continue;
        if (ListHolds(pList, cEntries, szName))
            continue;
        memcpy(pList[cEntries++], szName, sizeof(szName));
    }
    // No fonts, no metrics block: releasing NULL would ask the user about it.
    if (pMetrics != NULL)
        CheckedFree(pMetrics);
    return pList;
}
