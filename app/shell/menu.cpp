// Menu helpers of the main window, the menu state rules of its submenus, and the status
// lines of its commands.
#include <stdio.h>

#include "list/liststate.h"
#include "shell/mainwnd.h"
#include "shell/settings.h"
#include "shell/shell.h"

VOID MenuEnable(USHORT id, BOOL fEnable)
{
    WinSendMsg(shellState.hwndMenu, MM_SETITEMATTR, MPFROM2SHORT(id, TRUE),
               MPFROM2SHORT(MIA_DISABLED, fEnable ? 0 : MIA_DISABLED));
}

VOID MenuCheck(USHORT id, BOOL fCheck)
{
    WinSendMsg(shellState.hwndMenu, MM_SETITEMATTR, MPFROM2SHORT(id, TRUE),
               MPFROM2SHORT(MIA_CHECKED, fCheck ? MIA_CHECKED : 0));
}

VOID MenuCheckPair(USHORT a, USHORT b)
{
    MenuCheck(a, FALSE);
    MenuCheck(b, TRUE);
}

// The menu state of one submenu as it is about to open.
VOID MenuInitRules(USHORT idSubmenu)
{
    switch (idSubmenu) {
    case 1100: {
        MenuEnable(1101, TRUE);
        MenuEnable(1103, TRUE);
        MenuEnable(1104, TRUE);
        TitleState ts = shellState.titleState;
        MenuEnable(
            1102, ts == TS_WINDOW || ts == TS_OBJECTWINDOW || ts == TS_QUEUE || ts == TS_ALLQUEUES);
        break;
    }
    case 1200:
        if (ShellQueryTargetIsWindow())
            MenuCheckPair(1202, 1201);
        else
            MenuCheckPair(1201, 1202);
        MenuEnable(1201, shellState.titleState != TS_ALLQUEUES);
        MenuEnable(1202, shellState.titleState != TS_ALLQUEUES);
        break;
    case 1300:
        MenuCheck(1313, !listState.fFrozen);
        MenuCheck(1312, listState.fFrozen);
        if (listState.pLogFile != NULL) {
            if (listState.fLogging)
                MenuCheckPair(1322, 1321);
            else
                MenuCheckPair(1321, 1322);
            MenuEnable(1321, !listState.fLogging);
            MenuEnable(1322, listState.fLogging);
        } else {
            MenuEnable(1321, FALSE);
            MenuEnable(1322, FALSE);
        }
        MenuCheck(1314, listState.fAutoScroll);
        break;
    case 1400:
        MenuCheck(1406, listState.fShowUndefinedUser);
        MenuCheck(1407, listState.fShowUndefinedSystem);
        break;
    case 1500:
        if (listState.pLogFile != NULL)
            MenuCheckPair(1513, 1511);
        else
            MenuCheckPair(1511, 1513);
        MenuEnable(1511, listState.pLogFile == NULL);
        MenuEnable(1512, listState.pLogFile == NULL);
        MenuEnable(1513, listState.pLogFile != NULL);
        break;
    default:
        break;
    }
}

VOID AddStatusLine(HWND hwndClient, ULONG id)
{
    WinSendMsg(hwndClient, UM_ADDLINE, MPFROMP(ShellString(id)), MPFROM2SHORT(STATUS_COLOR, '0'));
}

BOOL StoreChosenFont(const FontDialogParams *pParams)
{
    if (pParams == NULL || pParams->ulResult == 0 || pParams->pszChosen == NULL)
        return FALSE;
    snprintf(appSettings.szFont, sizeof(appSettings.szFont), "%s", pParams->pszChosen);
    return TRUE;
}
