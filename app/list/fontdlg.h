// The font dialog (template 8000 of the resource module): the fixed-pitch fonts sorted as
// text, the current font preselected; its end is posted to the owner with the request.
#ifndef TRAVEX_LIST_FONTDLG_H
#define TRAVEX_LIST_FONTDLG_H

#define INCL_WIN
#include <os2.h>

#include "shell/requests.h"

// The dialog procedure; WM_INITDLG's mp2 is the FontDialogParams, which must outlive the
// dialog because its address is posted to hwndOwner with ulNotifyMsg when it ends.
MRESULT EXPENTRY FontDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

#endif
