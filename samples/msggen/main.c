/* msggen: a window that receives a given number of messages, sent or posted from this
 * thread, another thread or another process, at full rate or at a given rate, for a count
 * or for a time; it prints the rate and how many were delivered. Used by benchmarks and
 * soak tests, and to give a monitor steady traffic to watch. */
#include <stdlib.h>
#include <string.h>

#include "msggen.h"

/* The window among hwndParent's descendants whose text is pszTitle, depth first. */
static HWND FindByTitle(HWND hwndParent, PCSZ pszTitle)
{
    HENUM henum;
    HWND hwnd, hwndFound = NULLHANDLE;
    CHAR szText[256];

    henum = WinBeginEnumWindows(hwndParent);
    while (hwndFound == NULLHANDLE && (hwnd = WinGetNextWindow(henum)) != NULLHANDLE) {
        WinQueryWindowText(hwnd, sizeof szText, szText);
        if (strcmp(szText, pszTitle) == 0)
            hwndFound = hwnd;
        else
            hwndFound = FindByTitle(hwnd, pszTitle);
    }
    WinEndEnumWindows(henum);
    return hwndFound;
}

static int Receive(HAB hab, PMSGGENOPTS pOpts)
{
    HWND hwnd;
    QMSG qmsg;

    hwnd = CreateCounterWindow(hab, pOpts->szTitle);
    if (hwnd == NULLHANDLE) {
        fprintf(stderr, "msggen: cannot create the window \"%s\"\n", pOpts->szTitle);
        return 3;
    }
    printf("msggen: receiving as window %08lx \"%s\"\n", (unsigned long)hwnd, pOpts->szTitle);
    fflush(stdout);
    while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0))
        WinDispatchMsg(hab, &qmsg);
    WinDestroyWindow(hwnd);
    return 0;
}

int main(int argc, char **argv)
{
    MSGGENOPTS opts;
    HAB hab;
    HMQ hmq;
    HWND hwndTarget = NULLHANDLE;
    int rc;

    if (argc == 2 && (strcmp(argv[1], "--help") == 0 || strcmp(argv[1], "-h") == 0)) {
        PrintUsage(stdout);
        return 0;
    }
    if (!ParseOptions(argc, argv, &opts)) {
        PrintUsage(stderr);
        return 2;
    }

    hab = WinInitialize(0);
    if (hab == NULLHANDLE)
        return 3;
    hmq =
        WinCreateMsgQueue(hab, opts.ulTarget == TARGET_SELF || opts.fReceive ? opts.lQueueSize : 0);
    if (hmq == NULLHANDLE) {
        fprintf(stderr, "msggen: cannot create a message queue\n");
        WinTerminate(hab);
        return 3;
    }

    rc = 3;
    if (opts.fReceive)
        rc = Receive(hab, &opts);
    else {
        switch (opts.ulTarget) {
        case TARGET_SELF:
            hwndTarget = CreateCounterWindow(hab, "msggen");
            break;
        case TARGET_THREAD:
            if (!StartCounterThread("msggen thread", opts.lQueueSize, &hwndTarget))
                hwndTarget = NULLHANDLE;
            break;
        case TARGET_TITLE:
            hwndTarget = FindByTitle(HWND_DESKTOP, opts.szTitle);
            if (hwndTarget == NULLHANDLE)
                hwndTarget = FindByTitle(HWND_OBJECT, opts.szTitle);
            if (hwndTarget == NULLHANDLE)
                fprintf(stderr, "msggen: no window has the title \"%s\"\n", opts.szTitle);
            break;
        case TARGET_HWND:
            hwndTarget = opts.hwndTarget;
            if (!WinIsWindow(hab, hwndTarget)) {
                fprintf(stderr, "msggen: %08lx is not a window\n", (unsigned long)hwndTarget);
                hwndTarget = NULLHANDLE;
            }
            break;
        }
        if (hwndTarget == NULLHANDLE && opts.ulTarget <= TARGET_THREAD)
            fprintf(stderr, "msggen: cannot create the receiving window\n");
        if (hwndTarget != NULLHANDLE)
            rc = RunSender(hab, &opts, hwndTarget);
        if (opts.ulTarget == TARGET_THREAD && hwndTarget != NULLHANDLE)
            StopCounterThread(hwndTarget);
        else if (opts.ulTarget == TARGET_SELF && hwndTarget != NULLHANDLE)
            WinDestroyWindow(hwndTarget);
    }

    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return rc;
}
