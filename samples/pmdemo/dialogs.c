/* pmdemo's settings dialog: the label drawn under the shape (an entry field), the shape (a
 * list box), whether the cross hair and the click marks show (check boxes); OK takes them,
 * Cancel and Esc leave them, Reset puts the defaults into the items. */
#include <string.h>

#define INCL_WINDIALOGS
#include "pmdemo.h"

static const PCSZ apszShapeItems[] = {"Box", "Rounded box", "Star"};

/* The settings the dialog edits; one dialog runs at a time. */
static PDEMOSETTINGS pEdit;

static VOID FillItems(HWND hwnd, PDEMOSETTINGS ps)
{
    WinSetDlgItemText(hwnd, IDE_LABEL, ps->szLabel);
    WinSendDlgItemMsg(hwnd, IDL_SHAPE, LM_SELECTITEM, MPFROMSHORT(ps->ulShape), MPFROMSHORT(TRUE));
    WinSendDlgItemMsg(hwnd, IDC_CROSSHAIR, BM_SETCHECK, MPFROMSHORT(ps->fCrossHair), 0);
    WinSendDlgItemMsg(hwnd, IDC_MARKS, BM_SETCHECK, MPFROMSHORT(ps->fShowMarks), 0);
}

static MRESULT EXPENTRY SettingsDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    DEMOSETTINGS ds;
    SHORT sItem;
    ULONG i;

    switch (msg) {
    case WM_INITDLG:
        pEdit = (PDEMOSETTINGS)PVOIDFROMMP(mp2);
        WinSendDlgItemMsg(hwnd, IDE_LABEL, EM_SETTEXTLIMIT, MPFROMSHORT(sizeof ds.szLabel - 1), 0);
        for (i = 0; i < sizeof apszShapeItems / sizeof apszShapeItems[0]; i++)
            WinSendDlgItemMsg(hwnd, IDL_SHAPE, LM_INSERTITEM, MPFROMSHORT(LIT_END),
                              MPFROMP(apszShapeItems[i]));
        FillItems(hwnd, pEdit);
        return MRFROMLONG(FALSE);

    case WM_COMMAND:
        switch (SHORT1FROMMP(mp1)) {
        case DID_OK:
            WinQueryDlgItemText(hwnd, IDE_LABEL, sizeof pEdit->szLabel, pEdit->szLabel);
            sItem = (SHORT)SHORT1FROMMR(
                WinSendDlgItemMsg(hwnd, IDL_SHAPE, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), 0));
            if (sItem >= 0)
                pEdit->ulShape = (ULONG)sItem;
            pEdit->fCrossHair =
                SHORT1FROMMR(WinSendDlgItemMsg(hwnd, IDC_CROSSHAIR, BM_QUERYCHECK, 0, 0)) != 0;
            pEdit->fShowMarks =
                SHORT1FROMMR(WinSendDlgItemMsg(hwnd, IDC_MARKS, BM_QUERYCHECK, 0, 0)) != 0;
            WinDismissDlg(hwnd, DID_OK);
            return 0;
        case IDB_RESET:
            memset(&ds, 0, sizeof ds);
            ds.fCrossHair = TRUE;
            ds.fShowMarks = TRUE;
            FillItems(hwnd, &ds);
            return 0;
        }
        break;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

/* Runs the settings dialog owned by hwndOwner; TRUE when OK changed *ps. */
BOOL EditSettings(HWND hwndOwner, PDEMOSETTINGS ps)
{
    DEMOSETTINGS ds = *ps;

    if (WinDlgBox(HWND_DESKTOP, hwndOwner, SettingsDlgProc, NULLHANDLE, IDD_SETTINGS, &ds) !=
        DID_OK)
        return FALSE;
    *ps = ds;
    return TRUE;
}
