/* Focus and mouse capture. Part of the default set and of INCL_WININPUT; the keyboard's
 * definitions come with INCL_WININPUT alone (pm/win/keyboard.h). */
#ifndef PM_WIN_INPUT_H
#define PM_WIN_INPUT_H

#include "pm/types.h"
#include "pm/win/messages.h"

PM_BEGIN_DECLS

/* WinFocusChange flags, carried by WM_FOCUSCHANGE: the messages its default processing
 * leaves out. */
#define FC_NOSETFOCUS            0x0001
#define FC_NOBRINGTOTOP          FC_NOSETFOCUS
#define FC_NOLOSEFOCUS           0x0002
#define FC_NOBRINGTOPFIRSTWINDOW FC_NOLOSEFOCUS
#define FC_NOSETACTIVE           0x0004
#define FC_NOLOSEACTIVE          0x0008
#define FC_NOSETSELECTION        0x0010
#define FC_NOLOSESELECTION       0x0020

/* WM_QUERYFOCUSCHAIN requests. */
#define QFC_NEXTINCHAIN  0x0001
#define QFC_ACTIVE       0x0002
#define QFC_FRAME        0x0003
#define QFC_SELECTACTIVE 0x0004
#define QFC_PARTOFCHAIN  0x0005

/* WM_HITTEST answers: where a mouse message goes (SHORT1 of its mp2 carries the answer). */
#define HT_NORMAL      0
#define HT_TRANSPARENT (-1)
#define HT_DISCARD     (-2)
#define HT_ERROR       (-3)

PMAPI BOOL APIENTRY WinSetFocus(HWND hwndDesktop, HWND hwndSetFocus);
PMAPI BOOL APIENTRY WinFocusChange(HWND hwndDesktop, HWND hwndSetFocus, ULONG flFocusChange);
PMAPI HWND APIENTRY WinQueryFocus(HWND hwndDesktop);
PMAPI BOOL APIENTRY WinSetCapture(HWND hwndDesktop, HWND hwnd);
PMAPI HWND APIENTRY WinQueryCapture(HWND hwndDesktop);

PM_END_DECLS

#endif
