// Exit lists and the end of a process: DosExitList, DosExit, and the routines run once, in
// order, on every kind of end (return from main or exit(), DosExit, the terminating and the
// fatal signals), followed by the layer's own cleanup; then the process ends as it would have.
#include <atomic>
#include <cerrno>
#include <csetjmp>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>
#include <vector>

#include "core/module.h"
#include "core/module_table.h"
#include "core/session.h"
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

// The signals that end the process after the exit lists ran.
constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction g_previous[NSIG];  // what each handled signal did before (SIG_DFL, a sanitizer…)
volatile sig_atomic_t g_handled[NSIG];

// Signal handlers hand the work to a watcher thread, which runs the exit lists in an
// ordinary context (a handler may interrupt code that holds any lock).
int g_requestPipe[2] = {-1, -1};
int g_replyPipe[2] = {-1, -1};
std::atomic<bool> g_watcherRunning{false};
constexpr int kFatalReplyTimeoutMs = 10000;  // a fatal signal never waits for ever

int ThreadId() { return static_cast<int>(gettid()); }

enum class Claim { Mine, AlreadyMine, Other };

// Makes the calling thread the one that ends the process.
Claim ClaimExit() {
    int me = ThreadId();
    int expected = 0;
    if (g_exitOwner.compare_exchange_strong(expected, me)) return Claim::Mine;
    return expected == me ? Claim::AlreadyMine : Claim::Other;
}

// Another thread is ending the process: this one waits for the end.
[[noreturn]] void WaitForEnd() {
    for (;;) pause();
}

bool InsideRoutine() { return g_inRoutine && g_exitOwner.load() == ThreadId(); }

// Leaves the running routine and goes on with the next one.
[[noreturn]] void HandOn() { siglongjmp(g_routineJump, 1); }

void CallRoutine(PFNEXITLIST pfn, ULONG reason) {
    if (sigsetjmp(g_routineJump, 1) == 0) {
        g_inRoutine = 1;
        pfn(reason);
    }
    g_inRoutine = 0;
}

// Runs every routine not yet run, lowest order byte first, then the layer cleanups (last
// registered first), then releases this process's module and shared memory references.
void RunExitWork(ULONG reason) {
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
    for (auto it = cleanups.rbegin(); it != cleanups.rend(); ++it) (*it)();
    if (releaseDos && SessionHead()) DosReleaseProcess(static_cast<int>(getpid()));
}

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

// Puts back what the signal did before and delivers it again: a fault repeats when the
// handler returns, any other signal is raised (pending until the handler returns).
void Redeliver(int sig, const siginfo_t *info) {
    sigaction(sig, &g_previous[sig], nullptr);
    bool fault = sig != SIGABRT && info && info->si_code > 0;
    if (!fault) raise(sig);
}

bool IsFatal(int sig) {
    for (int s : kFatalSignals)
        if (s == sig) return true;
    return false;
}

void OnSignal(int sig, siginfo_t *info, void *) {
    int savedErrno = errno;
    if (!g_watcherRunning.load() || g_exitOwner.load() == ThreadId()) {
        // No watcher (a forked child) or a signal while this thread ends the process.
        Redeliver(sig, info);
        errno = savedErrno;
        return;
    }
    bool fatal = IsFatal(sig);
    unsigned char request = static_cast<unsigned char>(sig | (fatal ? 0x80 : 0));
    ssize_t ignored = write(g_requestPipe[1], &request, 1);
    (void)ignored;
    if (fatal) {
        // This thread cannot go on: wait until the exit lists ran, then end as the signal says.
        struct pollfd pfd{g_replyPipe[0], POLLIN, 0};
        unsigned char reply;
        if (poll(&pfd, 1, kFatalReplyTimeoutMs) > 0) ignored = read(g_replyPipe[0], &reply, 1);
        Redeliver(sig, info);
    }
    errno = savedErrno;
}

