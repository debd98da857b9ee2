/* Timers: WinStartTimer and WinStopTimer (a due timer posts WM_TIMER) and the clock that
 * stamps messages, WinGetCurrentTime. INCL_WINTIMER. */
#ifndef PM_WIN_TIMERS_H
#define PM_WIN_TIMERS_H

#include "pm/types.h"
#include "pm/win/messages.h"

PM_BEGIN_DECLS

PMAPI ULONG APIENTRY WinStartTimer(HAB hab, HWND hwnd, ULONG idTimer, ULONG dtTimeout);
PMAPI BOOL APIENTRY WinStopTimer(HAB hab, HWND hwnd, ULONG idTimer);
/* The time in milliseconds on the clock that stamps QMSG time. */
PMAPI ULONG APIENTRY WinGetCurrentTime(HAB hab);

PM_END_DECLS

/* Timer ids the system's own windows use (a program's ids stay below TID_USERMAX). */
#define TID_CURSOR      0xFFFF
#define TID_SCROLL      0xFFFE
#define TID_FLASHWINDOW 0xFFFD
#define TID_USERMAX     0x7FFF

#endif
