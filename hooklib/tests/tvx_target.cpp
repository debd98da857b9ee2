// A target process for the hook library's tests: a main window with a child, a second
// top-level window of the same thread and a window of a second thread. On command it sends
// or posts test messages to these windows, and it counts what their procedures received.
#include "tvx_protocol.h"

#include <pthread.h>
#include <stdio.h>
#include <string.h>

static HWND ahwnd[TGT_WINDOWS];
static HMQ ahmqOf[TGT_WINDOWS];
static HAB habMain = 0;

// What the window procedures received: (window number, message) and how often.
typedef struct _RECEIVEDCOUNT {
    ULONG ulWindow;
    ULONG msg;
    ULONG cTimes;
} ReceivedCount;
static ReceivedCount aReceived[128];
static pthread_mutex_t mtxReceived = PTHREAD_MUTEX_INITIALIZER;

static LONG WindowNumber(HWND hwnd) {
    for (LONG i = 0; i < TGT_WINDOWS; i++) {
        if (ahwnd[i] == hwnd) return i;
    }
    return -1;
}

static VOID CountReceived(HWND hwnd, ULONG msg) {
    LONG w = WindowNumber(hwnd);
    if (w < 0) return;
    pthread_mutex_lock(&mtxReceived);
    for (ReceivedCount &r : aReceived) {
        if (r.cTimes == 0 || (r.ulWindow == (ULONG)w && r.msg == msg)) {
            r.ulWindow = (ULONG)w;
            r.msg = msg;
            r.cTimes++;
            break;
        }
    }
    pthread_mutex_unlock(&mtxReceived);
}

static ULONG QueryReceived(ULONG ulWindow, ULONG msg) {
    ULONG c = 0;
    pthread_mutex_lock(&mtxReceived);
    for (const ReceivedCount &r : aReceived) {
        if (r.cTimes != 0 && r.ulWindow == ulWindow && r.msg == msg) c = r.cTimes;
    }
    pthread_mutex_unlock(&mtxReceived);
    return c;
}

// Takes and dispatches every posted message of the calling thread's queue.
static VOID DrainQueue(HAB hab) {
    QMSG qmsg;
    while (WinPeekMsg(hab, &qmsg, 0, 0, 0, PM_REMOVE)) WinDispatchMsg(hab, &qmsg);
}

static BOOL LibraryLoaded(VOID) {
    FILE *pf = fopen("/proc/self/maps", "r");
    if (pf == NULL) return FALSE;
    CHAR szLine[512];
    BOOL fFound = FALSE;
    while (!fFound && fgets(szLine, sizeof(szLine), pf) != NULL) {
        if (strstr(szLine, "/TRAVEXHK.so") != NULL) fFound = TRUE;
    }
    fclose(pf);
    return fFound;
}

