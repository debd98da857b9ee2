// Running dialogs: WinProcessDlg's modal loop (the owner's frame disabled, every message of
// the thread dispatched, sends from other processes handled inside WinGetMsg, the default
// emphasis following the focus), WinDismissDlg and WinDlgBox.
#include "dialogs/dialog_internal.h"

namespace pm::dialogs {
namespace {

// The frame a window belongs to: its ancestor that is a child of the desktop.
HWND TopLevelOf(HWND hwnd) {
    HWND desktop = WinQueryDesktopWindow(0, 0);
    while (hwnd) {
        HWND parent = WinQueryWindow(hwnd, QW_PARENT);
        if (!parent || parent == desktop) return hwnd;
        hwnd = parent;
    }
    return 0;
}

}  // namespace
}  // namespace pm::dialogs

using namespace pm::dialogs;

PM_EXTERN_C PMAPI ULONG APIENTRY WinProcessDlg(HWND hwndDlg) {
    DialogState *d = FindDialog(hwndDlg);
    if (!d || d->modal) return DID_ERROR;
    d->modal = true;
    d->dismissed = false;
    HWND owner = TopLevelOf(WinQueryWindow(hwndDlg, QW_OWNER));
    if (owner && owner != hwndDlg && WinIsWindowEnabled(owner)) {
        WinEnableWindow(owner, FALSE);
        d->disabledOwner = owner;
    }
    if (!WinIsWindowVisible(hwndDlg)) WinShowWindow(hwndDlg, TRUE);
    WinSetActiveWindow(HWND_DESKTOP, hwndDlg);
    // The first focus, unless WM_INITDLG answered TRUE and the focus is in the dialog.
    if (!d->focusDecided || !ItemHolding(hwndDlg, WinQueryFocus(HWND_DESKTOP))) {
        HWND to = d->initialFocus && WinIsWindow(0, d->initialFocus) ? d->initialFocus : 0;
        if (!to) to = FirstTabItem(hwndDlg);
        WinSetFocus(HWND_DESKTOP, to ? to : hwndDlg);
    }
    if (!d->templateDefault)
        for (HWND h : DialogItems(hwndDlg))
            if ((DialogCodeOf(h) & (DLGC_PUSHBUTTON | DLGC_DEFAULT)) ==
                (DLGC_PUSHBUTTON | DLGC_DEFAULT)) {
                d->templateDefault = h;
                break;
            }
    FollowFocus(hwndDlg, *d);
    HAB hab = WinQueryAnchorBlock(hwndDlg);
    QMSG qmsg;
    ULONG result = DID_ERROR;
    for (;;) {
        d = FindDialog(hwndDlg);
        if (!d || !d->frameProc) break;  // destroyed while running
        if (d->dismissed) {
            result = d->result;
            d->modal = false;
            break;
        }
        if (!WinGetMsg(hab, &qmsg, 0, 0, 0)) {
            // WM_QUIT ends the dialog and stays for the program's own loop.
            WinPostQueueMsg(HMQ_CURRENT, WM_QUIT, qmsg.mp1, qmsg.mp2);
            WinDismissDlg(hwndDlg, DID_ERROR);
            if ((d = FindDialog(hwndDlg)) != nullptr) d->modal = false;
            break;
        }
        WinDispatchMsg(hab, &qmsg);
        if ((d = FindDialog(hwndDlg)) != nullptr) FollowFocus(hwndDlg, *d);
    }
    return result;
}

PM_EXTERN_C PMAPI BOOL APIENTRY WinDismissDlg(HWND hwndDlg, ULONG usResult) {
    DialogState *d = FindDialog(hwndDlg);
    if (!d) return FALSE;
    d->dismissed = true;
    d->result = usResult;
    HWND owner = d->disabledOwner;
    d->disabledOwner = 0;
    if (owner) WinEnableWindow(owner, TRUE);
    WinShowWindow(hwndDlg, FALSE);
    if (owner) WinSetActiveWindow(HWND_DESKTOP, owner);
    return TRUE;
}

PM_EXTERN_C PMAPI ULONG APIENTRY WinDlgBox(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc,
                                           HMODULE hmod, ULONG idDlg, PVOID pCreateParams) {
    HWND dlg = WinLoadDlg(hwndParent, hwndOwner, pfnDlgProc, hmod, idDlg, pCreateParams);
    if (!dlg) return DID_ERROR;
    ULONG result = WinProcessDlg(dlg);
    WinDestroyWindow(dlg);
    return result;
}
