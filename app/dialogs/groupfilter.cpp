// The group filter dialog (template 3000): one line per group of the live profile; each
// button acts at once on all selected groups and their member definitions.
#include "dialogs/dialogs.h"
#include "dialog_ids.h"
#include "list/listfont.h"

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
        SHORT sIndex =
            SHORT1FROMMR(WinSendMsg(hwndList, LM_INSERTITEM, MPFROMSHORT(LIT_SORTASCENDING),
                                    MPFROMP(FormatGroupItem(pGroup, szLine))));
        if (sIndex >= 0)
            WinSendMsg(hwndList, LM_SETITEMHANDLE, MPFROMSHORT(sIndex), MPFROMP(pGroup));
    }
    WinLockWindowUpdate(HWND_DESKTOP, NULLHANDLE);
}

// A command on every selected group; the error alarm when none is selected.
static VOID GroupCommand(HWND hwnd, ULONG ulCommand)
{
    BYTE bColor = QueryColorChoice(hwnd, pGroupProfile);
    ULONG ulHandled = 0;
    HWND hwndList = WinWindowFromID(hwnd, IDL_GROUPS);
    WinLockWindowUpdate(HWND_DESKTOP, hwndList);
    LONG lIndex = LIT_FIRST;
    for (;;) {
        lIndex =
            (SHORT)SHORT1FROMMR(WinSendMsg(hwndList, LM_QUERYSELECTION, MPFROMSHORT(lIndex), 0));
        if (lIndex < 0)
            break;
        MessageGroup *pGroup = (MessageGroup *)PVOIDFROMMR(
            WinSendMsg(hwndList, LM_QUERYITEMHANDLE, MPFROMSHORT(lIndex), 0));
        ++ulHandled;
        if (pGroup == NULL)
            continue;
        CHAR szLine[GROUP_ITEM_SIZE];
        switch (ApplyGroupCommand(pGroupProfile, pGroup, ulCommand, bColor)) {
        case LINE_REBUILD:
            WinSendMsg(hwndList, LM_SETITEMTEXT, MPFROMSHORT(lIndex),
                       MPFROMP(FormatGroupItem(pGroup, szLine)));
            break;
        case LINE_REMOVE:
            WinSendMsg(hwndList, LM_DELETEITEM, MPFROMSHORT(lIndex), 0);
            lIndex = SelectionAfterDelete(lIndex);
            break;
        default:
            break;
        }
    }
    WinLockWindowUpdate(HWND_DESKTOP, NULLHANDLE);
    if (ulHandled == 0)
        WinAlarm(HWND_DESKTOP, WA_ERROR);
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
