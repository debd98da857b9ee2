// Menu helpers of the main window and the status lines of its commands.
#include <stdio.h>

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
