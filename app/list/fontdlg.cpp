// The font dialog: list box 8100 holds the font list sorted as text, each item carrying
// the address of its entry; the current font is preselected by prefix. OK hands the
// selected entry back, Cancel and closing hand back nothing; either way the request goes
// to its owner by a posted message before the dialog is dismissed.
#include "list/fontdlg.h"
#include "dialogs/dialogs.h"

#include "dialog_ids.h"
#include "shell/shell.h"

// Stores the result, tells the owner and dismisses the dialog, in this order.
static VOID EndFontDialog(HWND hwnd, FontDialogParams *pParams, ULONG ulResult)
{
    if (pParams != NULL) {
        pParams->ulResult = ulResult;
        WinPostMsg(pParams->hwndOwner, pParams->ulNotifyMsg, MPFROMP(pParams), MPVOID);
    }
    WinDismissDlg(hwnd, ulResult);
}

static VOID FillFontList(HWND hwnd, FontDialogParams *pParams)
{
    HWND hwndList = WinWindowFromID(hwnd, IDL_FONTS);
    if (pParams->pFontList != NULL) {
        for (FontNameEntry *pEntry = pParams->pFontList; (*pEntry)[0] != '\0'; pEntry++) {
            InsertListItem(hwndList, LIT_SORTASCENDING, *pEntry, MPFROMP(*pEntry));
        }
    }
    if (pParams->pszCurrentFont != NULL) {
        SHORT sItem = SHORT1FROMMR(WinSendMsg(
            hwndList, LM_SEARCHSTRING, MPFROM2SHORT(LSS_PREFIX | LSS_CASESENSITIVE, LIT_FIRST),
            MPFROMP(pParams->pszCurrentFont)));
        if (sItem >= 0) {
            WinSendMsg(hwndList, LM_SELECTITEM, MPFROMSHORT(sItem), MPFROMSHORT(TRUE));
            WinSendMsg(hwndList, LM_SETTOPINDEX, MPFROMSHORT(sItem), MPVOID);
        }
    }
}

MRESULT EXPENTRY FontDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    FontDialogParams *pParams = (FontDialogParams *)WinQueryWindowPtr(hwnd, QWL_USER);
    switch (msg) {
    case WM_INITDLG:
        pParams = (FontDialogParams *)PVOIDFROMMP(mp2);
        WinSetWindowPtr(hwnd, QWL_USER, pParams);
        if (pParams != NULL)
            FillFontList(hwnd, pParams);
        CenterDialog(hwnd);
        return 0;
    case WM_COMMAND:
        switch (SHORT1FROMMP(mp1)) {
        case DID_OK: {
            // Without a selected item there is nothing to take: the font stays as it is.
            HWND hwndList = WinWindowFromID(hwnd, IDL_FONTS);
            SHORT sItem = SHORT1FROMMR(
                WinSendMsg(hwndList, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), MPVOID));
            if (sItem < 0) {
                if (pParams != NULL)
                    pParams->pszChosen = NULL;
                EndFontDialog(hwnd, pParams, 0);
                return 0;
            }
            if (pParams != NULL)
                pParams->pszChosen = (PCSZ)PVOIDFROMMR(
                    WinSendMsg(hwndList, LM_QUERYITEMHANDLE, MPFROMSHORT(sItem), MPVOID));
            EndFontDialog(hwnd, pParams, 1);
            return 0;
        }
        case DID_CANCEL:
            EndFontDialog(hwnd, pParams, 0);
            return 0;
        default:
            return 0;
        }
    case WM_CLOSE:
        EndFontDialog(hwnd, pParams, 0);
        return 0;
    default:
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}
