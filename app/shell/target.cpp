// Target selection and the status title. A target is a window and the queue that owned it
// when it was chosen; the hook library keeps both, and its window/queue flag decides which
// is matched. Every change ends with a new title state, shown in the frame's title and, while
// logging, written to the log.
#include "shell/target.h"

#include <stdarg.h>
#include <stdio.h>

#include "list/list.h"
#include "list/liststate.h"
#include "shell/help.h"
#include "shell/hookimport.h"
#include "shell/mainwnd.h"
#include "shell/requests.h"
#include "shell/strings.h"

PFNTVXQUERYTARGETISWINDOW pfnTvxQueryTargetIsWindow;

BOOL ShellQueryTargetIsWindow(VOID)
{
    // Without the library nothing is monitored by window, as for a refused handle.
    if (pfnTvxQueryTargetIsWindow == NULL)
        return FALSE;
    return pfnTvxQueryTargetIsWindow(shellState.usHandle);
}

// The string that a title state's text is formatted from; 0 for the base title.
static ULONG TitleStringOf(ULONG state)
{
    switch (state) {
    case TS_POINTINFO:
        return IDS_POINTINFO;
    case TS_WINDOW:
        return IDS_WINDOW;
    case TS_OBJECTWINDOW:
        return IDS_OBJECTWINDOW;
    case TS_QUEUE:
        return IDS_QUEUE;
    case TS_ALLQUEUES:
        return IDS_ALLQUEUES;
    default:
        return 0;
    }
}

VOID SetTitleState(HWND hwndFrame, ULONG state, ...)
{
    CHAR szTitle[TITLE_TEXT_SIZE];
    ULONG idString = TitleStringOf(state);
    if (idString == 0) {
        snprintf(szTitle, sizeof(szTitle), "%s", ShellBaseTitle());
    } else {
        va_list args;
        va_start(args, state);
        if (vsnprintf(szTitle, sizeof(szTitle), ShellString(idString), args) < 0)
            szTitle[0] = '\0';
        va_end(args);
    }
    WinSetWindowText(hwndFrame, szTitle);
    LogWriteLine(szTitle);
}

// The window under the pointer position of a mouse message (client coordinates, signed)
// and its queue.
static HWND WindowUnderPointer(HWND hwndClient, MPARAM mp1, HMQ *phmq)
{
    POINTL ptl;
    ptl.x = (SHORT)SHORT1FROMMP(mp1);
    ptl.y = (SHORT)SHORT2FROMMP(mp1);
    WinMapWindowPoints(hwndClient, HWND_DESKTOP, &ptl, 1);
    HWND hwnd = WinWindowFromPoint(HWND_DESKTOP, &ptl, TRUE);
    *phmq = (HMQ)WinQueryWindowULong(hwnd, QWL_HMQ);
    return hwnd;
}

// Ends pointing mode: the old pointer back and the capture released.
static VOID EndPointing(VOID)
{
    shellState.fPointing = FALSE;
    WinSetPointer(HWND_DESKTOP, shellState.hptrSaved);
    WinSetCapture(HWND_DESKTOP, 0);
}

VOID StartPointing(HWND hwndClient)
{
    HkUnSetTarget(shellState.usHandle);
    shellState.titleState = TS_NONE;
    SetTitleState(shellState.hwndFrame, TS_NONE);
    shellState.fPointing = TRUE;
    WinSetCapture(HWND_DESKTOP, hwndClient);
    shellState.hptrSaved = WinQueryPointer(HWND_DESKTOP);
    WinSetPointer(HWND_DESKTOP, shellState.hptrPick);
    // The monitor goes behind every other window so that the targets show.
    WinSetWindowPos(shellState.hwndFrame, HWND_BOTTOM, 0, 0, 0, 0, SWP_ZORDER);
}

