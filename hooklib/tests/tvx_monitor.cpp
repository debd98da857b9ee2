// A monitor process for the hook library's tests: one window that registers with the
// library and sets targets on command, and writes one line per notification it handles to
// its log file. With a hold time it keeps each record a while and checks it stayed intact;
// with a wait file it keeps the first notification until that file exists and checks the
// same; with sendback it queries the text of the window of each posted record before it
// returns. On command it also registers a second window of its own, destroys it again, and
// acts with any handle value it is given.
#include "tvx_imports.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static TvxImports tvx;
static USHORT usHandle = NO_SLOT;
static FILE *pLog = NULL;
static ULONG ulHoldMicros = 0;
static ULONG cTraces = 0;
static const CHAR *pszWaitFile = NULL;
static BOOL fRegisterAtCreate = FALSE;
static BOOL fSendBack = FALSE;
static HAB habMonitor = 0;
static HMQ hmqMonitor = 0;
static HWND hwndMonitor = 0;
static HWND hwndOther = 0;

// Writes one traced record (as copied on arrival) and the address it arrived at to the log.
static VOID LogTrace(const TracedMessage *pRecord, const VOID *pvArrived, ULONG ulPosted,
                     BOOL fStable) {
    if (pLog == NULL) return;
    fprintf(pLog,
            "T posted=%lu hwnd=%08lx msg=%04lx mp1=%lx mp2=%lx time=%lu x=%ld y=%ld res=%lu "
            "rec=%p stable=%d\n",
            (unsigned long)ulPosted, (unsigned long)pRecord->hwnd, (unsigned long)pRecord->msg,
            (unsigned long)LONGFROMMP(pRecord->mp1), (unsigned long)LONGFROMMP(pRecord->mp2),
            (unsigned long)pRecord->time, (long)pRecord->ptl.x, (long)pRecord->ptl.y,
            (unsigned long)pRecord->reserved, pvArrived, fStable ? 1 : 0);
    fflush(pLog);
}

static MRESULT EXPENTRY MonitorWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_CREATE:
            // As the monitor program does: registration while its window is being created.
            if (fRegisterAtCreate) usHandle = tvx.pfnRegister(hwnd, UM_TRACE);
            return 0;
        case UM_TRACE: {
            const TracedMessage *pRecord = static_cast<const TracedMessage *>(PVOIDFROMMP(mp1));
            TracedMessage copy = *pRecord;
            BOOL fStable = TRUE;
            if (pszWaitFile != NULL && cTraces == 0) {
                // The first notification is kept until the test lets it go (at most 30 s).
                for (int i = 0; i < 30000 && access(pszWaitFile, F_OK) != 0; i++) usleep(1000);
            }
            if (ulHoldMicros != 0) usleep(ulHoldMicros);
            if (fSendBack && LONGFROMMP(mp2) == 1) {
                // Asks the traced window for its text meanwhile: a send back into the target.
                CHAR szText[32];
                WinQueryWindowText(copy.hwnd, sizeof(szText), szText);
            }
            if (ulHoldMicros != 0 || fSendBack || pszWaitFile != NULL)
                fStable = memcmp(&copy, pRecord, sizeof(copy)) == 0;
            cTraces++;
            LogTrace(&copy, pRecord, LONGFROMMP(mp2), fStable);
            return 0;
        }
        case MON_REGISTER:
            usHandle = tvx.pfnRegister(hwnd, LONGFROMMP(mp1));
            return MRFROMLONG(usHandle);
        case MON_DEREGISTER: {
            BOOL f = tvx.pfnDeRegister(usHandle);
            if (f) usHandle = NO_SLOT;
            return MRFROMLONG(f);
        }
        case MON_SETTARGET:
            return MRFROMLONG(tvx.pfnSetTarget(usHandle, LONGFROMMP(mp1), LONGFROMMP(mp2)));
        case MON_UNSETTARGET:
            return MRFROMLONG(tvx.pfnUnSetTarget(usHandle));
        case MON_SETISWINDOW:
            return MRFROMLONG(tvx.pfnSetTargetIsWindow(usHandle, LONGFROMMP(mp1)));
        case MON_SETRANGE:
            return MRFROMLONG(tvx.pfnSetTargetMsgRange(usHandle, LONGFROMMP(mp1), LONGFROMMP(mp2)));
        case MON_QUERYHANDLE:
            return MRFROMLONG(usHandle);
        case MON_QUERYQUEUE:
            return MRFROMLONG(WinQueryWindowULong(hwnd, QWL_HMQ));
        case MON_TRACECOUNT:
            return MRFROMLONG(cTraces);
        case MON_REGISTEROTHER:
            hwndOther = WinCreateWindow(HWND_DESKTOP, "TvxMonitor", NULL, 0, 0, 0, 10, 10, 0,
                                        HWND_TOP, 2, NULL, NULL);
            return MRFROMLONG(tvx.pfnRegister(hwndOther, LONGFROMMP(mp1)));
        case MON_DESTROYOTHER:
            return MRFROMLONG(WinDestroyWindow(hwndOther));
        case MON_USEHANDLE: {
            USHORT usOld = usHandle;
            usHandle = static_cast<USHORT>(LONGFROMMP(mp1));
            return MRFROMLONG(usOld);
        }
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// Deregisters however the process ends, as the monitor program does.
static VOID APIENTRY MonitorExitList(ULONG ulReason) {
    (void)ulReason;
    if (usHandle != NO_SLOT) tvx.pfnDeRegister(usHandle);
    usHandle = NO_SLOT;
    if (hwndMonitor != 0) WinDestroyWindow(hwndMonitor);
    if (hmqMonitor != 0) WinDestroyMsgQueue(hmqMonitor);
    if (habMonitor != 0) WinTerminate(habMonitor);
    DosExitList(EXLST_EXIT, NULL);
}

