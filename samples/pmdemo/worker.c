/* The worker thread of pmdemo: a second thread with a message queue of its own and a small
 * frame window, so that a monitor sees two queues in one program. The client sends it
 * UM_PING; its own timer has it ask the main thread's object window for the counts of what
 * happened, a send from this thread to the other. */
#include <pthread.h>
#include <semaphore.h>
#include <stdio.h>
#include <string.h>

#include "pmdemo.h"

#define ID_WORKER_TIMER 1
#define WORKER_TIMER_MS 1000

static pthread_t tidWorker;
static sem_t semStarted, semEnded;
static HWND hwndWorkerFrame;
static ULONG ulPings, ulNotes;

static VOID UpdateWorkerText(HWND hwnd)
{
    CHAR sz[64];

    snprintf(sz, sizeof sz, "pings=%lu notes=%lu", (unsigned long)ulPings, (unsigned long)ulNotes);
    WinSetWindowText(hwnd, sz);
    WinInvalidateRect(hwnd, NULL, FALSE);
}

static MRESULT EXPENTRY WorkerWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    HPS hps;
    RECTL rcl;
    CHAR sz[64];

    switch (msg) {
    case WM_CREATE:
        UpdateWorkerText(hwnd);
        return 0;
    case UM_PING:
        ulPings++;
        UpdateWorkerText(hwnd);
        return MRFROMLONG(ulPings);
    case WM_TIMER:
        if (SHORT1FROMMP(mp1) != ID_WORKER_TIMER)
            break;
        if (hwndObject != NULLHANDLE)
            ulNotes =
                (ULONG)LONGFROMMR(WinSendMsg(hwndObject, UM_QUERYNOTES, MPFROMSHORT(NOTE_ALL), 0));
        UpdateWorkerText(hwnd);
        return 0;
    case WM_PAINT:
        hps = WinBeginPaint(hwnd, NULLHANDLE, &rcl);
        WinQueryWindowRect(hwnd, &rcl);
        WinFillRect(hps, &rcl, CLR_PALEGRAY);
        WinQueryWindowText(hwnd, sizeof sz, sz);
        rcl.xLeft += 4;
        WinDrawText(hps, -1, sz, &rcl, CLR_BLACK, CLR_PALEGRAY, DT_LEFT | DT_VCENTER);
        WinEndPaint(hps);
        return 0;
    case WM_CLOSE:
        /* The worker goes with the program, not on its own. */
        return 0;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

static void *WorkerThread(void *pArg)
{
    HAB hab;
    HMQ hmq;
    QMSG qmsg;
    ULONG flCreate = FCF_TITLEBAR | FCF_BORDER;
    HWND hwndClientOfWorker = NULLHANDLE;
    LONG cxScreen, cyScreen;

    (void)pArg;
    hab = WinInitialize(0);
    hmq = hab ? WinCreateMsgQueue(hab, 0) : NULLHANDLE;
    if (hmq && WinRegisterClass(hab, PMDEMO_WORKER_CLASS, WorkerWndProc, 0, 0))
        hwndWorkerFrame =
            WinCreateStdWindow(HWND_DESKTOP, 0, &flCreate, PMDEMO_WORKER_CLASS, PMDEMO_WORKER_TITLE,
                               0, NULLHANDLE, 0, &hwndClientOfWorker);
    hwndWorker = hwndClientOfWorker;
    sem_post(&semStarted);
    if (hwndWorker != NULLHANDLE) {
        /* Lower right, shown without taking the activation from the main window. */
        cxScreen = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN);
        cyScreen = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
        (void)cyScreen;
        WinSetWindowPos(hwndWorkerFrame, HWND_TOP, cxScreen - 250, 10, 240, 60,
                        SWP_MOVE | SWP_SIZE | SWP_SHOW);
        WinStartTimer(hab, hwndWorker, ID_WORKER_TIMER, WORKER_TIMER_MS);
        while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0))
            WinDispatchMsg(hab, &qmsg);
        WinStopTimer(hab, hwndWorker, ID_WORKER_TIMER);
        WinDestroyWindow(hwndWorkerFrame);
    }
    if (hmq)
        WinDestroyMsgQueue(hmq);
    if (hab)
        WinTerminate(hab);
    sem_post(&semEnded);
    return NULL;
}

/* Starts the worker thread; TRUE once its window exists. */
BOOL StartWorker(VOID)
{
    sem_init(&semStarted, 0, 0);
    sem_init(&semEnded, 0, 0);
    if (pthread_create(&tidWorker, NULL, WorkerThread, NULL) != 0)
        return FALSE;
    while (sem_wait(&semStarted) != 0)
        ;
    if (hwndWorker == NULLHANDLE) {
        pthread_join(tidWorker, NULL);
        return FALSE;
    }
    return TRUE;
}

/* Ends the worker's loop and waits for the thread, answering the sends it may still make to
 * this thread's windows meanwhile. */
VOID StopWorker(HAB hab)
{
    QMSG qmsg;
    struct timespec ts = {0, 1000000L};
    HWND hwnd = hwndWorker;

    if (hwnd == NULLHANDLE)
        return;
    hwndWorker = NULLHANDLE;
    while (!WinPostMsg(hwnd, WM_QUIT, 0, 0) && WinIsWindow(hab, hwnd))
        nanosleep(&ts, NULL);
    while (sem_trywait(&semEnded) != 0) {
        WinPeekMsg(hab, &qmsg, NULLHANDLE, 0, 0, PM_NOREMOVE);
        nanosleep(&ts, NULL);
    }
    pthread_join(tidWorker, NULL);
}