void *Watcher(void *) {
    for (;;) {
        unsigned char request;
        ssize_t n = read(g_requestPipe[0], &request, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return nullptr;
        int sig = request & 0x7F;
        bool fatal = request & 0x80;
        Claim claim = ClaimExit();
        if (claim == Claim::Mine) RunExitWork(fatal ? TC_TRAP : TC_KILLPROCESS);
        if (fatal) {
            unsigned char reply = 1;
            ssize_t ignored = write(g_replyPipe[1], &reply, 1);
            (void)ignored;
            continue;  // the faulting thread ends the process
        }
        if (claim != Claim::Mine) continue;  // the process is already ending
        sigaction(sig, &g_previous[sig], nullptr);
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, sig);
        pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
        raise(sig);
        // The previous handler returned: end the process as the signal asked.
        std::fflush(nullptr);
        _exit(128 + sig);
    }
}

// Installs the process-end machinery once: the atexit routine, the watcher thread and the
// signal handlers (a signal the program ignores stays ignored). g_mutex held.
void InstallLocked() {
    if (g_installed) return;
    g_installed = true;
    if (!g_atexitRegistered) {
        g_atexitRegistered = true;
        std::atexit(AtExit);
    }
    if (pipe2(g_requestPipe, O_CLOEXEC) != 0 || pipe2(g_replyPipe, O_CLOEXEC) != 0) return;
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &old);  // the watcher takes no signals
    pthread_t thread;
    if (pthread_create(&thread, nullptr, Watcher, nullptr) == 0) {
        pthread_detach(thread);
        g_watcherRunning.store(true);
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    if (!g_watcherRunning.load()) return;
    auto install = [](int sig) {
        struct sigaction current{};
        sigaction(sig, nullptr, &current);
        bool ours = (current.sa_flags & SA_SIGINFO) && current.sa_sigaction == OnSignal;
        if (!ours) {
            if (!(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_IGN) return;
            g_previous[sig] = current;
        }
        struct sigaction action{};
        action.sa_sigaction = OnSignal;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESTART;
        sigemptyset(&action.sa_mask);
        sigaction(sig, &action, nullptr);
        g_handled[sig] = 1;
    };
    for (int sig : kEndSignals) install(sig);
    for (int sig : kFatalSignals) install(sig);
}

// Whether thread `tid` of this process still runs (an ended main thread stays listed as
// a zombie until the process ends).
bool ThreadRuns(const char *tid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/task/%s/stat", tid);
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char buf[512];
    ssize_t n = read(fd, buf, sizeof buf - 1);
    close(fd);
    if (n <= 0) return false;
    buf[n] = '\0';
    const char *paren = std::strrchr(buf, ')');
    return paren && paren[1] == ' ' && paren[2] != 'Z' && paren[2] != 'X';
}

// Counts the running threads of this process, the watcher not included.
unsigned ThreadCount() {
    unsigned count = 0;
    if (DIR *d = opendir("/proc/self/task")) {
        while (dirent *e = readdir(d))
            if (e->d_name[0] != '.' && ThreadRuns(e->d_name)) ++count;
        closedir(d);
    }
    if (g_watcherRunning.load() && count > 0) --count;
    return count;
}

void ClosePipe(int (&fds)[2]) {
    for (int &fd : fds) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
}

[[maybe_unused]] const bool g_forkHandlers = [] {
    pthread_atfork([] { g_mutex.lock(); }, [] { g_mutex.unlock(); },
                   [] {
                       // A forked child starts with no exit lists and no watcher; its
                       // handlers redeliver signals until it installs its own.
                       g_mutex.unlock();
                       g_routines.clear();
                       g_cleanups.clear();
                       g_releaseDos = false;
                       g_installed = false;
                       g_watcherRunning.store(false);
                       g_exitOwner.store(0);
                       ClosePipe(g_requestPipe);
                       ClosePipe(g_replyPipe);
                   });
    return true;
}();

}  // namespace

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
