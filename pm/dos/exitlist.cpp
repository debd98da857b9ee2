// Exit lists: DosExitList, DosExit, and the routines run once, in order, on every kind of
// end (return from main or exit(), DosExit, and the signals of end_signals.cpp), followed by
// the layer's own cleanup; then the process ends as it would have.
#include <atomic>
#include <csetjmp>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <mutex>
#include <pthread.h>
#include <unistd.h>
#include <vector>

#include "core/process_info.h"
#include "core/session.h"
#include "dos/exitlist.h"
#include "dos/module.h"
#include "dos/dos_tables.h"
#include "dos/process_end.h"
#include "pm/dos.h"

namespace pm {

namespace {

struct Routine {
    PFNEXITLIST pfn;
    unsigned order;  // the order byte of EXLST_ADD: lower runs first
    uint64_t seq;    // registration order among equal order bytes
    bool ran;
};

// Guards the lists and the installation state below.
std::mutex g_mutex;
std::vector<Routine> g_routines;
std::vector<void (*)()> g_cleanups;
uint64_t g_seq = 0;
bool g_releaseDos = false;
bool g_installed = false;
bool g_atexitRegistered = false;

// The thread ending the process (its kernel thread id), 0 while the process runs.
std::atomic<int> g_exitOwner{0};
// Where a routine that hands on (EXLST_EXIT, DosExit) resumes the run of the list.
sigjmp_buf g_routineJump;
volatile sig_atomic_t g_inRoutine = 0;

}  // namespace

namespace process_end {

int ThreadId() {
    return static_cast<int>(gettid());
}

// Makes the calling thread the one that ends the process.
Claim ClaimExit() {
    int me = ThreadId();
    int expected = 0;
    if (g_exitOwner.compare_exchange_strong(expected, me)) return Claim::Mine;
    return expected == me ? Claim::AlreadyMine : Claim::Other;
}

int ExitOwner() {
    return g_exitOwner.load();
}

[[noreturn]] void WaitForEnd() {
    for (;;) pause();
}

}  // namespace process_end

using namespace process_end;

namespace {

bool InsideRoutine() {
    return g_inRoutine && g_exitOwner.load() == ThreadId();
}

// Leaves the running routine and goes on with the next one.
[[noreturn]] void HandOn() {
    siglongjmp(g_routineJump, 1);
}

void CallRoutine(PFNEXITLIST pfn, ULONG reason) {
    if (sigsetjmp(g_routineJump, 1) == 0) {
        g_inRoutine = 1;
        pfn(reason);
    }
    g_inRoutine = 0;
}

}  // namespace

// Runs every routine not yet run, lowest order byte first, then releases this process's
// module and shared memory references, then runs the layer cleanups (last registered first).
void process_end::RunExitWork(ULONG reason) {
    for (;;) {
        PFNEXITLIST next = nullptr;
        {
            std::lock_guard<std::mutex> lock(g_mutex);
            Routine *best = nullptr;
            for (Routine &r : g_routines)
                if (!r.ran && (!best || r.order < best->order ||
                               (r.order == best->order && r.seq < best->seq)))
                    best = &r;
            if (best) {
                best->ran = true;
                next = best->pfn;
            }
        }
        if (!next) break;
        CallRoutine(next, reason);
    }
    std::vector<void (*)()> cleanups;
    bool releaseDos;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        cleanups = g_cleanups;
        releaseDos = g_releaseDos;
    }
    // The Dos references go first: a layer cleanup may leave the session.
    if (releaseDos) DosReleaseAtProcessEnd();
    for (auto it = cleanups.rbegin(); it != cleanups.rend(); ++it) (*it)();
}

