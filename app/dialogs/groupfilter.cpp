// The group filter dialog (template 3000): one line per group of the live profile; each
// button acts at once on all selected groups and their member definitions.
#include "dialogs/dialogs.h"
#include "dialog_ids.h"
#include "list/listfont.h"
#include "shell/shell.h"

// The profile the open dialog works on.
static MessageProfile *pGroupProfile;

static VOID FillGroupList(HWND hwndList, MessageProfile *pProfile)
{
    WinLockWindowUpdate(HWND_DESKTOP, hwndList);
    if (pProfile->pszFontName != NULL)
        ApplyListFont(hwndList, pProfile->pszFontName);
    CHAR szLine[GROUP_ITEM_SIZE];
    for (MessageGroup *pGroup = ProfileFirstGroup(pProfile); pGroup != NULL;
         pGroup = ProfileNextGroup(pProfile)) {
        InsertListItem(hwndList, LIT_SORTASCENDING, FormatGroupItem(pGroup, szLine),
                       MPFROMP(pGroup));
    }
    WinLockWindowUpdate(HWND_DESKTOP, NULLHANDLE);
}

// One selected line: the command on its group, and the line's new text when it changes.
static LineChange GroupLine(const FilterCommand *pCommand, PVOID pItem, PSZ pszLine)
{
    MessageGroup *p = (MessageGroup *)pItem;
    LineChange change =
        ApplyGroupCommand(pCommand->pProfile, p, pCommand->ulCommand, pCommand->bColor);
    if (change == LINE_REBUILD)
        FormatGroupItem(p, pszLine);
    return change;
}

// A command on every selected group; the error alarm when none is selected.
static VOID GroupCommand(HWND hwnd, ULONG ulCommand)
{
    FilterCommand command = {pGroupProfile, ulCommand, QueryColorChoice(hwnd, pGroupProfile)};
    RunOnSelectedLines(WinWindowFromID(hwnd, IDL_GROUPS), GroupLine, &command);
}

MRESULT EXPENTRY GroupFilterDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_INITDLG:
        pGroupProfile = (MessageProfile *)PVOIDFROMMP(mp2);
        FillGroupList(WinWindowFromID(hwnd, IDL_GROUPS), pGroupProfile);
        FillColorList(hwnd, pGroupProfile);
        CenterDialog(hwnd);
        return 0;
    case WM_COMMAND: {
        USHORT usCommand = SHORT1FROMMP(mp1);
        if (usCommand == DID_CANCEL)
            WinDismissDlg(hwnd, 0);
        else
            GroupCommand(hwnd, usCommand);
        return 0;
    }
    case WM_CLOSE:
        WinDismissDlg(hwnd, 0);
        return 0;
    default:
        return DialogDefault(hwnd, msg, mp1, mp2);
    }
}
