// A program for the file dialog tests: a standard window "FdOwner" and a file dialog owned by
// its client. Lines of the log:
//   return R       FILEDLG.lReturn
//   file NAME      FILEDLG.szFullFile after the dialog
//   ran B          whether WinFileDlg gave nonzero
// pm_filedlg_helper LOG FL FULLFILE [CWD]: FL the FDS_ flags (a number), FULLFILE the initial
// szFullFile, CWD the directory to run in.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#define INCL_WIN
#include <os2.h>

int main(int argc, char **argv) {
    if (argc < 4) return 2;
    FILE *log = std::fopen(argv[1], "a");
    if (!log) return 2;
    if (argc > 4 && chdir(argv[4]) != 0) return 2;
    HAB hab = WinInitialize(0);
    if (!hab) return 3;
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    if (!hmq) return 4;
    ULONG fcf = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER;
    HWND client = 0;
    HWND owner =
        WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &fcf, WC_STATIC, "FdOwner", 0, 0, 1, &client);
    if (!owner) return 6;
    WinSetWindowPos(owner, 0, 20, 20, 300, 200, SWP_MOVE | SWP_SIZE);
    FILEDLG fd{};
    fd.cbSize = sizeof fd;
    fd.fl = static_cast<ULONG>(std::strtoul(argv[2], nullptr, 0));
    fd.pszTitle = const_cast<PSZ>("Pick File");
    std::snprintf(fd.szFullFile, sizeof fd.szFullFile, "%s", argv[3]);
    HWND ran = WinFileDlg(HWND_DESKTOP, client, &fd);
    std::fprintf(log, "return %ld\nfile %s\nran %d\n", static_cast<long>(fd.lReturn), fd.szFullFile,
                 ran ? 1 : 0);
    std::fflush(log);
    WinDestroyWindow(owner);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return 0;
}
