// The About dialog (template 5000): the program's icon, icon 1 of the resource module, shown
// by a static control that becomes an icon control when the dialog starts.
#include "dialogs/dialogs.h"
#include "dialog_ids.h"
#include "shell/shell.h"

#define STATIC_KIND_BITS 0x0003  // SS_ICON, over the SS_TEXT of the template

MRESULT EXPENTRY AboutDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_INITDLG: {
        HWND hwndIcon = WinWindowFromID(hwnd, IDT_ABOUTICON);
        ULONG flStyle = WinQueryWindowULong(hwndIcon, QWL_STYLE);
        WinSetWindowULong(hwndIcon, QWL_STYLE, flStyle | STATIC_KIND_BITS);
        HPOINTER hptr = WinLoadPointer(HWND_DESKTOP, shellState.hmodRes, 1);
        WinSendMsg(hwndIcon, SM_SETHANDLE, MPFROMLONG(hptr), 0);
        CenterDialog(hwnd);
        return 0;
    }
    case WM_COMMAND:
        if (SHORT1FROMMP(mp1) == DID_OK) {
            WinDismissDlg(hwnd, 1);
            return 0;
        }
        return WinDefDlgProc(hwnd, msg, mp1, mp2);
    case WM_CLOSE:
        WinDismissDlg(hwnd, 0);
        return 0;
    default:
        return DialogDefault(hwnd, msg, mp1, mp2);
    }
}
