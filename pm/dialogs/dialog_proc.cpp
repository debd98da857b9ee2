// WinDefDlgProc: the default processing of a dialog. Commands dismiss the dialog with their
// id, WM_CLOSE (the system menu's Close) becomes DID_CANCEL, keys the items pass up navigate,
// help requests go to the help handler, and everything else goes to the frame's own procedure.
#include <atomic>

#include "dialogs/dialog_help.h"
#include "dialogs/dialog_internal.h"

namespace pm {
namespace {
std::atomic<DialogHelpFn> g_help{nullptr};
}  // namespace

void SetDialogHelpHandler(DialogHelpFn fn) {
    g_help.store(fn);
}
DialogHelpFn DialogHelpHandler() {
    return g_help.load();
}

}  // namespace pm

using namespace pm::dialogs;

PM_EXTERN_C PMAPI MRESULT APIENTRY WinDefDlgProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
    DialogState *d = FindDialog(hwndDlg);
    if (!d || !d->frameProc) return WinDefWindowProc(hwndDlg, msg, mp1, mp2);
    switch (msg) {
        case WM_INITDLG:
            return MRFROMSHORT(FALSE);
        case WM_COMMAND:
            WinDismissDlg(hwndDlg, SHORT1FROMMP(mp1));
            return 0;
        case WM_CLOSE:
            WinSendMsg(hwndDlg, WM_COMMAND, MPFROMSHORT(DID_CANCEL),
                       MPFROM2SHORT(CMDSRC_OTHER, FALSE));
            return 0;
        case WM_CHAR:
            if (DialogKey(hwndDlg, mp1, mp2)) return MRFROMSHORT(TRUE);
            return d->frameProc(hwndDlg, msg, mp1, mp2);
        case WM_HELP: {
            HWND focus = ItemHolding(hwndDlg, WinQueryFocus(HWND_DESKTOP));
            pm::DialogHelpFn fn = pm::DialogHelpHandler();
            if (fn && fn(hwndDlg, WinQueryWindowUShort(hwndDlg, QWS_ID), focus)) return 0;
            return d->frameProc(hwndDlg, msg, mp1, mp2);
        }
        case WM_CONTROL:
        case WM_DRAWITEM:
        case WM_MEASUREITEM:
        case WM_VSCROLL:
        case WM_HSCROLL:
            // Notifications of the items are the dialog procedure's; by default nothing.
            return 0;
        case WM_SETFOCUS:
            // The focus given to the dialog itself goes on to its first item.
            if (SHORT1FROMMP(mp2) && WinQueryFocus(HWND_DESKTOP) == hwndDlg) {
                HWND to = d->initialFocus ? d->initialFocus : FirstTabItem(hwndDlg);
                if (to && WinIsWindow(0, to) && WinIsWindowEnabled(to))
                    WinSetFocus(HWND_DESKTOP, to);
            }
            return 0;
        case WM_DESTROY: {
            PFNWP frameProc = d->frameProc;
            if (d->disabledOwner) WinEnableWindow(d->disabledOwner, TRUE);
            MRESULT r = frameProc(hwndDlg, msg, mp1, mp2);
            RemoveDialog(hwndDlg);
            return r;
        }
        default:
            return d->frameProc(hwndDlg, msg, mp1, mp2);
    }
}
