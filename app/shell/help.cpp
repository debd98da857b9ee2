// The online help of the program: the help instance of the main frame, made from help table
// 1600 of the program file and the help file TRAVEX.HLP, and the filter through which every
// window procedure hands the help manager's messages.
#include <stdint.h>

#include "shell/help.h"
#include "shell/shell.h"
#include "shell/strings.h"

HelpState helpState;

HWND InitHelp(HWND hwnd, ULONG idTable, PCSZ pszLibrary, PCSZ pszTitle)
{
    helpState.hwndAssociated = 0;
    helpState.hwndInstance = 0;
    HAB hab = WinQueryAnchorBlock(hwnd);
    HELPINIT hinit = {};
    hinit.cb = sizeof(hinit);
    hinit.ulReturnCode = 0;
    hinit.pszTutorialName = NULL;
    hinit.phtHelpTable = (PHELPTABLE)(uintptr_t)MAKEULONG(idTable, 0xFFFF);
    hinit.hmodHelpTableModule = NULLHANDLE;  // the program file, not the resource module
    hinit.pszHelpWindowTitle = (PSZ)pszTitle;
    hinit.fShowPanelId = CMIC_HIDE_PANEL_ID;
    hinit.pszHelpLibraryName = (PSZ)pszLibrary;
    HWND hwndInstance = WinCreateHelpInstance(hab, &hinit);
    if (hwndInstance == 0) {
        ShowMessageBox(hwnd, ShellBaseTitle(), ShellString(IDS_NOHELP), IDS_NOHELP,
                       MB_CANCEL | MB_ERROR, (unsigned long)hwnd, (unsigned long)idTable,
                       (unsigned long)hinit.ulReturnCode, pszLibrary);
        return 0;
    }
    if (WinAssociateHelpInstance(hwndInstance, hwnd)) {
        helpState.hwndAssociated = hwnd;
        helpState.hwndInstance = hwndInstance;
        return hwndInstance;
    }
    ERRORID err = WinGetLastError(hab);
    ShowMessageBox(hwnd, ShellBaseTitle(), ShellString(IDS_NOASSOC), IDS_NOASSOC,
                   MB_CANCEL | MB_ERROR, (unsigned long)hwndInstance, (unsigned long)err);
    WinDestroyHelpInstance(hwndInstance);
    return 0;
}

BOOL HelpMessageFilter(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2, MRESULT *pmr)
{
    *pmr = 0;
    switch (msg) {
    case WM_DESTROY:
        if (hwnd == helpState.hwndAssociated && helpState.hwndAssociated != 0) {
            WinDestroyHelpInstance(helpState.hwndInstance);
            helpState.hwndInstance = 0;
            helpState.hwndAssociated = 0;
        }
        return FALSE;
    case WM_COMMAND:
        if (SHORT1FROMMP(mp1) != IDM_HELPPRODUCT)
            return FALSE;
        if (helpState.hwndInstance != 0)
            WinSendMsg(helpState.hwndInstance, HM_DISPLAY_HELP, MPFROMLONG(PANEL_HELPFORHELP),
                       MPFROMSHORT(HM_RESOURCEID));
        return TRUE;
    case HM_ERROR:
    case HM_EXT_HELP_UNDEFINED: {
        ERRORID err = WinGetLastError(WinQueryAnchorBlock(helpState.hwndAssociated));
        ShowMessageBox(helpState.hwndAssociated, ShellBaseTitle(), ShellString(IDS_HELPERROR),
                       IDS_HELPERROR, MB_CANCEL | MB_ERROR, (unsigned long)msg,
                       (unsigned long)LONGFROMMP(mp1), (unsigned long)LONGFROMMP(mp2),
                       (unsigned long)err);
        return TRUE;
    }
    case HM_QUERY_KEYS_HELP:
        *pmr = MRFROMLONG(PANEL_KEYSHELP);
        return TRUE;
    default:
        return FALSE;
    }
}
