/* Input devices: the key flags and virtual keys of WM_CHAR, key state, the mouse pointer
 * (system pointers, loading, setting, drawing, position) and the alarm. Included by <os2.h>. */
#ifndef PM_INPUT_H
#define PM_INPUT_H

#include "pm/types.h"

PM_BEGIN_DECLS

/* WM_CHAR: mp1 = flags (low word), repeat count (byte 3), scan code (byte 4);
 * mp2 = character (low word), virtual key (high word). */
#define KC_NONE        0x0000
#define KC_CHAR        0x0001
#define KC_VIRTUALKEY  0x0002
#define KC_SCANCODE    0x0004
#define KC_SHIFT       0x0008
#define KC_CTRL        0x0010
#define KC_ALT         0x0020
#define KC_KEYUP       0x0040
#define KC_PREVDOWN    0x0080
#define KC_LONEKEY     0x0100
#define KC_DEADKEY     0x0200
#define KC_COMPOSITE   0x0400
#define KC_INVALIDCOMP 0x0800
#define KC_TOGGLE      0x1000
#define KC_INVALIDCHAR 0x2000

/* Virtual keys. */
#define VK_BUTTON1   0x01
#define VK_BUTTON2   0x02
#define VK_BUTTON3   0x03
#define VK_BREAK     0x04
#define VK_BACKSPACE 0x05
#define VK_TAB       0x06
#define VK_BACKTAB   0x07
#define VK_NEWLINE   0x08
#define VK_SHIFT     0x09
#define VK_CTRL      0x0A
#define VK_ALT       0x0B
#define VK_ALTGRAF   0x0C
#define VK_PAUSE     0x0D
#define VK_CAPSLOCK  0x0E
#define VK_ESC       0x0F
#define VK_SPACE     0x10
#define VK_PAGEUP    0x11
#define VK_PAGEDOWN  0x12
#define VK_END       0x13
#define VK_HOME      0x14
#define VK_LEFT      0x15
#define VK_UP        0x16
#define VK_RIGHT     0x17
#define VK_DOWN      0x18
#define VK_PRINTSCRN 0x19
#define VK_INSERT    0x1A
#define VK_DELETE    0x1B
#define VK_SCRLLOCK  0x1C
#define VK_NUMLOCK   0x1D
#define VK_ENTER     0x1E
#define VK_SYSRQ     0x1F
#define VK_F1        0x20
#define VK_F2        0x21
#define VK_F3        0x22
#define VK_F4        0x23
#define VK_F5        0x24
#define VK_F6        0x25
#define VK_F7        0x26
#define VK_F8        0x27
#define VK_F9        0x28
#define VK_F10       0x29
#define VK_F11       0x2A
#define VK_F12       0x2B
#define VK_MENU      VK_F10

/* System pointers (WinQuerySysPointer). */
#define SPTR_ARROW           1L
#define SPTR_TEXT            2L
#define SPTR_WAIT            3L
#define SPTR_SIZE            4L
#define SPTR_MOVE            5L
#define SPTR_SIZENWSE        6L
#define SPTR_SIZENESW        7L
#define SPTR_SIZEWE          8L
#define SPTR_SIZENS          9L
#define SPTR_APPICON         10L
#define SPTR_ICONINFORMATION 11L
#define SPTR_ICONQUESTION    12L
#define SPTR_ICONERROR       13L
#define SPTR_ICONWARNING     14L
#define SPTR_CPTR            14L
#define SPTR_ILLEGAL         18L
#define SPTR_FILE            19L
#define SPTR_FOLDER          20L
#define SPTR_MULTFILE        21L
#define SPTR_PROGRAM         22L
#define SPTR_HANDICON        SPTR_ICONERROR
#define SPTR_QUESICON        SPTR_ICONQUESTION
#define SPTR_BANGICON        SPTR_ICONWARNING
#define SPTR_NOTEICON        SPTR_ICONINFORMATION

/* WinDrawPointer. */
#define DP_NORMAL    0x0000UL
#define DP_HALFTONED 0x0001UL
#define DP_INVERTED  0x0002UL

/* WinAlarm. */
#define WA_WARNING    0UL
#define WA_NOTE       1UL
#define WA_ERROR      2UL
#define WA_CWINALARMS 3UL

PMAPI HPOINTER APIENTRY WinQuerySysPointer(HWND hwndDesktop, LONG iptr, BOOL fCopy);
PMAPI HPOINTER APIENTRY WinLoadPointer(HWND hwndDesktop, HMODULE hmod, ULONG idres);
PMAPI BOOL APIENTRY WinDestroyPointer(HPOINTER hptr);
PMAPI BOOL APIENTRY WinSetPointer(HWND hwndDesktop, HPOINTER hptrNew);
PMAPI HPOINTER APIENTRY WinQueryPointer(HWND hwndDesktop);
PMAPI BOOL APIENTRY WinQueryPointerPos(HWND hwndDesktop, PPOINTL pptl);
PMAPI BOOL APIENTRY WinSetPointerPos(HWND hwndDesktop, LONG x, LONG y);
PMAPI BOOL APIENTRY WinDrawPointer(HPS hps, LONG x, LONG y, HPOINTER hptr, ULONG fs);
PMAPI LONG APIENTRY WinGetKeyState(HWND hwndDesktop, LONG vkey);
PMAPI BOOL APIENTRY WinAlarm(HWND hwndDesktop, ULONG rgfType);

PM_END_DECLS

#endif
