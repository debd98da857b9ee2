/* The dialog manager: the ids of the standard dialog buttons and the calls that load, run
 * and end dialogs and reach their items. INCL_WINDIALOGS only, not the default set. */
#ifndef PM_WIN_DIALOGS_H
#define PM_WIN_DIALOGS_H

#include "pm/types.h"
#include "pm/win/messages.h"

/* WM_QUERYDLGCODE answers: what kind of control a window is, for the dialog manager. */
#define DLGC_ENTRYFIELD  0x0001
#define DLGC_BUTTON      0x0002
#define DLGC_RADIOBUTTON 0x0004
#define DLGC_STATIC      0x0008
#define DLGC_DEFAULT     0x0010
#define DLGC_PUSHBUTTON  0x0020
#define DLGC_CHECKBOX    0x0040
#define DLGC_SCROLLBAR   0x0080
#define DLGC_MENU        0x0100
#define DLGC_TABONCLICK  0x0200
#define DLGC_MLE         0x0400

PM_BEGIN_DECLS

/* Ids of the standard dialog buttons and the failure result of a dialog. */
#define DID_OK     1
#define DID_CANCEL 2
#define DID_ERROR  0xffff

/* Loads dialog idDlg from hmod, runs it modally and returns what WinDismissDlg was given. */
PMAPI ULONG APIENTRY WinDlgBox(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod,
                               ULONG idDlg, PVOID pCreateParams);
PMAPI HWND APIENTRY WinLoadDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod,
                               ULONG idDlg, PVOID pCreateParams);
PMAPI ULONG APIENTRY WinProcessDlg(HWND hwndDlg);
PMAPI BOOL APIENTRY WinDismissDlg(HWND hwndDlg, ULONG usResult);
PMAPI MRESULT APIENTRY WinDefDlgProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2);
PMAPI MRESULT APIENTRY WinSendDlgItemMsg(HWND hwndDlg, ULONG idItem, ULONG msg, MPARAM mp1,
                                         MPARAM mp2);
PMAPI ULONG APIENTRY WinQueryDlgItemText(HWND hwndDlg, ULONG idItem, LONG lMaxText, PSZ pszText);
PMAPI LONG APIENTRY WinQueryDlgItemTextLength(HWND hwndDlg, ULONG idItem);
PMAPI BOOL APIENTRY WinSetDlgItemText(HWND hwndDlg, ULONG idItem, PCSZ pszText);
PMAPI BOOL APIENTRY WinQueryDlgItemShort(HWND hwndDlg, ULONG idItem, PSHORT pResult, BOOL fSigned);
PMAPI BOOL APIENTRY WinSetDlgItemShort(HWND hwndDlg, ULONG idItem, USHORT usValue, BOOL fSigned);

/* Enables or disables item id of a dialog. */
#define WinEnableControl(hwndDlg, id, fEnable) \
    WinEnableWindow(WinWindowFromID((hwndDlg), (id)), (fEnable))

PM_END_DECLS

#endif
