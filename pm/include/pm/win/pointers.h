/* Mouse pointers: the system pointers, loading, setting and drawing pointers and the pointer
 * position. INCL_WINPOINTERS. */
#ifndef PM_WIN_POINTERS_H
#define PM_WIN_POINTERS_H

#include "pm/types.h"
#include "pm/win/messages.h"

PM_BEGIN_DECLS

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

PMAPI HPOINTER APIENTRY WinQuerySysPointer(HWND hwndDesktop, LONG iptr, BOOL fCopy);
PMAPI HPOINTER APIENTRY WinLoadPointer(HWND hwndDesktop, HMODULE hmod, ULONG idres);
PMAPI BOOL APIENTRY WinDestroyPointer(HPOINTER hptr);
PMAPI BOOL APIENTRY WinSetPointer(HWND hwndDesktop, HPOINTER hptrNew);
PMAPI HPOINTER APIENTRY WinQueryPointer(HWND hwndDesktop);
PMAPI BOOL APIENTRY WinQueryPointerPos(HWND hwndDesktop, PPOINTL pptl);
PMAPI BOOL APIENTRY WinSetPointerPos(HWND hwndDesktop, LONG x, LONG y);
PMAPI BOOL APIENTRY WinDrawPointer(HPS hps, LONG x, LONG y, HPOINTER hptr, ULONG fs);

PM_END_DECLS

#endif
