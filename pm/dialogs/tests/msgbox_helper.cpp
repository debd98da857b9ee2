// A program for the message box tests: a standard window "MbOwner" whose client logs the
// WM_HELP it gets, and a message box owned by that client. Lines of the log:
//   help ID        the client got WM_HELP with mp1 ID (the box's Help button)
//   sends N        how many WM_USER sends the client answered while the box was open
//   result R       what WinMessageBox returned
// pm_msgbox_helper LOG STYLE TEXT: STYLE the MB_ flags (a number).
#include <cstdio>
#include <cstdlib>

#define INCL_WIN
#include <os2.h>

namespace {

FILE *g_log = nullptr;
long g_sends = 0;

MRESULT EXPENTRY ClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_USER) return MRFROMLONG(++g_sends);
    if (msg == WM_HELP) {
        std::fprintf(g_log, "help %u\n", SHORT1FROMMP(mp1));
        std::fflush(g_log);
        return 0;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 4) return 2;
    g_log = std::fopen(argv[1], "a");
    if (!g_log) return 2;
    ULONG style = static_cast<ULONG>(std::strtoul(argv[2], nullptr, 0));
    HAB hab = WinInitialize(0);
    if (!hab) return 3;
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    if (!hmq) return 4;
    if (!WinRegisterClass(hab, "MbOwnerClient", ClientProc, 0, 0)) return 5;
    ULONG fcf = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER;
    HWND client = 0;
    HWND owner = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &fcf, "MbOwnerClient", "MbOwner", 0,
                                    0, 1, &client);
    if (!owner) return 6;
    WinSetWindowPos(owner, 0, 20, 20, 500, 400, SWP_MOVE | SWP_SIZE);
    ULONG result = WinMessageBox(HWND_DESKTOP, client, argv[3], "Box Title", 77, style);
    std::fprintf(g_log, "sends %ld\nresult %lu\n", g_sends, static_cast<unsigned long>(result));
    std::fflush(g_log);
    WinDestroyWindow(owner);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return 0;
}
