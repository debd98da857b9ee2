// Target selection and the status title: pointing at a window with the mouse, the window
// list's result, all queues, matching by window or queue, stopping, and the frame's title
// that tells what is monitored.
#ifndef TRAVEX_SHELL_TARGET_H
#define TRAVEX_SHELL_TARGET_H

#define INCL_WIN
#define INCL_DOS
#include <os2.h>

#include "shell/shell.h"

#define CLASS_NAME_SIZE 256  // WinQueryClassName's buffer while pointing

// Sets the frame's title for a title state (the arguments as the state's string takes them;
// the base title for TS_NONE and unknown states) and writes it to the log while logging.
VOID SetTitleState(HWND hwndFrame, TitleState state, ...);
// The WC_ name of a predefined class named "#n", otherwise pszName itself.
PCSZ ClassNameFromAtom(PCSZ pszName);

// Commands 1101, 1102, 1104, 1201 and 1202.
VOID StartPointing(HWND hwndClient);
VOID StopMonitoring(HWND hwndClient);
VOID MonitorAllQueues(HWND hwndClient);
VOID MatchByWindow(VOID);
VOID MatchByQueue(VOID);
// UM_TARGETDONE with the window list's request record.
VOID TargetChosen(PVOID pRequest);
// The mouse messages while pointing; FALSE when pointing is off (the caller passes them on).
BOOL PointingMouseMessage(HWND hwndClient, ULONG msg, MPARAM mp1);

#endif
