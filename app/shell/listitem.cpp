// InsertListItem: a list box item with its handle, the way every list of the program's
// dialogs is filled.
#include "shell/shell.h"

SHORT InsertListItem(HWND hwndList, SHORT sWhere, PCSZ pszText, MPARAM mpHandle)
{
    SHORT sIndex = (SHORT)WinInsertLboxItem(hwndList, sWhere, pszText);
    if (sIndex >= 0)
        WinSendMsg(hwndList, LM_SETITEMHANDLE, MPFROMSHORT(sIndex), mpHandle);
    return sIndex;
}
