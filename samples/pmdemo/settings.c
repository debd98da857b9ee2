/* pmdemo's settings: the shape, colour and size it shows, kept in the profile pmdemo.ini
 * when the session asks programs to save (WM_SAVEAPPLICATION) and read back at start. */
#include <stdio.h>

#include "pmdemo.h"

#define PROFILE_NAME "pmdemo.ini"
#define PROFILE_APP "pmdemo"

VOID LoadSettings(HAB hab, PULONG pulShape, PULONG pulColor, PLONG plSize)
{
    HINI hini = PrfOpenProfile(hab, PROFILE_NAME);

    if (hini == NULLHANDLE)
        return;
    *pulShape = (ULONG)PrfQueryProfileInt(hini, PROFILE_APP, "Shape", (LONG)*pulShape);
    *pulColor = (ULONG)PrfQueryProfileInt(hini, PROFILE_APP, "Color", (LONG)*pulColor);
    *plSize = PrfQueryProfileInt(hini, PROFILE_APP, "Size", *plSize);
    PrfCloseProfile(hini);
}

VOID SaveSettings(HAB hab, ULONG ulShape, ULONG ulColor, LONG lSize)
{
    HINI hini = PrfOpenProfile(hab, PROFILE_NAME);
    CHAR sz[16];

    if (hini == NULLHANDLE)
        return;
    snprintf(sz, sizeof sz, "%lu", (unsigned long)ulShape);
    PrfWriteProfileString(hini, PROFILE_APP, "Shape", sz);
    snprintf(sz, sizeof sz, "%lu", (unsigned long)ulColor);
    PrfWriteProfileString(hini, PROFILE_APP, "Color", sz);
    snprintf(sz, sizeof sz, "%ld", (long)lSize);
    PrfWriteProfileString(hini, PROFILE_APP, "Size", sz);
    PrfCloseProfile(hini);
}
