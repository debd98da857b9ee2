// The settings file TRAVEX.INI: one section per instance, named by string 5 with the
// instance number, holding the list font, the last log and profile file names and the
// frame's position and size. The file is opened for each load and each save only.
#include "shell/settings.h"

#include <stdio.h>
#include <string.h>

#include "shell/shell.h"
#include "shell/strings.h"

#define DEFAULT_FONT "10.System Monospaced"
#define DEFAULT_LOGMASK "*.LOG"
#define DEFAULT_PROFILEMASK "*.PRO"

// Copies a text into a fixed field, cut to fit.
static VOID CopyField(PSZ pszField, size_t cb, PCSZ pszText)
{
    snprintf(pszField, cb, "%s", pszText);
}

VOID DefaultAppSettings(AppSettings *pSettings)
{
    memset(pSettings, 0, sizeof(*pSettings));
    CopyField(pSettings->szFont, sizeof(pSettings->szFont), DEFAULT_FONT);
    CopyField(pSettings->szLogFile, sizeof(pSettings->szLogFile), DEFAULT_LOGMASK);
    CopyField(pSettings->szProfileFile, sizeof(pSettings->szProfileFile), DEFAULT_PROFILEMASK);
    // Each product is a signed 16-bit value, as the system values' arithmetic had it.
    SHORT sCyIcon2 = (SHORT)(2 * WinQuerySysValue(HWND_DESKTOP, SV_CYICON));
    SHORT sCx6 = (SHORT)(6 * WinQuerySysValue(HWND_DESKTOP, SV_CXFULLSCREEN));
    SHORT sCy4 = (SHORT)(4 * WinQuerySysValue(HWND_DESKTOP, SV_CYFULLSCREEN));
    pSettings->swp.x = 0;
    pSettings->swp.y = sCyIcon2;
    pSettings->swp.cx = sCx6 / 10;
    pSettings->swp.cy = sCy4 / 10;
}

// The section name of an instance: string 5 formatted with its number, at most 31 bytes.
static VOID SectionName(PSZ pszName, USHORT usInstance)
{
    snprintf(pszName, SECTION_NAME_SIZE, ShellString(IDS_SECTION), (int)usInstance);
}

BOOL LoadAppSettings(HWND hwnd, USHORT usInstance, AppSettings *pSettings)
{
    DefaultAppSettings(pSettings);
    HINI hini = PrfOpenProfile(WinQueryAnchorBlock(hwnd), SETTINGS_FILE);
    if (hini == NULLHANDLE)
        return FALSE;
    CHAR szApp[SECTION_NAME_SIZE];
    SectionName(szApp, usInstance);
    CHAR szDefault[FILENAME_SIZE];
    CopyField(szDefault, sizeof(szDefault), pSettings->szFont);
    PrfQueryProfileString(hini, szApp, "FONT", szDefault, pSettings->szFont, FONTNAME_SIZE);
    CopyField(szDefault, sizeof(szDefault), pSettings->szLogFile);
    PrfQueryProfileString(hini, szApp, "LOG", szDefault, pSettings->szLogFile, FILENAME_SIZE);
    CopyField(szDefault, sizeof(szDefault), pSettings->szProfileFile);
    PrfQueryProfileString(hini, szApp, "PROFILE", szDefault, pSettings->szProfileFile,
                          FILENAME_SIZE);
    pSettings->swp.x = PrfQueryProfileInt(hini, szApp, "POS_X", pSettings->swp.x);
    pSettings->swp.y = PrfQueryProfileInt(hini, szApp, "POS_Y", pSettings->swp.y);
    pSettings->swp.cx = PrfQueryProfileInt(hini, szApp, "SIZE_CX", pSettings->swp.cx);
    pSettings->swp.cy = PrfQueryProfileInt(hini, szApp, "SIZE_CY", pSettings->swp.cy);
    PrfCloseProfile(hini);
    return TRUE;
}

// Writes one number of the section as "%d" text.
static VOID WriteNumber(HINI hini, PCSZ pszApp, PCSZ pszKey, LONG l)
{
    CHAR sz[16];
    snprintf(sz, sizeof(sz), "%d", (int)l);
    PrfWriteProfileString(hini, pszApp, pszKey, sz);
}

BOOL SaveAppSettings(HWND hwndFrame, USHORT usInstance, AppSettings *pSettings)
{
    HINI hini = PrfOpenProfile(WinQueryAnchorBlock(hwndFrame), SETTINGS_FILE);
    if (hini == NULLHANDLE)
        return FALSE;
    CHAR szApp[SECTION_NAME_SIZE];
    SectionName(szApp, usInstance);
    PrfWriteProfileString(hini, szApp, "FONT", pSettings->szFont);
    PrfWriteProfileString(hini, szApp, "LOG", pSettings->szLogFile);
    PrfWriteProfileString(hini, szApp, "PROFILE", pSettings->szProfileFile);
    if (WinQueryWindowPos(hwndFrame, &pSettings->swp)) {
        WriteNumber(hini, szApp, "POS_X", pSettings->swp.x);
        WriteNumber(hini, szApp, "POS_Y", pSettings->swp.y);
        WriteNumber(hini, szApp, "SIZE_CX", pSettings->swp.cx);
        WriteNumber(hini, szApp, "SIZE_CY", pSettings->swp.cy);
    }
    PrfCloseProfile(hini);
    return TRUE;
}
