// Profile commands. Command-line prefixes are compared without regard to case, and the
// file name after them is kept as typed: file names on this system are case-sensitive, so
// an upper-cased name would name another file.
#define INCL_WINSTDFILE
#include "profile/commands.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>

#include "shell/help.h"
#include "shell/hookimport.h"
#include "shell/settings.h"
#include "shell/shell.h"

#define OPEN_DIALOG_FLAGS 0x0101  // FDS_OPEN_DIALOG, FDS_CENTER
#define SAVE_DIALOG_FLAGS 0x0A01  // FDS_SAVEAS_DIALOG, FDS_ENABLEFILELB, FDS_CENTER
#define REPLACE_STYLE (MB_YESNO | MB_ICONQUESTION | MB_MOVEABLE)

static CHAR szProfilePath[CCHMAXPATH];  // the profile file last chosen or named

// Runs a file dialog starting at szProfileFile; TRUE with the choice in szProfilePath and
// szProfileFile.
static BOOL ChooseProfileFile(HWND hwndClient, ULONG fl, ULONG idTitle)
{
    FILEDLG *pfd = (FILEDLG *)calloc(1, sizeof(FILEDLG));
    if (pfd == NULL)
        return FALSE;
    pfd->cbSize = sizeof(FILEDLG);
    pfd->fl = fl;
    pfd->pszTitle = (PSZ)ShellString(idTitle);
    snprintf(pfd->szFullFile, sizeof(pfd->szFullFile), "%s", appSettings.szProfileFile);
    WinFileDlg(HWND_DESKTOP, hwndClient, pfd);
    BOOL fChosen = pfd->lReturn == DID_OK;
    if (fChosen) {
        snprintf(szProfilePath, sizeof(szProfilePath), "%s", pfd->szFullFile);
        snprintf(appSettings.szProfileFile, sizeof(appSettings.szProfileFile), "%s", szProfilePath);
    }
    free(pfd);
    return fChosen;
}

VOID LoadProfile(HWND hwndClient, HWND hwndFrame, MessageProfile *pProfile, BOOL fReplace,
                 USHORT usSource, PCSZ pszFileName)
{
    PCSZ pszName = NULL;
    if (usSource == PS_ASK) {
        if (!ChooseProfileFile(hwndClient, OPEN_DIALOG_FLAGS, IDS_PROFILEOPENTITLE))
            return;
        pszName = szProfilePath;
    } else if (usSource == PS_NAMED) {
        snprintf(szProfilePath, sizeof(szProfilePath), "%s", pszFileName ? pszFileName : "");
        pszName = szProfilePath;
    }
    if (fReplace)
        ProfileClear(pProfile);
    ReadProfile(hwndClient, hwndFrame, pProfile, pszName);
    // The lines shown take the colours their slots have now: the list is drawn again.
    if (shellState.hwndList != NULLHANDLE)
        WinInvalidateRect(shellState.hwndList, NULL, FALSE);
    if (pProfile->usDefCount == 0)
        return;
    ULONG ulLo = 0xFFFF, ulHi = 0;
    for (int i = 0; i < PROFILE_BUCKETS; i++) {
        const ProfileBucket *pBucket = &pProfile->aBuckets[i];
        if (pBucket->usCount == 0)
            continue;
        if (pBucket->ulLowest < ulLo)
            ulLo = pBucket->ulLowest;
        if (pBucket->ulHighest > ulHi)
            ulHi = pBucket->ulHighest;
    }
    HkSetTargetMsgRange(shellState.usHandle, ulLo, ulHi);
}

VOID SaveProfileCommand(HWND hwndClient, HWND hwndFrame, MessageProfile *pProfile)
{
    if (!ChooseProfileFile(hwndClient, SAVE_DIALOG_FLAGS, IDS_PROFILESAVETITLE))
        return;
    struct stat st;
    if (stat(szProfilePath, &st) == 0 &&
        ShowMessageBox(hwndClient, shellState.swctl.szSwtitle, ShellString(IDS_PROFILEREPLACE),
                       IDS_PROFILEREPLACE, REPLACE_STYLE, szProfilePath) != MBID_YES)
        return;
    WriteProfile(hwndFrame, pProfile, szProfilePath);
}

BOOL ProfileCommand(HWND hwndClient, HWND hwndFrame, MessageProfile *pProfile, USHORT usCmd)
{
    switch (usCmd) {
    case 1401:
    case 1402:
        ProfileSetAllIncluded(pProfile, usCmd == 1401, COLOR_NOCHANGE);
        return TRUE;
    case 1521:
    case 1522:
        LoadProfile(hwndClient, hwndFrame, pProfile, usCmd == 1521, PS_ASK, NULL);
        return TRUE;
    case 1523:
        SaveProfileCommand(hwndClient, hwndFrame, pProfile);
        return TRUE;
    case 1531:
    case 1532:
        LoadProfile(hwndClient, hwndFrame, pProfile, usCmd == 1531, PS_BUILTIN, NULL);
        return TRUE;
    default:
        return FALSE;
    }
}

VOID LoadCommandLineProfiles(HWND hwndClient, HWND hwndFrame, MessageProfile *pProfile, int argc,
                             char **argv)
{
    PCSZ pszReplace = ShellString(IDS_PREFIXREPLACE);
    PCSZ pszMerge = ShellString(IDS_PREFIXMERGE);
    size_t cchReplace = strlen(pszReplace), cchMerge = strlen(pszMerge);
    for (int i = 1; i < argc; i++) {
        PCSZ pszArg = argv[i];
        if (pszArg == NULL)
            continue;
        BOOL fMerge;
        size_t cchPrefix;
        if (cchReplace > 0 && strncasecmp(pszArg, pszReplace, cchReplace) == 0) {
            fMerge = FALSE;
            cchPrefix = cchReplace;
        } else if (cchMerge > 0 && strncasecmp(pszArg, pszMerge, cchMerge) == 0) {
            fMerge = TRUE;
            cchPrefix = cchMerge;
        } else {
            continue;
        }
        LoadProfile(hwndClient, hwndFrame, pProfile, !fMerge, PS_NAMED, pszArg + cchPrefix);
    }
}