namespace {

// Normal end: return from main, exit(), the last thread ending.
void AtExit() {
    switch (ClaimExit()) {
        case Claim::Mine:
            RunExitWork(TC_EXIT);
            break;
        case Claim::AlreadyMine:
            break;  // exit() called while the process is already ending: let it finish
        case Claim::Other:
            WaitForEnd();
    }
}

// Installs the process-end machinery once: the atexit routine and the end signals.
// g_mutex held.
void InstallLocked() {
    if (g_installed) return;
    g_installed = true;
    if (!g_atexitRegistered) {
        g_atexitRegistered = true;
        std::atexit(AtExit);
    }
    InstallEndSignals();
}

// Counts the running threads of this process, the watcher not included.
unsigned ThreadCount() {
    unsigned count = 0;
    if (DIR *d = opendir("/proc/self/task")) {
        while (dirent *e = readdir(d))
            if (e->d_name[0] != '.' && ThreadRuns(static_cast<int32_t>(std::atoi(e->d_name))))
                ++count;
        closedir(d);
    }
    if (WatcherRunning() && count > 0) --count;
    return count;
}

[[maybe_unused]] const bool g_forkHandlers = [] {
    pthread_atfork([] { g_mutex.lock(); }, [] { g_mutex.unlock(); },
                   [] {
                       // A forked child starts with no exit lists of its own.
                       g_mutex.unlock();
                       g_routines.clear();
                       g_cleanups.clear();
                       g_releaseDos = false;
                       g_installed = false;
                       g_exitOwner.store(0);
                   });
    return true;
}();

}  // namespace

void ExitListRunUnderSessionLock(void (*fn)()) {
    if (!SessionHead()) return;
    SessionLock lock;
    fn();
}

void AddLayerCleanup(void (*fn)()) {
    if (!fn) return;
    std::lock_guard<std::mutex> lock(g_mutex);
    InstallLocked();
    g_cleanups.push_back(fn);
}

void DosEnsureProcessEndCleanup() {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_releaseDos && g_installed) return;
    InstallLocked();
    g_releaseDos = true;
}

}  // namespace pm

using namespace pm;

extern "C" {

PMAPI APIRET APIENTRY DosExitList(ULONG ordercode, PFNEXITLIST pfn) {
    switch (ordercode & 0xFF) {
        case EXLST_ADD: {
            if (!pfn || (ordercode & 0xFFFF0000u)) return ERROR_INVALID_PARAMETER;
            unsigned order = (ordercode >> 8) & 0xFF;
            std::lock_guard<std::mutex> lock(g_mutex);
            InstallLocked();
            for (Routine &r : g_routines) {
                if (r.pfn == pfn) {  // added again: the new order byte applies
                    r.order = order;
                    return NO_ERROR;
                }
            }
            g_routines.push_back(Routine{pfn, order, ++g_seq, false});
            return NO_ERROR;
        }
        case EXLST_REMOVE: {
            if (!pfn || (ordercode & ~0xFFu)) return ERROR_INVALID_PARAMETER;
            std::lock_guard<std::mutex> lock(g_mutex);
            for (auto it = g_routines.begin(); it != g_routines.end(); ++it) {
                if (it->pfn == pfn && !it->ran) {
                    g_routines.erase(it);
                    return NO_ERROR;
                }
            }
            return ERROR_INVALID_PARAMETER;
        }
        case EXLST_EXIT:
            if (InsideRoutine()) HandOn();
            return ERROR_INVALID_FUNCTION;  // only an exit-list routine may hand on
        default:
            return ERROR_INVALID_FUNCTION;
    }
}

PMAPI VOID APIENTRY DosExit(ULONG action, ULONG result) {
    // Inside an exit-list routine the process is already ending: go on with the next routine.
    if (InsideRoutine()) HandOn();
    if (action == EXIT_THREAD && ThreadCount() > 1) pthread_exit(nullptr);
    switch (ClaimExit()) {
        case Claim::Mine:
            RunExitWork(TC_EXIT);
            [[fallthrough]];
        case Claim::AlreadyMine:
            std::fflush(nullptr);
            _exit(static_cast<int>(result));
        case Claim::Other:
            if (action == EXIT_THREAD) pthread_exit(nullptr);
            WaitForEnd();
    }
    _exit(static_cast<int>(result));
}

}  // extern "C"
