// A sender process for the hook library's tests. "to": sends one test message to a window
// of another process. "burst": several threads, each with its own queue and window, send
// and post test messages to their own windows at the same moment. "at": several threads,
// each with its own queue, send test messages to one window of another process at once.
#include "tvx_protocol.h"

#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// The most threads one run starts: enough to go beyond the library's pool of lent records.
#define MAX_SENDER_THREADS 256

static ULONG cBurstCount = 0;
static ULONG ulBurstMsg = 0;
static HWND hwndBurstTarget = 0;
static pthread_barrier_t barrierStart;

static MRESULT EXPENTRY SenderWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg >= TEST_MSG_FIRST && msg <= TEST_MSG_LAST) return 0;
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// One thread of a burst: even messages are sent, odd ones posted and taken from the queue.
static void *BurstThread(void *pv) {
    const ULONG ulThread = static_cast<ULONG>(reinterpret_cast<uintptr_t>(pv));
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    WinRegisterClass(hab, "TvxSender", SenderWndProc, 0, 0);
    HWND hwnd = WinCreateWindow(HWND_DESKTOP, "TvxSender", "tvxsnd", 0, 0, 0, 10, 10, 0, HWND_TOP,
                                ulThread, NULL, NULL);
    pthread_barrier_wait(&barrierStart);
    for (ULONG i = 0; i < cBurstCount; i++) {
        const ULONG ulParam = (ulThread << 16) | i;
        const MPARAM mp2 = MPFROMLONG(TestCheckValue(hwnd, ulBurstMsg, ulParam));
        if (i % 2 == 0) {
            WinSendMsg(hwnd, ulBurstMsg, MPFROMLONG(ulParam), mp2);
        } else {
            WinPostMsg(hwnd, ulBurstMsg, MPFROMLONG(ulParam), mp2);
            QMSG qmsg;
            while (WinPeekMsg(hab, &qmsg, 0, 0, 0, PM_REMOVE)) WinDispatchMsg(hab, &qmsg);
        }
    }
    WinDestroyWindow(hwnd);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return NULL;
}

// One thread of a run at one window: every message is sent to that window.
static void *SendAtThread(void *pv) {
    const ULONG ulThread = static_cast<ULONG>(reinterpret_cast<uintptr_t>(pv));
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    pthread_barrier_wait(&barrierStart);
    for (ULONG i = 0; i < cBurstCount; i++) {
        const ULONG ulParam = (ulThread << 16) | i;
        WinSendMsg(hwndBurstTarget, ulBurstMsg, MPFROMLONG(ulParam),
                   MPFROMLONG(TestCheckValue(hwndBurstTarget, ulBurstMsg, ulParam)));
    }
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return NULL;
}

// Runs `cThreads` threads of `pfnThread` that start together and waits for all of them.
static int RunThreads(ULONG cThreads, void *(*pfnThread)(void *)) {
    if (cThreads == 0 || cThreads > MAX_SENDER_THREADS) return 2;
    pthread_barrier_init(&barrierStart, NULL, cThreads);
    static pthread_t athread[MAX_SENDER_THREADS];
    for (ULONG t = 0; t < cThreads; t++)
        pthread_create(&athread[t], NULL, pfnThread, reinterpret_cast<void *>(uintptr_t(t)));
    for (ULONG t = 0; t < cThreads; t++) pthread_join(athread[t], NULL);
    return 0;
}

// tvx_sender to HWND MSG PARAM | burst THREADS COUNT MSG | at HWND THREADS COUNT MSG
int main(int argc, char **argv) {
    if (argc == 5 && strcmp(argv[1], "to") == 0) {
        HAB hab = WinInitialize(0);
        if (hab == 0) return 5;
        HMQ hmq = WinCreateMsgQueue(hab, 0);
        HWND hwnd = static_cast<HWND>(strtoul(argv[2], NULL, 0));
        ULONG msg = static_cast<ULONG>(strtoul(argv[3], NULL, 0));
        ULONG ulParam = static_cast<ULONG>(strtoul(argv[4], NULL, 0));
        WinSendMsg(hwnd, msg, MPFROMLONG(ulParam), MPFROMLONG(TestCheckValue(hwnd, msg, ulParam)));
        WinDestroyMsgQueue(hmq);
        WinTerminate(hab);
        return 0;
    }
    if (argc == 5 && strcmp(argv[1], "burst") == 0) {
        cBurstCount = static_cast<ULONG>(strtoul(argv[3], NULL, 0));
        ulBurstMsg = static_cast<ULONG>(strtoul(argv[4], NULL, 0));
        return RunThreads(static_cast<ULONG>(strtoul(argv[2], NULL, 0)), BurstThread);
    }
    if (argc == 6 && strcmp(argv[1], "at") == 0) {
        hwndBurstTarget = static_cast<HWND>(strtoul(argv[2], NULL, 0));
        cBurstCount = static_cast<ULONG>(strtoul(argv[4], NULL, 0));
        ulBurstMsg = static_cast<ULONG>(strtoul(argv[5], NULL, 0));
        return RunThreads(static_cast<ULONG>(strtoul(argv[3], NULL, 0)), SendAtThread);
    }
    fprintf(stderr,
            "usage: tvx_sender to HWND MSG PARAM | burst THREADS COUNT MSG | at HWND THREADS "
            "COUNT MSG\n");
    return 2;
}
