// The signals that end a process: SIGTERM, SIGINT, SIGHUP, SIGQUIT and the fatal ones run the
// exit lists before the process ends as the signal says. A signalled end runs the routines
// on the main thread, as the platform runs them on thread 1; a watcher thread ends the
// process when they do not finish in time and runs them itself when the main thread is gone.
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "core/process_info.h"
#include "core/session.h"
#include "dos/process_end.h"
#include "pm/dos.h"

namespace pm::process_end {

namespace {

// The signals that end the process after the exit lists ran.
constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction g_previous[NSIG];  // what each handled signal did before (SIG_DFL, a sanitizer…)
volatile sig_atomic_t g_handled[NSIG];

// A signalled end runs the routines on the main thread (the thread of its windows and
// queue). A watcher thread keeps watch: it ends the process as the signal says when the
// routines do not finish in time (the signal may have interrupted code holding a lock the
// routines need), and runs the routines itself when the main thread has already ended.
int g_watchPipe[2] = {-1, -1};                 // requests to the watcher: one byte each
int g_replyPipe[2] = {-1, -1};                 // to faulting threads: the routines have run
int g_donePipe[2] = {-1, -1};                  // to the watcher: the routines have run
constexpr unsigned char kRequestRun = 0x80;    // run the routines (no main thread)
constexpr unsigned char kRequestWatch = 0x40;  // the main thread runs them: keep watch
constexpr unsigned char kRequestFatal = 0x20;  // for a fatal signal
constexpr unsigned char kSignalMask = 0x1F;
std::atomic<bool> g_watcherRunning{false};
// The signal forwarded from another thread to the main thread, and whether it was a fault.
std::atomic<int> g_forwarded{0};
std::atomic<bool> g_forwardedFault{false};
constexpr int kFatalReplyTimeoutMs = 10000;  // a faulting thread waits no longer for the routines
constexpr int kWatchTimeoutMs = 20000;       // routines of a signalled end get this long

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

void WriteByte(int fd, unsigned char byte) {
    ssize_t ignored = write(fd, &byte, 1);
    (void)ignored;
}

// Waits (bounded) until the routines of a signalled end have run.
void WaitForRoutines() {
    struct pollfd pfd {
        g_replyPipe[0], POLLIN, 0
    };
    if (poll(&pfd, 1, kFatalReplyTimeoutMs) > 0) {
        unsigned char byte;
        ssize_t ignored = read(g_replyPipe[0], &byte, 1);
        (void)ignored;
    }
}

// Tells the faulting threads and the watcher that the routines have run.
void AnnounceRoutinesDone() {
    for (int i = 0; i < 8; ++i) WriteByte(g_replyPipe[1], 1);
    WriteByte(g_donePipe[1], 1);
}

// On the main thread, in the handler: runs the routines of a signalled end, then ends the
// process as the signal says. A fault forwarded from another thread is ended by that thread.
// Runs the routines of a signalled end on the main thread and ends the process.
void FinishSignalledEnd(int sig, const siginfo_t *info, bool fault) {
    bool forwardedFault = g_forwarded.load() == sig && g_forwardedFault.load();
    RunExitWork(fault || forwardedFault ? TC_TRAP : TC_KILLPROCESS);
    AnnounceRoutinesDone();
    if (forwardedFault) WaitForEnd();
    Redeliver(sig, info);
}

// A signalled end that found the main thread holding the session lock, run by that thread
// right after it released the lock (no longer inside the handler).
volatile sig_atomic_t g_deferredSignal = 0;
void FinishDeferredSignalledEnd() {
    FinishSignalledEnd(g_deferredSignal, nullptr, false);
}

void RunSignalledEnd(int sig, const siginfo_t *info, bool fault) {
    if (ClaimExit() != Claim::Mine) return;  // another thread is ending the process
    WriteByte(g_watchPipe[1], static_cast<unsigned char>(sig | kRequestWatch));
    if (!fault && SessionLockHeldHere()) {
        // The routines need the lock this thread holds: they run once it is released.
        g_deferredSignal = sig;
        RunAfterSessionUnlock(FinishDeferredSignalledEnd);
        return;
    }
    FinishSignalledEnd(sig, info, fault);
}

void HandleSignal(int sig, siginfo_t *info) {
    if (!g_watcherRunning.load()) {  // a forked child that installed nothing of its own
        Redeliver(sig, info);
        return;
    }
    const bool fatal = IsFatal(sig);
    const int me = ThreadId();
    const int owner = ExitOwner();
    if (owner == me) {
        // This thread is ending the process: a fault in a routine ends it at once; a
        // terminating signal changes nothing.
        if (fatal) Redeliver(sig, info);
        return;
    }
    if (owner != 0) {  // another thread is ending the process
        if (fatal) {
            WaitForRoutines();
            Redeliver(sig, info);
        }
        return;
    }
    if (me == CurrentPid()) {
        RunSignalledEnd(sig, info, fatal && g_forwarded.load() != sig);
        return;
    }
    if (ThreadRuns(CurrentPid())) {
        int expected = 0;
        if (g_forwarded.compare_exchange_strong(expected, sig)) {
            g_forwardedFault.store(fatal);
            syscall(SYS_tgkill, CurrentPid(), CurrentPid(), sig);
        }
    } else {
        WriteByte(g_watchPipe[1],
                  static_cast<unsigned char>(sig | kRequestRun | (fatal ? kRequestFatal : 0)));
    }
    if (fatal) {
        WaitForRoutines();
        Redeliver(sig, info);
    }
}

void OnSignal(int sig, siginfo_t *info, void *) {
    int savedErrno = errno;
    HandleSignal(sig, info);
    errno = savedErrno;
}

// Ends the process with signal `sig`'s default action, from the watcher.
[[noreturn]] void EndWithDefault(int sig, bool previous) {
    if (previous)
        sigaction(sig, &g_previous[sig], nullptr);
    else
        signal(sig, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
    // The previous handler returned: end the process as the signal asked.
    std::fflush(nullptr);
    _exit(128 + sig);
}

void *Watcher(void *) {
    for (;;) {
        unsigned char request;
        ssize_t n = read(g_watchPipe[0], &request, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return nullptr;
        int sig = request & kSignalMask;
        bool fatal = request & kRequestFatal;
        if (request & kRequestWatch) {
            struct pollfd pfd {
                g_donePipe[0], POLLIN, 0
            };
            int ready;
            do {
                ready = poll(&pfd, 1, kWatchTimeoutMs);
            } while (ready < 0 && errno == EINTR);
            if (ready == 0) EndWithDefault(sig, false);  // the routines are stuck
            unsigned char byte;
            ssize_t ignored = read(g_donePipe[0], &byte, 1);
            (void)ignored;
            continue;
        }
        // No main thread is left to run the routines: run them here.
        Claim claim = ClaimExit();
        if (claim == Claim::Mine) {
            RunExitWork(fatal ? TC_TRAP : TC_KILLPROCESS);
            AnnounceRoutinesDone();
            if (!fatal) EndWithDefault(sig, true);
        }
        // A fatal signal is ended by its faulting thread; otherwise the process is ending.
    }
}

void ClosePipe(int (&fds)[2]) {
    for (int &fd : fds) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
}

[[maybe_unused]] const bool g_forkHandler = [] {
    pthread_atfork(nullptr, nullptr, [] {
        // A forked child has no watcher; its handlers redeliver signals until it installs
        // its own.
        g_watcherRunning.store(false);
        g_forwarded.store(0);
        ClosePipe(g_watchPipe);
        ClosePipe(g_replyPipe);
        ClosePipe(g_donePipe);
    });
    return true;
}();

}  // namespace

bool InstallEndSignals() {
    if (pipe2(g_watchPipe, O_CLOEXEC) != 0 || pipe2(g_replyPipe, O_CLOEXEC | O_NONBLOCK) != 0 ||
        pipe2(g_donePipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &old);  // the watcher takes no signals
    pthread_t thread;
    if (pthread_create(&thread, nullptr, Watcher, nullptr) == 0) {
        pthread_detach(thread);
        g_watcherRunning.store(true);
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    if (!g_watcherRunning.load()) return false;
    auto install = [](int sig) {
        struct sigaction current {};
        sigaction(sig, nullptr, &current);
        bool ours = (current.sa_flags & SA_SIGINFO) && current.sa_sigaction == OnSignal;
        if (!ours) {
            if (!(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_IGN) return;
            g_previous[sig] = current;
        }
        struct sigaction action {};
        action.sa_sigaction = OnSignal;
        action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESTART;
        sigemptyset(&action.sa_mask);
        sigaction(sig, &action, nullptr);
        g_handled[sig] = 1;
    };
    for (int sig : kEndSignals) install(sig);
    for (int sig : kFatalSignals) install(sig);
    return true;
}

bool WatcherRunning() {
    return g_watcherRunning.load();
}

}  // namespace pm::process_end
