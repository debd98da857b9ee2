// A program for the dialog tests: a standard window "DlgOwner" whose client counts the
// WM_USER sends it gets, and a dialog of its resources run with WinDlgBox owned by it. Every
// line goes to the log:
//   initdlg FOCUSID PARAM V   WM_INITDLG: the id of mp1's window, the value mp2 points at,
//                             whether the dialog was visible then
//   command ID USER           WM_COMMAND to the dialog, with what QWL_USER holds
//   help FOCUSID              WM_HELP to the dialog, with the id of the focus window
//   sends N                   the client's count of WM_USER sends when the dialog ended
//   owner D E                 D: the owner frame was disabled at the last command; E: it is
//                             enabled again after the dialog
//   result R                  what WinDlgBox returned
// pm_dialog_helper LOG DIALOGID [focuscancel]: focuscancel makes WM_INITDLG put the focus
// on the Cancel button and answer TRUE.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#define INCL_WIN
#include <os2.h>

#include "dialog_ids.h"

namespace {

FILE *g_log = nullptr;
bool g_focusCancel = false;
HWND g_owner = 0;
long g_sends = 0;
bool g_ownerDisabled = false;

MRESULT EXPENTRY ClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_USER) return MRFROMLONG(++g_sends);
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

MRESULT EXPENTRY DlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_INITDLG: {
            HWND focus = HWNDFROMMP(mp1);
            long *param = static_cast<long *>(PVOIDFROMMP(mp2));
            std::fprintf(g_log, "initdlg %u %ld %d\n",
                         focus ? WinQueryWindowUShort(focus, QWS_ID) : 0, param ? *param : -1L,
                         WinIsWindowVisible(hwnd) ? 1 : 0);
            std::fflush(g_log);
            WinSetWindowULong(hwnd, QWL_USER, 0x5151u);
            if (g_focusCancel) {
                WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, DID_CANCEL));
                return MRFROMSHORT(TRUE);
            }
            return MRFROMSHORT(FALSE);
        }
        case WM_HELP: {
            HWND focus = WinQueryFocus(HWND_DESKTOP);
            std::fprintf(g_log, "help %u\n", focus ? WinQueryWindowUShort(focus, QWS_ID) : 0);
            std::fflush(g_log);
            break;
        }
        case WM_COMMAND:
            g_ownerDisabled = !WinIsWindowEnabled(g_owner);
            std::fprintf(g_log, "command %u %lx\n", SHORT1FROMMP(mp1),
                         static_cast<unsigned long>(WinQueryWindowULong(hwnd, QWL_USER)));
            std::fflush(g_log);
            break;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 3) return 2;
    g_log = std::fopen(argv[1], "a");
    if (!g_log) return 2;
    ULONG id = static_cast<ULONG>(std::strtoul(argv[2], nullptr, 0));
    g_focusCancel = argc > 3 && std::strcmp(argv[3], "focuscancel") == 0;
    HAB hab = WinInitialize(0);
    if (!hab) return 3;
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    if (!hmq) return 4;
    if (!WinRegisterClass(hab, "DlgOwnerClient", ClientProc, 0, 0)) return 5;
    ULONG fcf = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER;
    HWND client = 0;
    g_owner = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &fcf, "DlgOwnerClient", "DlgOwner", 0, 0,
                                 1, &client);
    if (!g_owner) return 6;
    WinSetWindowPos(g_owner, 0, 20, 20, 600, 500, SWP_MOVE | SWP_SIZE);
    long param = 4242;
    ULONG result = WinDlgBox(HWND_DESKTOP, client, DlgProc, 0, id, &param);
    bool enabledAfter = WinIsWindowEnabled(g_owner) != 0;
    std::fprintf(g_log, "sends %ld\nowner %d %d\nresult %lu\n", g_sends, g_ownerDisabled ? 1 : 0,
                 enabledAfter ? 1 : 0, static_cast<unsigned long>(result));
    std::fflush(g_log);
    WinDestroyWindow(g_owner);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return 0;
}
