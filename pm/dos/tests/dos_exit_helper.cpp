// A program that registers exit-list routines and then ends in the way its first argument
// names; each routine appends "name:reason" to the log file named by the second argument.
#define INCL_DOS
#define INCL_WIN
#include <os2.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <string>
#include <unistd.h>

#include "dos/exitlist.h"
#include "dos/module.h"

namespace {

const char *g_log = nullptr;
bool g_logThread = false;  // also log whether the routine runs on the main thread

void Log(const char *what, ULONG reason) {
    int fd = open(g_log, O_WRONLY | O_APPEND | O_CREAT, 0600);
    if (fd < 0) return;
    char line[64];
    const char *where = !g_logThread ? "" : gettid() == getpid() ? ":main" : ":other";
    int n = std::snprintf(line, sizeof line, "%s:%lu%s\n", what, static_cast<unsigned long>(reason),
                          where);
    if (write(fd, line, static_cast<size_t>(n)) < 0) {
    }
    close(fd);
}

// Hands on explicitly; the line after it must never be logged.
void APIENTRY First(ULONG reason) {
    Log("first", reason);
    DosExitList(EXLST_EXIT, nullptr);
    Log("first-after-exit", reason);
}
// Returns plainly.
void APIENTRY Second(ULONG reason) {
    Log("second", reason);
}
// Calls DosExit inside the exit list: the list goes on, nothing runs twice.
void APIENTRY Third(ULONG reason) {
    Log("third", reason);
    DosExit(EXIT_PROCESS, 99);
    Log("third-after-dosexit", reason);
}
void APIENTRY Removed(ULONG reason) {
    Log("removed", reason);
}
void Cleanup() {
    Log("cleanup", 0);
}

void Ready() {
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
}

// Threads of this process that are still running.
int LiveThreads() {
    int count = 0;
    DIR *d = opendir("/proc/self/task");
    if (!d) return -1;
    while (dirent *e = readdir(d)) {
        if (e->d_name[0] == '.') continue;
        std::string stat = std::string("/proc/self/task/") + e->d_name + "/stat";
        FILE *f = std::fopen(stat.c_str(), "r");
        if (!f) continue;
        char buf[512] = "";
        size_t n = std::fread(buf, 1, sizeof buf - 1, f);
        std::fclose(f);
        buf[n] = '\0';
        const char *paren = std::strrchr(buf, ')');
        if (paren && paren[1] == ' ' && paren[2] != 'Z' && paren[2] != 'X') ++count;
    }
    closedir(d);
    return count;
}

void *DosExitFromThread(void *) {
    DosExit(EXIT_PROCESS, 6);
    return nullptr;
}

// Waits until the main thread has ended, logs, then ends itself as the last thread.
void *LastThread(void *) {
    while (LiveThreads() > 2) usleep(1000);  // this thread and the exit-list watcher
    Log("worker", 0);
    DosExit(EXIT_THREAD, 4);
    return nullptr;
}

[[noreturn]] void EndByExit() {
    std::exit(3);
}

HWND g_hwnd = 0;

MRESULT EXPENTRY AnswerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_USER) return MRFROMLONG(77);
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// Uses the window of the main thread from the exit list: it works only on that thread.
void APIENTRY WindowRoutine(ULONG reason) {
    LONG sent = LONGFROMMR(WinSendMsg(g_hwnd, WM_USER, 0, 0));
    BOOL destroyed = WinDestroyWindow(g_hwnd);
    char what[64];
    std::snprintf(what, sizeof what, "window:sent=%ld:destroyed=%lu", static_cast<long>(sent),
                  static_cast<unsigned long>(destroyed));
    Log(what, reason);
}

// Needs the session lock.
void APIENTRY LockRoutine(ULONG reason) {
    void *p = nullptr;
    char what[48];
    std::snprintf(what, sizeof what, "locked:rc=%lu",
                  static_cast<unsigned long>(
                      DosAllocSharedMem(&p, "\\SHAREMEM\\INLOCK2", 4096, PAG_READ | PAG_WRITE)));
    Log(what, reason);
}

// Signals itself while holding the session lock: the routines may run only after it.
void SignalInsideLock() {
    raise(SIGTERM);
    Log("lock-released-next", 0);
}

