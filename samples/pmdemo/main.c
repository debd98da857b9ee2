/* pmdemo: a program for a message monitor to watch. A standard frame window with menu,
 * accelerators and icon from the program's resources; a client that paints shapes, follows
 * the mouse and reacts to keys and a timer; a second thread with its own queue and window;
 * an object window under HWND_OBJECT; a settings dialog, message boxes and help panels. All its
 * messages come from real use: input, timers, menu commands and the program's own windows talking
 * to each other. */
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include "pmdemo.h"

HAB habMain;
HWND hwndFrame, hwndClient, hwndObject, hwndWorker;
HWND hwndHelp;

/* The help instance for the frame, from pmdemo.hlp beside the program (or on HELP) and the
 * help table of the resources. Without it pmdemo runs on with its help items disabled. */
static VOID StartHelp(VOID)
{
    HELPINIT hinit;
    HWND hwndMenu;
    static const USHORT ausItems[] = {IDM_HELPGENERAL, IDM_HELPKEYS, IDM_HELPINDEX,
                                      IDM_HELPCONTENTS};
    ULONG i;

    memset(&hinit, 0, sizeof hinit);
    hinit.cb = sizeof hinit;
    hinit.phtHelpTable = (PHELPTABLE)(uintptr_t)MAKEULONG(ID_PMDEMO, 0xFFFF);
    hinit.pszHelpWindowTitle = (PSZ) "pmdemo Help";
    hinit.fShowPanelId = CMIC_HIDE_PANEL_ID;
    hinit.pszHelpLibraryName = (PSZ) "pmdemo.hlp";
    hwndHelp = WinCreateHelpInstance(habMain, &hinit);
    if (hwndHelp == NULLHANDLE || hinit.ulReturnCode != 0) {
        fprintf(stderr, "pmdemo: no help (error 0x%lx); the help items stay disabled\n",
                (unsigned long)hinit.ulReturnCode);
        if (hwndHelp != NULLHANDLE)
            WinDestroyHelpInstance(hwndHelp);
        hwndHelp = NULLHANDLE;
        return;
    }
    WinAssociateHelpInstance(hwndHelp, hwndFrame);
    hwndMenu = WinWindowFromID(hwndFrame, FID_MENU);
    for (i = 0; i < sizeof ausItems / sizeof ausItems[0]; i++)
        WinEnableMenuItem(hwndMenu, ausItems[i], TRUE);
}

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

    StartHelp();

    while (WinGetMsg(habMain, &qmsg, NULLHANDLE, 0, 0))
        WinDispatchMsg(habMain, &qmsg);

    StopWorker(habMain);
    if (hwndHelp != NULLHANDLE)
        WinDestroyHelpInstance(hwndHelp);
    WinDestroyWindow(hwndFrame);
    WinDestroyWindow(hwndObject);
    WinDestroyMsgQueue(hmq);
    WinTerminate(habMain);
    return 0;
}
