// Centring a dialog on the desktop: the dialog's rectangle in desktop coordinates against
// the desktop's, the offsets cut to 16 bits as the window position takes them.
#include "dialogs/center.h"

BOOL CenterDialog(HWND hwndDlg)
{
    RECTL rclDesktop, rclDialog;
    if (!WinQueryWindowRect(HWND_DESKTOP, &rclDesktop) ||
        !WinMapWindowPoints(HWND_DESKTOP, HWND_DESKTOP, (PPOINTL)&rclDesktop, 2))
        return FALSE;
    if (!WinQueryWindowRect(hwndDlg, &rclDialog) ||
        !WinMapWindowPoints(hwndDlg, HWND_DESKTOP, (PPOINTL)&rclDialog, 2))
        return FALSE;
    LONG cxDesktop = rclDesktop.xRight - rclDesktop.xLeft;
    LONG cyDesktop = rclDesktop.yTop - rclDesktop.yBottom;
    LONG cxDialog = rclDialog.xRight - rclDialog.xLeft;
    LONG cyDialog = rclDialog.yTop - rclDialog.yBottom;
    SHORT x = (SHORT)((cxDesktop - cxDialog) / 2);
    SHORT y = (SHORT)((cyDesktop - cyDialog) / 2);
    return WinSetWindowPos(hwndDlg, HWND_TOP, x, y, 0, 0, SWP_MOVE | SWP_ZORDER);
}