BOOL PointingMouseMessage(HWND hwndClient, ULONG msg, MPARAM mp1)
{
    if (!shellState.fPointing)
        return FALSE;
    HMQ hmq = 0;
    switch (msg) {
    case WM_MOUSEMOVE:
        WindowUnderPointer(hwndClient, mp1, &hmq);
        shellState.hptrShown =
            hmq == shellState.hmqOwn ? shellState.hptrIllegal : shellState.hptrPick;
        WinSetPointer(HWND_DESKTOP, shellState.hptrShown);
        return TRUE;
    case WM_BUTTON1DOWN: {
        if (shellState.hptrShown == shellState.hptrIllegal) {
            WinAlarm(HWND_DESKTOP, WA_ERROR);
            return TRUE;
        }
        EndPointing();
        HWND hwnd = WindowUnderPointer(hwndClient, mp1, &hmq);
        HkSetTarget(shellState.usHandle, hwnd, hmq);
        shellState.fObjectWindow = FALSE;
        if (ShellQueryTargetIsWindow()) {
            shellState.titleState = TS_WINDOW;
            SetTitleState(shellState.hwndFrame, TS_WINDOW, (unsigned long)hwnd);
        } else {
            shellState.titleState = TS_QUEUE;
            SetTitleState(shellState.hwndFrame, TS_QUEUE, (unsigned long)hmq);
        }
        return TRUE;
    }
    case WM_BUTTON2DOWN: {
        HWND hwnd = WindowUnderPointer(hwndClient, mp1, &hmq);
        CHAR szClass[CLASS_NAME_SIZE];
        szClass[0] = '\0';
        WinQueryClassName(hwnd, sizeof(szClass), szClass);
        shellState.titleState = TS_POINTINFO;
        SetTitleState(shellState.hwndFrame, TS_POINTINFO, ClassNameFromAtom(szClass),
                      (unsigned long)hwnd, (unsigned long)hmq);
        return TRUE;
    }
    case WM_BUTTON2DBLCLK:
        EndPointing();
        shellState.titleState = TS_NONE;
        SetTitleState(shellState.hwndFrame, TS_NONE);
        return TRUE;
    default:
        return FALSE;
    }
}

VOID TargetChosen(PVOID pvRequest)
{
    const WindowListRequest *pRequest = (const WindowListRequest *)pvRequest;
    if (pRequest == NULL || pRequest->ulResult == 0)
        return;
    HkUnSetTarget(shellState.usHandle);
    HkSetTarget(shellState.usHandle, pRequest->hwndTarget, pRequest->hmqTarget);
    shellState.fObjectWindow = pRequest->fObjectWindow;
    if (shellState.fObjectWindow)
        shellState.titleState = pRequest->fTargetIsWindow ? TS_OBJECTWINDOW : TS_QUEUE;
    else
        shellState.titleState = pRequest->fTargetIsWindow ? TS_WINDOW : TS_QUEUE;
    HkSetTargetIsWindow(shellState.usHandle, pRequest->fTargetIsWindow);
    SetTitleState(
        shellState.hwndFrame, shellState.titleState,
        (unsigned long)(pRequest->fTargetIsWindow ? pRequest->hwndTarget : pRequest->hmqTarget));
}

VOID MonitorAllQueues(HWND hwndClient)
{
    ULONG ulAnswer = ShowMessageBox(hwndClient, ShellBaseTitle(), ShellString(IDS_ALLQUESTION),
                                    IDS_ALLQUESTION, MB_YESNO | MB_ICONQUESTION | MB_MOVEABLE);
    if (ulAnswer != MBID_YES)
        return;
    HkSetTargetIsWindow(shellState.usHandle, FALSE);
    shellState.fObjectWindow = FALSE;
    HkUnSetTarget(shellState.usHandle);
    HkSetTarget(shellState.usHandle, 0, 0);
    shellState.titleState = TS_ALLQUEUES;
    SetTitleState(shellState.hwndFrame, TS_ALLQUEUES);
}

VOID StopMonitoring(HWND hwndClient)
{
    HkUnSetTarget(shellState.usHandle);
    shellState.fObjectWindow = FALSE;
    shellState.titleState = TS_NONE;
    SetTitleState(shellState.hwndFrame, TS_NONE);
    AddStatusLine(hwndClient, IDS_STOPPED);
}

VOID MatchByWindow(VOID)
{
    HkSetTargetIsWindow(shellState.usHandle, TRUE);
    HWND hwnd = HkQueryTargetWindow(shellState.usHandle);
    if (hwnd == TVX_NO_TARGET)
        return;
    shellState.titleState = shellState.fObjectWindow ? TS_OBJECTWINDOW : TS_WINDOW;
    SetTitleState(shellState.hwndFrame, shellState.titleState, (unsigned long)hwnd);
}

VOID MatchByQueue(VOID)
{
    HkSetTargetIsWindow(shellState.usHandle, FALSE);
    HMQ hmq = HkQueryTargetQueue(shellState.usHandle);
    if (hmq == TVX_NO_TARGET)
        return;
    shellState.titleState = TS_QUEUE;
    SetTitleState(shellState.hwndFrame, TS_QUEUE, (unsigned long)hmq);
}
