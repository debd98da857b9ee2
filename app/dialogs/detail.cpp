// The message detail dialog (template 9000): one traced message with its definition's name,
// number and counters, and both parameters in a format picked from a list for each; the
// picks are kept in the definition for the next dialog of that message.
#include <stdio.h>
#include <string.h>

#include "dialogs/dialogs.h"
#include "dialogs/paramformat.h"
#include "dialog_ids.h"
#include "shell/shell.h"

VOID FillFormatList(HWND hwndDlg, ULONG idList, ULONG ulCurrent)
{
    HWND hwndList = WinWindowFromID(hwndDlg, idList);
    for (ULONG i = 0; i < PARAM_FORMAT_COUNT; ++i) {
        SHORT sIndex =
            InsertListItem(hwndList, LIT_END, FindParamFormat(i)->pszName, MPFROMLONG(i));
        if (sIndex >= 0 && i == ulCurrent)
            WinSendMsg(hwndList, LM_SELECTITEM, MPFROMSHORT(sIndex), MPFROMSHORT(TRUE));
    }
}

// Reads the text of control id (the dialog's title for 0) as a format, in DIALOG_TEXT_SIZE
// bytes.
static VOID QueryFormatText(HWND hwnd, PSZ pszFormat)
{
    pszFormat[0] = '\0';
    WinQueryWindowText(hwnd, DIALOG_TEXT_SIZE, pszFormat);
}

static VOID InitDetail(HWND hwnd, DetailDialogParams *pParams)
{
    WinSetWindowPtr(hwnd, QWL_USER, pParams);
    CenterDialog(hwnd);
    const MessageDef *pDef = pParams->pDef;
    CHAR szFormat[DIALOG_TEXT_SIZE], szText[DIALOG_TEXT_SIZE];

    QueryFormatText(hwnd, szFormat);
    snprintf(szText, sizeof szText, szFormat, pDef->pszName != NULL ? pDef->pszName : "");
    WinSetWindowText(hwnd, szText);

    snprintf(szText, sizeof szText, "0x%4.4X (%d)", (unsigned)pDef->ulMsg, (int)pDef->ulMsg);
    WinSetDlgItemText(hwnd, IDT_MSGNUMBER, szText);

    HWND hwndCounts = WinWindowFromID(hwnd, IDT_COUNTS);
    QueryFormatText(hwndCounts, szFormat);
    // Passed as unsigned long, so that the template may convert them with %u or %lu.
    snprintf(szText, sizeof szText, szFormat, (unsigned long)pDef->ulTotalCount,
             (unsigned long)pDef->ulCount);
    WinSetWindowText(hwndCounts, szText);

    FillFormatList(hwnd, IDL_MP1FORMAT, pDef->bMp1Format);
    FillFormatList(hwnd, IDL_MP2FORMAT, pDef->bMp2Format);
}

// LN_SELECT from one of the format lists: keep the choice and show the value with it.
static VOID FormatSelected(HWND hwnd, USHORT usList, HWND hwndList)
{
    DetailDialogParams *pParams = (DetailDialogParams *)WinQueryWindowPtr(hwnd, QWL_USER);
    if (pParams == NULL)
        return;
    SHORT sIndex = SHORT1FROMMR(WinSendMsg(hwndList, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), 0));
    if (sIndex < 0)
        return;
    ULONG id = LONGFROMMR(WinSendMsg(hwndList, LM_QUERYITEMHANDLE, MPFROMSHORT(sIndex), 0));
    CHAR szValue[PARAM_TEXT_SIZE];
    if (usList == IDL_MP1FORMAT) {
        if (pParams->pDef != NULL)
            pParams->pDef->bMp1Format = (BYTE)id;
        FormatParamValue(LONGFROMMP(pParams->msg.mp1), id, szValue, sizeof szValue);
        WinSetDlgItemText(hwnd, IDT_MP1VALUE, szValue);
    } else {
        if (pParams->pDef != NULL)
            pParams->pDef->bMp2Format = (BYTE)id;
        FormatParamValue(LONGFROMMP(pParams->msg.mp2), id, szValue, sizeof szValue);
        WinSetDlgItemText(hwnd, IDT_MP2VALUE, szValue);
    }
}

MRESULT EXPENTRY MessageDetailDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_INITDLG:
        InitDetail(hwnd, (DetailDialogParams *)PVOIDFROMMP(mp2));
        return 0;
    case WM_CONTROL: {
        USHORT usId = SHORT1FROMMP(mp1);
        if (SHORT2FROMMP(mp1) == LN_SELECT && (usId == IDL_MP1FORMAT || usId == IDL_MP2FORMAT))
            FormatSelected(hwnd, usId, HWNDFROMMP(mp2));
        return 0;
    }
    case WM_COMMAND:
    case WM_CLOSE:
        WinDismissDlg(hwnd, 0);
        return 0;
    default:
        return DialogDefault(hwnd, msg, mp1, mp2);
    }
}

ULONG ShowMessageDetail(HWND hwndOwner, MessageDef *pDef, const TracedMessage *pMsg)
{
    if (pDef == NULL || pMsg == NULL)
        return DID_ERROR;
    // The record lives for the modal dialog, which reads it only while it is open.
    DetailDialogParams params;
    memset(&params, 0, sizeof params);
    params.pDef = pDef;
    params.msg = *pMsg;
    return WinDlgBox(HWND_DESKTOP, hwndOwner, MessageDetailDlgProc, shellState.hmodRes, IDD_DETAIL,
                     &params);
}
