/* pmdemo: a program for a message monitor to watch. A standard frame window with menu,
 * accelerators and icon from the program's resources; a client that paints shapes, follows
 * the mouse and reacts to keys and a timer; a second thread with its own queue and window;
 * an object window under HWND_OBJECT. All its messages come from real use: input, timers,
 * menu commands and the program's own windows talking to each other. */
#include <stdio.h>

#include "pmdemo.h"

HAB habMain;
HWND hwndFrame, hwndClient, hwndObject, hwndWorker;

int main(int argc, char **argv)
{
    HMQ hmq;
    QMSG qmsg;
    ULONG flCreate = FCF_STANDARD;

    (void)argv;
    if (argc > 1) {
        fprintf(stderr,
                "usage: pmdemo\n"
                "A demonstration program of the desktop, for a message monitor to watch.\n");
        return 2;
    }
    habMain = WinInitialize(0);
    if (habMain == NULLHANDLE)
        return 1;
    hmq = WinCreateMsgQueue(habMain, 0);
    if (hmq == NULLHANDLE) {
        WinTerminate(habMain);
        return 1;
    }

    hwndObject = CreateObjectWindow(habMain);
    if (hwndObject == NULLHANDLE ||
        !WinRegisterClass(habMain, PMDEMO_CLIENT_CLASS, ClientWndProc, CS_SIZEREDRAW, 0)) {
        fprintf(stderr, "pmdemo: cannot create its windows\n");
        WinDestroyMsgQueue(hmq);
        WinTerminate(habMain);
        return 1;
    }
    hwndFrame = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flCreate, PMDEMO_CLIENT_CLASS,
                                   PMDEMO_TITLE, 0, NULLHANDLE, ID_PMDEMO, &hwndClient);
    if (hwndFrame == NULLHANDLE || !StartWorker()) {
        fprintf(stderr, "pmdemo: cannot create its windows\n");
        if (hwndFrame != NULLHANDLE)
            WinDestroyWindow(hwndFrame);
        WinDestroyWindow(hwndObject);
        WinDestroyMsgQueue(hmq);
        WinTerminate(habMain);
        return 1;
    }

    while (WinGetMsg(habMain, &qmsg, NULLHANDLE, 0, 0))
        WinDispatchMsg(habMain, &qmsg);

    StopWorker(habMain);
    WinDestroyWindow(hwndFrame);
    WinDestroyWindow(hwndObject);
    WinDestroyMsgQueue(hmq);
    WinTerminate(habMain);
    return 0;
}
