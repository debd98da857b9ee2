/* The counting window: an object window that counts WM_MSGGEN_TRAFFIC, keeps the token of
 * the last fence posted to it and answers queries for the count. It runs in the calling
 * thread, in a thread of its own (StartCounterThread), or alone in a msggen --receive. */
#include <pthread.h>
#include <semaphore.h>
#include <string.h>

#include "msggen.h"

#define QWL_COUNT 0 /* window words of the class */
#define QWL_FENCE 4

static MRESULT EXPENTRY CounterWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    ULONG ulCount;

    switch (msg) {
    case WM_MSGGEN_TRAFFIC:
        ulCount = WinQueryWindowULong(hwnd, QWL_COUNT) + 1;
        WinSetWindowULong(hwnd, QWL_COUNT, ulCount);
        return MRFROMLONG(ulCount);
    case WM_MSGGEN_HELLO:
        return MRFROMLONG(MSGGEN_MAGIC);
    case WM_MSGGEN_FENCE:
        WinSetWindowULong(hwnd, QWL_FENCE, LONGFROMMP(mp1));
        return 0;
    case WM_MSGGEN_QUERY:
        if (WinQueryWindowULong(hwnd, QWL_FENCE) != (ULONG)LONGFROMMP(mp1))
            return MRFROMLONG(MSGGEN_NOTYET);
        return MRFROMLONG(WinQueryWindowULong(hwnd, QWL_COUNT));
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

BOOL RegisterCounterClass(HAB hab)
{
    return WinRegisterClass(hab, MSGGEN_CLASS, CounterWndProc, 0, 8);
}

/* An object window named pszTitle, so that other programs can find it by its text. */
HWND CreateCounterWindow(HAB hab, PCSZ pszTitle)
{
    if (!RegisterCounterClass(hab))
        return NULLHANDLE;
    return WinCreateWindow(HWND_OBJECT, MSGGEN_CLASS, pszTitle, 0, 0, 0, 0, 0, NULLHANDLE, HWND_TOP,
                           1, NULL, NULL);
}

typedef struct _COUNTERTHREAD {
    CHAR szTitle[256];
    LONG lQueueSize;
    HWND hwnd; /* set before the semaphore is posted; 0 when the thread failed */
    sem_t semReady;
} COUNTERTHREAD, *PCOUNTERTHREAD;

static pthread_t tidCounter;

static void *CounterThread(void *pArg)
{
    PCOUNTERTHREAD pct = (PCOUNTERTHREAD)pArg;
    HAB hab;
    HMQ hmq;
    HWND hwnd;
    QMSG qmsg;

    hab = WinInitialize(0);
    hmq = hab ? WinCreateMsgQueue(hab, pct->lQueueSize) : NULLHANDLE;
    hwnd = hmq ? CreateCounterWindow(hab, pct->szTitle) : NULLHANDLE;
    pct->hwnd = hwnd;
    sem_post(&pct->semReady); /* pct lies on the starter's stack: not touched after this */
    if (hwnd) {
        while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0))
            WinDispatchMsg(hab, &qmsg);
        WinDestroyWindow(hwnd);
    }
    if (hmq)
        WinDestroyMsgQueue(hmq);
    if (hab)
        WinTerminate(hab);
    return NULL;
}

/* Starts a thread with its own queue and counting window; *phwnd is that window. */
BOOL StartCounterThread(PCSZ pszTitle, LONG lQueueSize, HWND *phwnd)
{
    COUNTERTHREAD ct;

    memset(&ct, 0, sizeof ct);
    snprintf(ct.szTitle, sizeof ct.szTitle, "%s", pszTitle);
    ct.lQueueSize = lQueueSize;
    sem_init(&ct.semReady, 0, 0);
    if (pthread_create(&tidCounter, NULL, CounterThread, &ct) != 0) {
        sem_destroy(&ct.semReady);
        return FALSE;
    }
    while (sem_wait(&ct.semReady) != 0)
        ;
    sem_destroy(&ct.semReady);
    *phwnd = ct.hwnd;
    if (!ct.hwnd) {
        pthread_join(tidCounter, NULL);
        return FALSE;
    }
    return TRUE;
}

/* Ends the counting thread's message loop and waits for the thread. */
VOID StopCounterThread(HWND hwnd)
{
    WinPostMsg(hwnd, WM_QUIT, 0, 0);
    pthread_join(tidCounter, NULL);
}
