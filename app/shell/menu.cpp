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
    case IDMS_MONITOR: {
        MenuEnable(IDM_POINTTARGET, TRUE);
        MenuEnable(IDM_WINDOWLIST, TRUE);
        MenuEnable(IDM_ALLQUEUES, TRUE);
        TitleState ts = shellState.titleState;
        MenuEnable(IDM_STOPMONITOR, ts == TS_WINDOW || ts == TS_OBJECTWINDOW || ts == TS_QUEUE ||
                                        ts == TS_ALLQUEUES);
        break;
    }
    case IDMS_MATCH:
        if (ShellQueryTargetIsWindow())
            MenuCheckPair(IDM_MATCHQUEUE, IDM_MATCHWINDOW);
        else
            MenuCheckPair(IDM_MATCHWINDOW, IDM_MATCHQUEUE);
        MenuEnable(IDM_MATCHWINDOW, shellState.titleState != TS_ALLQUEUES);
        MenuEnable(IDM_MATCHQUEUE, shellState.titleState != TS_ALLQUEUES);
        break;
    case IDMS_LIST:
        MenuCheck(IDM_THAW, !listState.fFrozen);
        MenuCheck(IDM_FREEZE, listState.fFrozen);
        if (listState.pLogFile != NULL) {
            if (listState.fLogging)
                MenuCheckPair(IDM_LOGPAUSE, IDM_LOGRESUME);
            else
                MenuCheckPair(IDM_LOGRESUME, IDM_LOGPAUSE);
            MenuEnable(IDM_LOGRESUME, !listState.fLogging);
            MenuEnable(IDM_LOGPAUSE, listState.fLogging);
        } else {
            MenuEnable(IDM_LOGRESUME, FALSE);
            MenuEnable(IDM_LOGPAUSE, FALSE);
        }
        MenuCheck(IDM_AUTOSCROLL, listState.fAutoScroll);
        break;
    case IDMS_MESSAGES:
        MenuCheck(IDM_UNDEFINEDUSER, listState.fShowUndefinedUser);
        MenuCheck(IDM_UNDEFINEDSYSTEM, listState.fShowUndefinedSystem);
        break;
    case IDMS_FILE:
        if (listState.pLogFile != NULL)
            MenuCheckPair(IDM_LOGCLOSE, IDM_LOGOPEN);
        else
            MenuCheckPair(IDM_LOGOPEN, IDM_LOGCLOSE);
        MenuEnable(IDM_LOGOPEN, listState.pLogFile == NULL);
        MenuEnable(IDM_LOGOPENDUMP, listState.pLogFile == NULL);
        MenuEnable(IDM_LOGCLOSE, listState.pLogFile != NULL);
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