static MRESULT EXPENTRY TargetWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg >= TEST_MSG_FIRST && msg <= TEST_MSG_LAST) {
        CountReceived(hwnd, msg);
        return 0;
    }
    const ULONG ulWindow = HIUSHORT(LONGFROMMP(mp1)) % TGT_WINDOWS;
    const ULONG ulMsg = LOUSHORT(LONGFROMMP(mp1));
    const ULONG ulParam = LONGFROMMP(mp2);
    switch (msg) {
        case TGT_QUERYWINDOW:
            return MRFROMLONG(ahwnd[LONGFROMMP(mp1) % TGT_WINDOWS]);
        case TGT_QUERYQUEUE:
            return MRFROMLONG(ahmqOf[LONGFROMMP(mp1) % TGT_WINDOWS]);
        case TGT_SEND: {
            HWND hwndTo = ahwnd[ulWindow];
            WinSendMsg(hwndTo, ulMsg, MPFROMLONG(ulParam),
                       MPFROMLONG(TestCheckValue(hwndTo, ulMsg, ulParam)));
            return MRFROMLONG(1);
        }
        case TGT_POST: {
            HWND hwndTo = ahwnd[ulWindow];
            BOOL f = WinPostMsg(hwndTo, ulMsg, MPFROMLONG(ulParam),
                                MPFROMLONG(TestCheckValue(hwndTo, ulMsg, ulParam)));
            // The second thread takes it from its own queue; this thread's windows from this one.
            if (ulWindow == TGT_WIN_THREAD) {
                WinSendMsg(hwndTo, TGT_DRAIN, 0, 0);
            } else {
                DrainQueue(habMain);
            }
            return MRFROMLONG(f);
        }
        case TGT_POSTQUEUE: {
            BOOL f = WinPostQueueMsg(ahmqOf[TGT_WIN_MAIN], LONGFROMMP(mp1), MPFROMLONG(ulParam),
                                     MPFROMLONG(TestCheckValue(0, LONGFROMMP(mp1), ulParam)));
            DrainQueue(habMain);
            return MRFROMLONG(f);
        }
        case TGT_RECEIVED:
            return MRFROMLONG(QueryReceived(ulWindow, ulMsg));
        case TGT_LIBLOADED:
            return MRFROMLONG(LibraryLoaded());
        case TGT_DRAIN:
            DrainQueue(WinQueryAnchorBlock(hwnd));
            return MRFROMLONG(1);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

static pthread_mutex_t mtxReady = PTHREAD_MUTEX_INITIALIZER;
static pthread_cond_t condReady = PTHREAD_COND_INITIALIZER;
static BOOL fThreadReady = FALSE;

// The second thread: its own queue and one window, then its message loop.
static void *SecondThread(void *pv) {
    (void)pv;
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    HWND hwnd = WinCreateWindow(HWND_DESKTOP, "TvxTarget", "tvxtgt thread", WS_VISIBLE, 0, 0, 10,
                                10, 0, HWND_TOP, 4, NULL, NULL);
    pthread_mutex_lock(&mtxReady);
    ahwnd[TGT_WIN_THREAD] = hwnd;
    ahmqOf[TGT_WIN_THREAD] = hmq;
    fThreadReady = TRUE;
    pthread_cond_signal(&condReady);
    pthread_mutex_unlock(&mtxReady);
    QMSG qmsg;
    while (WinGetMsg(hab, &qmsg, 0, 0, 0)) WinDispatchMsg(hab, &qmsg);
    return NULL;
}

// tvx_target NAME
int main(int argc, char **argv) {
    if (argc < 2) {
        fprintf(stderr, "usage: tvx_target NAME\n");
        return 2;
    }
    habMain = WinInitialize(0);
    if (habMain == 0) return 5;
    HMQ hmq = WinCreateMsgQueue(habMain, 0);
    if (hmq == 0) return 6;
    WinRegisterClass(habMain, "TvxTarget", TargetWndProc, 0, 0);

    pthread_t thread;
    pthread_create(&thread, NULL, SecondThread, NULL);
    pthread_mutex_lock(&mtxReady);
    while (!fThreadReady) pthread_cond_wait(&condReady, &mtxReady);
    pthread_mutex_unlock(&mtxReady);

    ahwnd[TGT_WIN_OTHER] = WinCreateWindow(HWND_DESKTOP, "TvxTarget", "tvxtgt other", WS_VISIBLE, 0,
                                           0, 10, 10, 0, HWND_TOP, 3, NULL, NULL);
    HWND hwndMain = WinCreateWindow(HWND_DESKTOP, "TvxTarget", NULL, WS_VISIBLE, 0, 0, 100, 100, 0,
                                    HWND_TOP, 1, NULL, NULL);
    ahwnd[TGT_WIN_CHILD] = WinCreateWindow(hwndMain, "TvxTarget", "tvxtgt child", WS_VISIBLE, 0, 0,
                                           10, 10, hwndMain, HWND_TOP, 2, NULL, NULL);
    ahmqOf[TGT_WIN_MAIN] = ahmqOf[TGT_WIN_CHILD] = ahmqOf[TGT_WIN_OTHER] = hmq;
    ahwnd[TGT_WIN_MAIN] = hwndMain;
    // The title goes on last: a test that finds the window finds everything ready.
    CHAR szTitle[64];
    snprintf(szTitle, sizeof(szTitle), "tvxtgt %s", argv[1]);
    WinSetWindowText(hwndMain, szTitle);

    QMSG qmsg;
    while (WinGetMsg(habMain, &qmsg, 0, 0, 0)) WinDispatchMsg(habMain, &qmsg);
    WinPostMsg(ahwnd[TGT_WIN_THREAD], WM_QUIT, 0, 0);
    pthread_join(thread, NULL);
    return 0;
}
