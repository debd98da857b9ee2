/* Message boxes: the MB_ styles and MBID_ results of WinMessageBox. Part of the default set
 * and of INCL_WINDIALOGS (and INCL_WINMESSAGEBOX). */
#ifndef PM_WIN_MESSAGEBOX_H
#define PM_WIN_MESSAGEBOX_H

#include "pm/types.h"
#include "pm/win/messages.h"

PM_BEGIN_DECLS

/* WinMessageBox styles: the buttons, */
#define MB_OK               0x0000
#define MB_OKCANCEL         0x0001
#define MB_RETRYCANCEL      0x0002
#define MB_ABORTRETRYIGNORE 0x0003
#define MB_YESNO            0x0004
#define MB_YESNOCANCEL      0x0005
#define MB_CANCEL           0x0006
#define MB_ENTER            0x0007
#define MB_ENTERCANCEL      0x0008
/* the icon, */
#define MB_NOICON          0x0000
#define MB_CUANOTIFICATION 0x0000
#define MB_ICONQUESTION    0x0010
#define MB_ICONEXCLAMATION 0x0020
#define MB_CUAWARNING      0x0020
#define MB_ICONASTERISK    0x0030
#define MB_ICONHAND        0x0040
#define MB_CUACRITICAL     0x0040
#define MB_QUERY           MB_ICONQUESTION
#define MB_WARNING         MB_CUAWARNING
#define MB_INFORMATION     MB_ICONASTERISK
#define MB_CRITICAL        MB_CUACRITICAL
#define MB_ERROR           MB_CRITICAL
/* the default button and the modality. */
#define MB_DEFBUTTON1  0x0000
#define MB_DEFBUTTON2  0x0100
#define MB_DEFBUTTON3  0x0200
#define MB_APPLMODAL   0x0000
#define MB_SYSTEMMODAL 0x1000
#define MB_HELP        0x2000
#define MB_MOVEABLE    0x4000
#define MB_NONMODAL    0x8000

/* What WinMessageBox returns: the button chosen, or MBID_ERROR. */
#define MBID_OK     1
#define MBID_CANCEL 2
#define MBID_ABORT  3
#define MBID_RETRY  4
#define MBID_IGNORE 5
#define MBID_YES    6
#define MBID_NO     7
#define MBID_HELP   8
#define MBID_ENTER  9
#define MBID_ERROR  0xffff

/* Shows pszText in a modal window owned by hwndOwner and returns the button chosen. */
PMAPI ULONG APIENTRY WinMessageBox(HWND hwndParent, HWND hwndOwner, PCSZ pszText, PCSZ pszCaption,
                                   ULONG idWindow, ULONG flStyle);

PM_END_DECLS

#endif
