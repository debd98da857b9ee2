/* A program in the shape of the platform's samples: a frame window with a client that paints
 * a greeting and asks before it closes. The headers test compiles it (as C and as C++, never
 * linked) with no switch at all and with the switches it names on the command line. */
#include <os2.h>

#define ID_MAINWND 1
#define IDM_HELLO  0x101

static CHAR szClientClass[] = "Sample.Client";
static CHAR szHello[] = "Hello from the client window";

MRESULT EXPENTRY ClientWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

int main(void) {
    HAB hab;
    HMQ hmq;
    QMSG qmsg;
    HWND hwndFrame;
    HWND hwndClient = NULLHANDLE;
    ULONG flCreate =
        FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_MINMAX | FCF_SHELLPOSITION | FCF_TASKLIST;
    int rc = 1;

    hab = WinInitialize(0);
    if (hab == NULLHANDLE) return 1;
    hmq = WinCreateMsgQueue(hab, 0);
    if (hmq != NULLHANDLE &&
        WinRegisterClass(hab, szClientClass, ClientWndProc, CS_SIZEREDRAW, 0)) {
        hwndFrame = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flCreate, szClientClass, "Sample",
                                       0L, NULLHANDLE, ID_MAINWND, &hwndClient);
        if (hwndFrame != NULLHANDLE && WinWindowFromID(hwndFrame, FID_CLIENT) == hwndClient) {
            WinSetWindowPos(hwndFrame, HWND_TOP, 10, 10,
                            WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN) / 2,
                            WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN) / 2,
                            SWP_SIZE | SWP_MOVE | SWP_ACTIVATE | SWP_SHOW);
            while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0)) WinDispatchMsg(hab, &qmsg);
            WinDestroyWindow(hwndFrame);
            rc = 0;
        } else {
            WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, "The window could not be created.", "Sample",
                          0, MB_OK | MB_ERROR);
        }
    }
    if (hmq != NULLHANDLE) WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return rc;
}

MRESULT EXPENTRY ClientWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_CREATE:
            WinPostMsg(hwnd, WM_COMMAND, MPFROMSHORT(IDM_HELLO), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
            return (MRESULT)FALSE;

        case WM_COMMAND:
            if (SHORT1FROMMP(mp1) == IDM_HELLO) {
                WinInvalidateRect(hwnd, NULL, FALSE);
                return 0;
            }
            break;

        case WM_PAINT: {
            RECTL rcl;
            POINTL ptl;
            HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &rcl);
            WinFillRect(hps, &rcl, SYSCLR_WINDOW);
            WinQueryWindowRect(hwnd, &rcl);
            WinDrawText(hps, -1, szHello, &rcl, SYSCLR_WINDOWTEXT, SYSCLR_WINDOW,
                        DT_CENTER | DT_VCENTER);
            ptl.x = 4;
            ptl.y = 4;
            GpiSetColor(hps, CLR_BLUE);
            GpiCharStringAt(hps, &ptl, 5, "Hello");
            WinEndPaint(hps);
            return 0;
        }

        case WM_BUTTON1DOWN:
            WinSetFocus(HWND_DESKTOP, hwnd);
            return (MRESULT)TRUE;

        case WM_CLOSE:
            if (WinMessageBox(HWND_DESKTOP, hwnd, "Close the sample?", "Sample", 0,
                              MB_YESNO | MB_ICONQUESTION | MB_MOVEABLE) == MBID_YES)
                WinPostMsg(hwnd, WM_QUIT, MPVOID, MPVOID);
            return 0;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}
