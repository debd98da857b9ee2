// ApplyListFont: the font of a list box and the item height that goes with it.
#include "list/listfont.h"

#include <string.h>

VOID ApplyListFont(HWND hwndList, PCSZ pszFont)
{
    WinSetPresParam(hwndList, PP_FONTNAMESIZE, (ULONG)strlen(pszFont) + 1, (PVOID)pszFont);
    FONTMETRICS fm;
    memset(&fm, 0, sizeof fm);
    HPS hps = WinGetPS(hwndList);
    if (hps == NULLHANDLE)
        return;
    BOOL fMetrics = GpiQueryFontMetrics(hps, sizeof fm, &fm);
    WinReleasePS(hps);
    if (fMetrics)
        WinSendMsg(hwndList, LM_SETITEMHEIGHT, MPFROMSHORT((USHORT)fm.lMaxBaselineExt), 0);
}
