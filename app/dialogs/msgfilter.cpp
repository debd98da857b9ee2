// The message filter dialog (template 2000): one line per message definition of the live
// profile; each button acts at once on the definitions of all selected lines.
#include "dialogs/dialogs.h"
#include "dialog_ids.h"
#include "list/listfont.h"

// The profile the open dialog works on; the dialog is modal, so there is one at a time.
static MessageProfile *pFilterProfile;

// Fills list 2000 with a line for each definition, in the profile's own order.
static VOID FillMessageList(HWND hwndList, MessageProfile *pProfile)
{
    WinLockWindowUpdate(HWND_DESKTOP, hwndList);
    CHAR szLine[MESSAGE_ITEM_SIZE];
    for (MessageDef *pDef = ProfileFirstMessage(pProfile); pDef != NULL;
         pDef = ProfileNextMessage(pProfile)) {
        SHORT sIndex =
            SHORT1FROMMR(WinSendMsg(hwndList, LM_INSERTITEM, MPFROMSHORT(LIT_SORTASCENDING),
                                    MPFROMP(FormatMessageItem(pDef, szLine))));
        if (sIndex >= 0)
            WinSendMsg(hwndList, LM_SETITEMHANDLE, MPFROMSHORT(sIndex), MPFROMP(pDef));
    }
    WinLockWindowUpdate(HWND_DESKTOP, NULLHANDLE);
}

// A command on every selected line; the error alarm when no line is selected.
static VOID MessageCommand(HWND hwnd, ULONG ulCommand)
{
    BYTE bColor = QueryColorChoice(hwnd, pFilterProfile);
    ULONG ulHandled = 0;
    HWND hwndList = WinWindowFromID(hwnd, IDL_MESSAGES);
    WinLockWindowUpdate(HWND_DESKTOP, hwndList);
    LONG lIndex = LIT_FIRST;
    for (;;) {
        lIndex =
            (SHORT)SHORT1FROMMR(WinSendMsg(hwndList, LM_QUERYSELECTION, MPFROMSHORT(lIndex), 0));
        if (lIndex == LIT_NONE || lIndex < 0)
            break;
        MessageDef *pDef = (MessageDef *)PVOIDFROMMR(
            WinSendMsg(hwndList, LM_QUERYITEMHANDLE, MPFROMSHORT(lIndex), 0));
        ++ulHandled;
        if (pDef == NULL)
            continue;
        CHAR szLine[MESSAGE_ITEM_SIZE];
        switch (ApplyMessageCommand(pFilterProfile, pDef, ulCommand, bColor)) {
        case LINE_REBUILD:
            WinSendMsg(hwndList, LM_SETITEMTEXT, MPFROMSHORT(lIndex),
                       MPFROMP(FormatMessageItem(pDef, szLine)));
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
