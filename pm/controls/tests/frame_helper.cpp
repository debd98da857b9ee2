// A program for the frame tests: it makes a standard window and writes what its client, its
// frame and a send-message hook of its queue get to a log file, one line each:
//   client MSG MP1 MP2          (the client's procedure)
//   frame MSG MP1 MP2           (the frame's procedure, subclassed)
//   hook WINDOW MSG MP1 MP2     (the send-message hook; WINDOW: frame, client, titlebar,
//                                minmax, sysmenu, menu or other)
// in hexadecimal. pm_frame_helper LOG TITLE FCF [hidden] [list]: FCF the frame creation
// flags (a number); hidden leaves the frame invisible; list puts a list box in the client;
// place has the client move its frame to 40,50 in 360 x 260 while it is being created.
// A frame without FCF_SHELLPOSITION is put at 100,100 in 300 x 200.
// The client's class has 4 window bytes; the client stores 0xC0FFEE42 in them.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#define INCL_WIN
#include <os2.h>

namespace {

FILE *g_log = nullptr;
HWND g_frame = 0, g_client = 0;
PFNWP g_frameProc = nullptr;
bool g_placeAtCreate = false;

bool Quiet(ULONG msg) {
    return msg == WM_QUERYWINDOWPARAMS || msg == WM_SETWINDOWPARAMS || msg == WM_MOUSEMOVE ||
           msg == WM_CONTROLPOINTER || msg == WM_PAINT;
}

void Log(const char *who, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (Quiet(msg)) return;
    std::fprintf(g_log, "%s %lx %lx %lx\n", who, static_cast<unsigned long>(msg),
                 static_cast<unsigned long>(reinterpret_cast<uintptr_t>(mp1) & 0xffffffffu),
                 static_cast<unsigned long>(reinterpret_cast<uintptr_t>(mp2) & 0xffffffffu));
    std::fflush(g_log);
}

const char *NameOf(HWND hwnd) {
    if (hwnd == g_frame) return "frame";
    if (hwnd == g_client) return "client";
    if (g_frame && WinQueryWindow(hwnd, QW_PARENT) == g_frame) {
        switch (WinQueryWindowUShort(hwnd, QWS_ID)) {
            case FID_TITLEBAR:
                return "titlebar";
            case FID_MINMAX:
                return "minmax";
            case FID_SYSMENU:
                return "sysmenu";
            case FID_MENU:
                return "menu";
        }
    }
    return "other";
}

VOID EXPENTRY SendHook(HAB, PSMHSTRUCT psmh, BOOL) {
    if (Quiet(psmh->msg)) return;
    char who[32];
    std::snprintf(who, sizeof who, "hook %s", NameOf(psmh->hwnd));
    Log(who, psmh->msg, psmh->mp1, psmh->mp2);
}

MRESULT EXPENTRY ClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    Log("client", msg, mp1, mp2);
    switch (msg) {
        case WM_CREATE:
            WinSetWindowULong(hwnd, 0, 0xC0FFEE42u);
            if (g_placeAtCreate)
                WinSetWindowPos(WinQueryWindow(hwnd, QW_PARENT), 0, 40, 50, 360, 260,
                                SWP_MOVE | SWP_SIZE);
            return 0;
        case WM_PAINT: {
            RECTL r;
            HPS hps = WinBeginPaint(hwnd, 0, &r);
            WinEndPaint(hps);
            return 0;
        }
        case WM_ERASEBACKGROUND:
            return MRFROMSHORT(TRUE);
        case WM_SIZE: {
            HWND list = WinWindowFromID(hwnd, 10);
            if (list)
                WinSetWindowPos(list, 0, 0, 0, SHORT1FROMMP(mp2), SHORT2FROMMP(mp2),
                                SWP_MOVE | SWP_SIZE);
            return 0;
        }
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

MRESULT EXPENTRY FrameSpy(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    Log("frame", msg, mp1, mp2);
    return g_frameProc(hwnd, msg, mp1, mp2);
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 4) return 2;
    g_log = std::fopen(argv[1], "a");
    if (!g_log) return 2;
    ULONG fcf = static_cast<ULONG>(std::strtoul(argv[3], nullptr, 0));
    bool hidden = false, list = false;
    for (int i = 4; i < argc; ++i) {
        hidden |= std::strcmp(argv[i], "hidden") == 0;
        list |= std::strcmp(argv[i], "list") == 0;
        g_placeAtCreate |= std::strcmp(argv[i], "place") == 0;
    }
    HAB hab = WinInitialize(0);
    if (!hab) return 3;
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    if (!hmq) return 4;
    if (!WinRegisterClass(hab, "FrameClient", ClientProc, CS_SIZEREDRAW, 4)) return 5;
    PFN hook = reinterpret_cast<PFN>(reinterpret_cast<void (*)()>(&SendHook));
    if (!WinSetHook(hab, hmq, HK_SENDMSG, hook, 0)) return 6;
    g_frame = WinCreateStdWindow(HWND_DESKTOP, hidden ? 0 : WS_VISIBLE, &fcf, "FrameClient",
                                 argv[2], 0, 0, 1, &g_client);
    if (!g_frame || !g_client) return 7;
    g_frameProc = WinSubclassWindow(g_frame, FrameSpy);
    // Without the shell's position the frame gets one of its own.
    if (!(fcf & FCF_SHELLPOSITION))
        WinSetWindowPos(g_frame, 0, 100, 100, 300, 200, SWP_MOVE | SWP_SIZE);
    if (list) {
        RECTL r;
        WinQueryWindowRect(g_client, &r);
        const char *items[] = {"alpha", "beta", "gamma", "delta", "epsilon"};
        HWND lb = WinCreateWindow(g_client, WC_LISTBOX, "", WS_VISIBLE, 0, 0, r.xRight, r.yTop,
                                  g_client, HWND_TOP, 10, nullptr, nullptr);
        for (const char *item : items)
            if (lb) WinSendMsg(lb, LM_INSERTITEM, MPFROMSHORT(-1), MPFROMP(item));
    }
    std::fprintf(g_log, "ready\n");
    std::fflush(g_log);
    QMSG q;
    while (WinGetMsg(hab, &q, 0, 0, 0)) WinDispatchMsg(hab, &q);
    std::fprintf(g_log, "quit\n");
    std::fflush(g_log);
    WinDestroyWindow(g_frame);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return 0;
}
