/* Focus and mouse capture. Part of the default set and of INCL_WININPUT; the keyboard's
 * definitions come with INCL_WININPUT alone (pm/win/keyboard.h). */
#ifndef PM_WIN_INPUT_H
#define PM_WIN_INPUT_H

#include "pm/types.h"
#include "pm/win/messages.h"

PM_BEGIN_DECLS

PMAPI BOOL APIENTRY WinSetFocus(HWND hwndDesktop, HWND hwndSetFocus);
PMAPI HWND APIENTRY WinQueryFocus(HWND hwndDesktop);
PMAPI BOOL APIENTRY WinSetCapture(HWND hwndDesktop, HWND hwnd);
PMAPI HWND APIENTRY WinQueryCapture(HWND hwndDesktop);

PM_END_DECLS

#endif
