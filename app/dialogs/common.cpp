// What every dialog of the program shares: centring on the screen, the default handling of
// the messages a dialog procedure does not handle itself, and the walk over a selection
// that lines are deleted from.
#include "dialogs/dialogs.h"
#include "shell/help.h"

SHORT CenterCoordinate(LONG lOuter, LONG lInner)
{
    // Signed division truncates toward zero; the position is a 16-bit coordinate.
    return (SHORT)((lOuter - lInner) / 2);
}

BOOL CenterDialog(HWND hwndDlg)
{
    RECTL rclDesktop, rclDialog;
    if (!WinQueryWindowRect(HWND_DESKTOP, &rclDesktop))
        return FALSE;
    if (!WinMapWindowPoints(HWND_DESKTOP, HWND_DESKTOP, (PPOINTL)&rclDesktop, 2))
        return FALSE;
    if (!WinQueryWindowRect(hwndDlg, &rclDialog))
        return FALSE;
    if (!WinMapWindowPoints(hwndDlg, HWND_DESKTOP, (PPOINTL)&rclDialog, 2))
        return FALSE;
    SHORT x =
        CenterCoordinate(rclDesktop.xRight - rclDesktop.xLeft, rclDialog.xRight - rclDialog.xLeft);
    SHORT y =
        CenterCoordinate(rclDesktop.yTop - rclDesktop.yBottom, rclDialog.yTop - rclDialog.yBottom);
    return WinSetWindowPos(hwndDlg, HWND_TOP, x, y, 0, 0, SWP_MOVE | SWP_ZORDER);
}

MRESULT DialogDefault(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    MRESULT mr = 0;
    if (HelpMessageFilter(hwnd, msg, mp1, mp2, &mr))
        return mr;
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

LONG SelectionAfterDelete(LONG lIndex)
{
    return lIndex == 0 ? LIT_FIRST : lIndex - 1;
}

static_assert(FILTER_LINE_SIZE >= MESSAGE_ITEM_SIZE && FILTER_LINE_SIZE >= GROUP_ITEM_SIZE,
              "a filter line holds the text of either list");

VOID RunOnSelectedLines(HWND hwndList, LineCommandFn pfnLine, const FilterCommand *pCommand)
{
    ULONG ulHandled = 0;
    WinLockWindowUpdate(HWND_DESKTOP, hwndList);
    LONG lIndex = LIT_FIRST;
    for (;;) {
        lIndex =
            (SHORT)SHORT1FROMMR(WinSendMsg(hwndList, LM_QUERYSELECTION, MPFROMSHORT(lIndex), 0));
        if (lIndex < 0)
            break;
        PVOID pItem = PVOIDFROMMR(WinSendMsg(hwndList, LM_QUERYITEMHANDLE, MPFROMSHORT(lIndex), 0));
        ++ulHandled;
        if (pItem == NULL)
            continue;
        CHAR szLine[FILTER_LINE_SIZE];
        switch (pfnLine(pCommand, pItem, szLine)) {
        case LINE_REBUILD:
            WinSendMsg(hwndList, LM_SETITEMTEXT, MPFROMSHORT(lIndex), MPFROMP(szLine));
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
