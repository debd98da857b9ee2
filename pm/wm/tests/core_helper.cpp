// A program for the core tests: it joins the desktop, creates a window named by its first
// argument and answers the helper messages (core_protocol.h) until WM_QUIT.
//   pm_core_helper NAME [QUEUE_SIZE] [idle|exitlist|worker|idle8|ignoreterm]
// "idle" creates the window and then sleeps without reading its queue; "exitlist" ends
// without cleaning up and reports from its exit-list routine whether the window is there;
// "worker" creates the window on a second thread, the main thread only waiting; "idle8"
// creates windows NAME.1 .. NAME.8 on eight threads, each with a queue of QUEUE_SIZE that
// it never reads, then creates NAME and reads its queue; "ignoreterm" ignores SIGTERM.
// When its message loop ends the helper exits 0.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <unistd.h>

#include "core_protocol.h"

namespace {
std::string g_name;
HWND g_hwnd = 0;

// With "exitlist": at the end the window is still there for the exit-list routine.
VOID APIENTRY ExitRoutine(ULONG) {
    char text[64] = "";
    WinQueryWindowText(g_hwnd, sizeof text, text);
    std::printf("exit list: window %s, text \"%s\"\n", WinIsWindow(0, g_hwnd) ? "alive" : "gone",
                text);
    std::fflush(stdout);
    DosExitList(EXLST_EXIT, nullptr);
}

MRESULT EXPENTRY HelperProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case HM_ADD:
            return MRFROMLONG(LONGFROMMP(mp1) + 1);
        case HM_NEST: {
            MRESULT r = WinSendMsg(HWNDFROMMP(mp1), HM_NESTED, 0, mp2);
            return MRFROMLONG(LONGFROMMR(r) + 1000);
        }
        case HM_POST_BURST: {
            ULONG posted = 0;
            for (ULONG i = 0; i < LONGFROMMP(mp2); ++i)
                if (WinPostMsg(HWNDFROMMP(mp1), HM_BURST_BASE + i % 3, MPFROMLONG(i), 0)) ++posted;
            return MRFROMLONG(posted);
        }
        case HM_HANG:
            for (;;) pause();
        case HM_DESTROY:
            WinDestroyWindow(hwnd);
            return MRFROMLONG(1);
        case HM_PID:
            return MRFROMLONG(getpid());
        case HM_QUERY_TEXT: {
            char buf[256];
            LONG n = WinQueryWindowText(HWNDFROMMP(mp1), sizeof buf, buf);
            WinSetWindowText(hwnd, buf);
            return MRFROMLONG(n);
        }
        case HM_SET_TEXT:
            return MRFROMLONG(WinSetWindowText(HWNDFROMMP(mp1), "set by helper"));
        case HM_SEND_TO:
            return WinSendMsg(HWNDFROMMP(mp1), HM_ADD, mp2, 0);
        case LM_INSERTITEM:  // takes the item text as its own window text
            WinSetWindowText(hwnd, static_cast<PCSZ>(mp2));
            return MRFROMLONG(std::strlen(static_cast<PCSZ>(mp2)));
        case LM_QUERYITEMTEXT: {  // "item N" into a buffer of SHORT2FROMMP(mp1) bytes
            int n = std::snprintf(static_cast<char *>(mp2), SHORT2FROMMP(mp1), "item %u",
                                  SHORT1FROMMP(mp1));
            return MRFROMLONG(n);
        }
        case MM_QUERYITEMTEXT: {  // fills all SHORT2FROMMP(mp1) bytes it is given: 'y's, a 0
            USHORT n = SHORT2FROMMP(mp1);
            if (!mp2 || !n) return 0;
            std::memset(mp2, 'y', n - 1u);
            static_cast<char *>(mp2)[n - 1u] = '\0';
            return MRFROMLONG(n - 1u);
        }
        case HM_IN_SEND:
            return MRFROMLONG(WinInSendMsg(WinQueryAnchorBlock(hwnd)));
        case HM_END_QUEUE:
            WinDestroyMsgQueue(WinQueryWindowULong(hwnd, QWL_HMQ));
            return MRFROMLONG(7);
        case HM_END_ANCHOR:
        case HM_END_ANCHOR_HANG: {
            HAB hab = WinQueryAnchorBlock(hwnd);
            WinDestroyMsgQueue(WinQueryWindowULong(hwnd, QWL_HMQ));
            WinTerminate(hab);
            if (msg == HM_END_ANCHOR_HANG)
                for (;;) pause();
            return MRFROMLONG(7);
        }
        case HM_END_THREAD:
            DosExit(EXIT_THREAD, 0);
            return 0;
        case HM_START_TIMER:
            return MRFROMLONG(WinStartTimer(WinQueryAnchorBlock(hwnd), hwnd, 1, LONGFROMMP(mp1)));
        case HM_SHOW_WINDOW:
            return MRFROMLONG(WinCreateWindow(HWND_DESKTOP, "CoreHelper", "shown", WS_VISIBLE, 0, 0,
                                              50, 50, 0, HWND_TOP, 8, nullptr, nullptr));
        case HM_INSTALL_HOOK: {
            HMODULE hmod = 0;
            char fail[80];
            if (DosLoadModule(fail, sizeof fail, "core_test_hooks", &hmod) != NO_ERROR) return 0;
            PFN pfn = nullptr;
            LONG type = static_cast<LONG>(LONGFROMMP(mp2));
            if (DosQueryProcAddr(hmod, 0, type == HK_INPUT ? "CoreInputHook" : "CoreSendHook",
                                 &pfn) != NO_ERROR)
                return 0;
            return MRFROMLONG(
                WinSetHook(WinQueryAnchorBlock(hwnd), LONGFROMMP(mp1), type, pfn, hmod));
        }
        default:
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}
// Joins, makes the window and runs the message loop on the calling thread.
int RunWindow(LONG queueSize, bool idle, bool exitList) {
    HAB hab = WinInitialize(0);
    if (!hab) return 3;
    HMQ hmq = WinCreateMsgQueue(hab, queueSize);
    if (!hmq) return 4;
    if (!WinRegisterClass(hab, "CoreHelper", HelperProc, 0, 8)) return 5;
    HWND hwnd = WinCreateWindow(HWND_OBJECT, "CoreHelper", g_name.c_str(), 0, 0, 0, 0, 0, 0,
                                HWND_TOP, 7, nullptr, nullptr);
    if (!hwnd) return 6;
    g_hwnd = hwnd;
    if (idle)
        for (;;) pause();
    QMSG qmsg;
    while (WinGetMsg(hab, &qmsg, 0, 0, 0)) WinDispatchMsg(hab, &qmsg);
    if (exitList) return 0;   // ends without cleaning up: the exit list and the layer do it
    WinDestroyMsgQueue(hmq);  // fails harmlessly when a procedure ended it already
    WinTerminate(hab);
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 2) return 2;
    g_name = argv[1];
    LONG queueSize = argc > 2 ? std::atol(argv[2]) : 0;
    std::string mode = argc > 3 ? argv[3] : "";
    bool exitList = mode == "exitlist";
    if (exitList) DosExitList(EXLST_ADD, ExitRoutine);
    if (mode == "ignoreterm") signal(SIGTERM, SIG_IGN);
    if (mode == "idle8") {
        for (int k = 1; k <= 8; ++k) {
            std::thread idler([queueSize, k] {
                HAB hab = WinInitialize(0);
                if (!hab || !WinCreateMsgQueue(hab, queueSize)) return;
                if (!WinRegisterClass(hab, "CoreHelper", HelperProc, 0, 8)) return;
                std::string name = g_name + "." + std::to_string(k);
                WinCreateWindow(HWND_OBJECT, "CoreHelper", name.c_str(), 0, 0, 0, 0, 0, 0, HWND_TOP,
                                7, nullptr, nullptr);
                for (;;) pause();
            });
            idler.detach();
        }
        return RunWindow(0, false, false);
    }
    if (mode == "worker") {
        std::thread worker([queueSize] { RunWindow(queueSize, false, false); });
        worker.detach();
        for (;;) pause();
    }
    return RunWindow(queueSize, mode == "idle", exitList);
}
