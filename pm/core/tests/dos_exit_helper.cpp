// A program that registers exit-list routines and then ends in the way its first argument
// names; each routine appends "name:reason" to the log file named by the second argument.
#define INCL_DOS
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

#include "core/module.h"

namespace {

const char *g_log = nullptr;

void Log(const char *what, ULONG reason) {
    int fd = open(g_log, O_WRONLY | O_APPEND | O_CREAT, 0600);
    if (fd < 0) return;
    char line[64];
    int n = std::snprintf(line, sizeof line, "%s:%lu\n", what, static_cast<unsigned long>(reason));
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
void APIENTRY Second(ULONG reason) { Log("second", reason); }
// Calls DosExit inside the exit list: the list goes on, nothing runs twice.
void APIENTRY Third(ULONG reason) {
    Log("third", reason);
    DosExit(EXIT_PROCESS, 99);
    Log("third-after-dosexit", reason);
}
void APIENTRY Removed(ULONG reason) { Log("removed", reason); }
void Cleanup() { Log("cleanup", 0); }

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

[[noreturn]] void EndByExit() { std::exit(3); }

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
