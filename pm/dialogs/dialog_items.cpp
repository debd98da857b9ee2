// The dialog's items: walking them for keyboard navigation, and the item calls
// (WinQueryDlgItemText, WinSetDlgItemShort, WinSendDlgItemMsg, ...), each the window call
// on WinWindowFromID of the dialog.
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "dialogs/dialog_internal.h"

namespace pm::dialogs {
namespace {

// The frame controls (FID_SYSMENU, FID_TITLEBAR, ...) are no items.
bool IsFrameControl(HWND hwnd) {
    USHORT id = WinQueryWindowUShort(hwnd, QWS_ID);
    return id >= 0x8000 && id <= 0x800F;
}

}  // namespace

std::vector<HWND> DialogItems(HWND dlg) {
    std::vector<HWND> out;
    HENUM e = WinBeginEnumWindows(dlg);
    for (HWND h; (h = WinGetNextWindow(e)) != 0;)
        if (!IsFrameControl(h)) out.push_back(h);
    WinEndEnumWindows(e);
    return out;
}

HWND ItemHolding(HWND dlg, HWND hwnd) {
    while (hwnd) {
        HWND parent = WinQueryWindow(hwnd, QW_PARENT);
        if (parent == dlg) return IsFrameControl(hwnd) ? 0 : hwnd;
        hwnd = parent;
    }
    return 0;
}

HWND FirstTabItem(HWND dlg) {
    for (HWND h : DialogItems(dlg)) {
        ULONG style = WinQueryWindowULong(h, QWL_STYLE);
        if ((style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED)) return h;
    }
    return 0;
}

ULONG DialogCodeOf(HWND item) {
    return SHORT1FROMMR(WinSendMsg(item, WM_QUERYDLGCODE, 0, 0));
}

}  // namespace pm::dialogs

PM_EXTERN_C PMAPI MRESULT APIENTRY WinSendDlgItemMsg(HWND hwndDlg, ULONG idItem, ULONG msg,
                                                     MPARAM mp1, MPARAM mp2) {
    HWND item = WinWindowFromID(hwndDlg, idItem);
    return item ? WinSendMsg(item, msg, mp1, mp2) : 0;
}

PM_EXTERN_C PMAPI ULONG APIENTRY WinQueryDlgItemText(HWND hwndDlg, ULONG idItem, LONG lMaxText,
                                                     PSZ pszText) {
    HWND item = WinWindowFromID(hwndDlg, idItem);
    if (!item) {
        if (pszText && lMaxText > 0) pszText[0] = '\0';
        return 0;
    }
    return static_cast<ULONG>(WinQueryWindowText(item, lMaxText, pszText));
}

PM_EXTERN_C PMAPI LONG APIENTRY WinQueryDlgItemTextLength(HWND hwndDlg, ULONG idItem) {
    HWND item = WinWindowFromID(hwndDlg, idItem);
    return item ? WinQueryWindowTextLength(item) : 0;
}

PM_EXTERN_C PMAPI BOOL APIENTRY WinSetDlgItemText(HWND hwndDlg, ULONG idItem, PCSZ pszText) {
    HWND item = WinWindowFromID(hwndDlg, idItem);
    return item ? WinSetWindowText(item, pszText) : FALSE;
}

// The item's text as a number: blanks around it allowed, a sign only when signed, and the
// value within SHORT (signed) or USHORT range.
PM_EXTERN_C PMAPI BOOL APIENTRY WinQueryDlgItemShort(HWND hwndDlg, ULONG idItem, PSHORT pResult,
                                                     BOOL fSigned) {
    char text[64];
    HWND item = WinWindowFromID(hwndDlg, idItem);
    if (!item || !pResult) return FALSE;
    WinQueryWindowText(item, sizeof text, text);
    const char *p = text;
    while (*p == ' ') ++p;
    if (!fSigned && (*p == '-' || *p == '+')) return FALSE;
    if (*p == '\0') return FALSE;
    char *end = nullptr;
    errno = 0;
    long v = std::strtol(p, &end, 10);
    if (errno || end == p) return FALSE;
    while (*end == ' ') ++end;
    if (*end != '\0') return FALSE;
    if (fSigned ? (v < -32768 || v > 32767) : (v < 0 || v > 65535)) return FALSE;
    *pResult = static_cast<SHORT>(v);
    return TRUE;
}

PM_EXTERN_C PMAPI BOOL APIENTRY WinSetDlgItemShort(HWND hwndDlg, ULONG idItem, USHORT usValue,
                                                   BOOL fSigned) {
    char text[16];
    if (fSigned)
        std::snprintf(text, sizeof text, "%d", static_cast<int>(static_cast<SHORT>(usValue)));
    else
        std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(usValue));
    return WinSetDlgItemText(hwndDlg, idItem, text);
}