// tvx_monitor NAME LOGFILE|- [hold=MICROSECONDS] [wait=FILE] [sendback] [nolibpath] [register]
int main(int argc, char **argv) {
    if (argc < 3) {
        fprintf(stderr,
                "usage: tvx_monitor NAME LOGFILE|- [hold=MICROSECONDS] [wait=FILE] [sendback] "
                "[nolibpath] [register]\n");
        return 2;
    }
    for (int i = 3; i < argc; i++) {
        if (strncmp(argv[i], "hold=", 5) == 0)
            ulHoldMicros = static_cast<ULONG>(strtoul(argv[i] + 5, NULL, 0));
        else if (strncmp(argv[i], "wait=", 5) == 0)
            pszWaitFile = argv[i] + 5;
        else if (strcmp(argv[i], "sendback") == 0)
            fSendBack = TRUE;
        else if (strcmp(argv[i], "register") == 0)
            fRegisterAtCreate = TRUE;
    }
    if (strcmp(argv[2], "-") != 0) {
        pLog = fopen(argv[2], "a");
        if (pLog == NULL) return 3;
    }
    DosExitList(EXLST_ADD | 0x100, MonitorExitList);
    if (!TvxImport(&tvx)) {
        fprintf(stderr, "tvx_monitor: hook library not loadable\n");
        return 4;
    }
    // With "nolibpath" the module path leads nowhere from here on: the library cannot load
    // itself by name in this process.
    for (int i = 3; i < argc; i++) {
        if (strcmp(argv[i], "nolibpath") == 0) setenv("PM_LIBPATH", "/nonexistent-tvx", 1);
    }
    HAB hab = habMonitor = WinInitialize(0);
    if (hab == 0) return 5;
    hmqMonitor = WinCreateMsgQueue(hab, 0);
    if (hmqMonitor == 0) return 6;
    WinRegisterClass(hab, "TvxMonitor", MonitorWndProc, 0, 0);
    CHAR szTitle[64];
    snprintf(szTitle, sizeof(szTitle), "tvxmon %s", argv[1]);
    hwndMonitor = WinCreateWindow(HWND_DESKTOP, "TvxMonitor", NULL, WS_VISIBLE, 0, 0, 10, 10, 0,
                                  HWND_TOP, 1, NULL, NULL);
    if (hwndMonitor == 0) return 7;
    // The title goes on last: a test that finds the window finds the monitor ready.
    WinSetWindowText(hwndMonitor, szTitle);
    QMSG qmsg;
    while (WinGetMsg(hab, &qmsg, 0, 0, 0)) WinDispatchMsg(hab, &qmsg);
    return 0;  // the exit list deregisters and releases the rest
}
