// Runs one dialog template of the module TRAVEX modally, as the program does, with a dialog
// procedure that writes each command it gets to a log ("command <id>" lines) and ends the
// dialog on DID_OK and DID_CANCEL only. Usage: travex_dialog_run_helper DIALOG-ID LOG.
// The exit status is the dialog's result.
#include <cstdio>
#include <cstdlib>

#define INCL_DOS
#define INCL_WIN
#include <os2.h>

namespace {

FILE *logFile = nullptr;

MRESULT EXPENTRY LoggingDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_COMMAND: {
            USHORT id = SHORT1FROMMP(mp1);
            std::fprintf(logFile, "command %u\n", id);
            std::fflush(logFile);
            if (id == DID_OK || id == DID_CANCEL) WinDismissDlg(hwnd, id);
            return 0;
        }
        case WM_CONTROL:
            return 0;
        default:
            return WinDefDlgProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: travex_dialog_run_helper DIALOG-ID LOG\n");
        return 100;
    }
    logFile = std::fopen(argv[2], "w");
    if (!logFile) return 101;
    HAB hab = WinInitialize(0);
    HMQ hmq = hab ? WinCreateMsgQueue(hab, 0) : 0;
    if (!hmq) return 102;
    HMODULE hmod = 0;
    char failed[64] = "";
    if (DosLoadModule(failed, sizeof failed, "TRAVEX", &hmod) != 0) return 103;
    ULONG id = std::strtoul(argv[1], nullptr, 10);
    ULONG result = WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, LoggingDlgProc, hmod, id, nullptr);
    std::fprintf(logFile, "result %lu\n", static_cast<unsigned long>(result));
    std::fclose(logFile);
    DosFreeModule(hmod);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return static_cast<int>(result & 0xFF);
}