// Joins the desktop with a window and waits in the message loop.
int RunWindow() {
    HAB hab = WinInitialize(0);
    if (!hab || !WinCreateMsgQueue(hab, 0)) return 70;
    if (!WinRegisterClass(hab, "DosExitHelper", AnswerProc, 0, 0)) return 71;
    g_hwnd = WinCreateWindow(HWND_OBJECT, "DosExitHelper", "dos-exit-window", 0, 0, 0, 0, 0, 0,
                             HWND_TOP, 1, nullptr, nullptr);
    if (!g_hwnd || DosExitList(EXLST_ADD | 0x0100, WindowRoutine)) return 72;
    Ready();
    QMSG qmsg;
    while (WinGetMsg(hab, &qmsg, 0, 0, 0)) WinDispatchMsg(hab, &qmsg);
    return 73;
}

// Prints its thread id for the test to signal, then waits.
void *ReportAndWait(void *) {
    std::printf("ready %d\n", static_cast<int>(gettid()));
    std::fflush(stdout);
    for (;;) pause();
    return nullptr;
}

// Faults on a thread other than the main thread.
void *FaultOnThread(void *) {
    void *page = mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    *static_cast<volatile int *>(page) = 1;
    return nullptr;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 3) return 64;
    const std::string mode = argv[1];
    g_log = argv[2];
    pm::AddLayerCleanup(Cleanup);
    if (DosExitList(EXLST_ADD | 0x3000, Third) || DosExitList(EXLST_ADD | 0x1000, First) ||
        DosExitList(EXLST_ADD | 0x2000, Second) || DosExitList(EXLST_ADD | 0x0500, Removed) ||
        DosExitList(EXLST_REMOVE, Removed))
        return 65;
    if (mode == "return") return 7;
    if (mode == "exit") EndByExit();
    if (mode == "dosexit") DosExit(EXIT_PROCESS, 5);
    pthread_t t;
    if (mode == "dosexit-thread") {
        pthread_create(&t, nullptr, DosExitFromThread, nullptr);
        for (;;) pause();
    }
    if (mode == "exit-thread") {
        pthread_create(&t, nullptr, LastThread, nullptr);
        DosExit(EXIT_THREAD, 1);
        return 66;  // not reached: only the main thread ends here
    }
    if (mode == "window-return") {  // joins with a window, then returns from main
        g_logThread = true;
        HAB hab = WinInitialize(0);
        if (!hab || !WinCreateMsgQueue(hab, 0) ||
            !WinRegisterClass(hab, "DosExitHelper", AnswerProc, 0, 0))
            return 70;
        g_hwnd = WinCreateWindow(HWND_OBJECT, "DosExitHelper", "dos-exit-window", 0, 0, 0, 0, 0, 0,
                                 HWND_TOP, 1, nullptr, nullptr);
        if (!g_hwnd || DosExitList(EXLST_ADD | 0x0100, WindowRoutine)) return 72;
        return 8;
    }
    if (mode == "window") {
        g_logThread = true;
        return RunWindow();
    }
    if (mode == "signal-in-lock") {
        void *p = nullptr;  // joins the session of PM_SESSION
        if (DosAllocSharedMem(&p, "\\SHAREMEM\\INLOCK1", 4096, PAG_READ | PAG_WRITE) ||
            DosExitList(EXLST_ADD | 0x0100, LockRoutine))
            return 74;
        pm::ExitListRunUnderSessionLock(SignalInsideLock);
        return 75;  // not reached: the signal ends the process once the lock is released
    }
    if (mode == "signal-thread") {  // the signal reaches a second thread; main waits
        g_logThread = true;
        pthread_create(&t, nullptr, ReportAndWait, nullptr);
        for (;;) pause();
    }
    if (mode == "segv-thread") {
        g_logThread = true;
        pthread_create(&t, nullptr, FaultOnThread, nullptr);
        for (;;) pause();
    }
    if (mode == "signal") {
        Ready();
        for (;;) pause();
    }
    if (mode == "segv") {  // a real fault: a write to a read-only page
        void *page = mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        *static_cast<volatile int *>(page) = 1;
    }
    if (mode == "abort") std::abort();
    return 67;
}
