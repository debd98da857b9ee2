// The message filter dialog (template 2000): one line per message definition of the live
// profile; each button acts at once on the definitions of all selected lines.
#include "dialogs/dialogs.h"
#include "dialog_ids.h"
#include "list/listfont.h"
#include "shell/shell.h"

// The profile the open dialog works on; the dialog is modal, so there is one at a time.
static MessageProfile *pFilterProfile;

// Fills list 2000 with a line for each definition, in the profile's own order.
static VOID FillMessageList(HWND hwndList, MessageProfile *pProfile)
{
    WinLockWindowUpdate(HWND_DESKTOP, hwndList);
    CHAR szLine[MESSAGE_ITEM_SIZE];
    for (MessageDef *pDef = ProfileFirstMessage(pProfile); pDef != NULL;
         pDef = ProfileNextMessage(pProfile)) {
        InsertListItem(hwndList, LIT_SORTASCENDING, FormatMessageItem(pDef, szLine), MPFROMP(pDef));
    }
    WinLockWindowUpdate(HWND_DESKTOP, NULLHANDLE);
}

// One selected line: the command on its definition, and the line's new text when it changes.
static LineChange MessageLine(const FilterCommand *pCommand, PVOID pItem, PSZ pszLine)
{
    MessageDef *p = (MessageDef *)pItem;
    LineChange change =
        ApplyMessageCommand(pCommand->pProfile, p, pCommand->ulCommand, pCommand->bColor);
    if (change == LINE_REBUILD)
        FormatMessageItem(p, pszLine);
    return change;
}

// A command on every selected line; the error alarm when no line is selected.
static VOID MessageCommand(HWND hwnd, ULONG ulCommand)
{
    FilterCommand command = {pFilterProfile, ulCommand, QueryColorChoice(hwnd, pFilterProfile)};
    RunOnSelectedLines(WinWindowFromID(hwnd, IDL_MESSAGES), MessageLine, &command);
}

MRESULT EXPENTRY MessageFilterDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_INITDLG: {
        pFilterProfile = (MessageProfile *)PVOIDFROMMP(mp2);
        HWND hwndList = WinWindowFromID(hwnd, IDL_MESSAGES);
        if (pFilterProfile->pszFontName != NULL)
            ApplyListFont(hwndList, pFilterProfile->pszFontName);
        FillMessageList(hwndList, pFilterProfile);
        FillColorList(hwnd, pFilterProfile);
        CenterDialog(hwnd);
        return 0;
    }
    case WM_COMMAND: {
        USHORT usCommand = SHORT1FROMMP(mp1);
        if (usCommand == DID_CANCEL)
            WinDismissDlg(hwnd, 0);
        else
            MessageCommand(hwnd, usCommand);
        return 0;
    }
    case WM_CLOSE:
        WinDismissDlg(hwnd, 0);
        return 0;
    default:
        return DialogDefault(hwnd, msg, mp1, mp2);
    }
}
