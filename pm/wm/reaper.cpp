// The session's housekeeping for pmshell: setting the tables up, noticing processes that
// ended without leaving (killed) and releasing what they left, and the shutdown request.
#include <cstring>
#include <unistd.h>

#include "dos/module.h"
#include "core/futex.h"
#include "core/process_info.h"
#include "core/quoted.h"
#include "wm/layer_tools.h"
#include "wm/process.h"
#include "wm/queue_table.h"
#include "wm/upcalls.h"
#include "wm/window_table.h"

namespace pm {

void CoreSessionInit(int32_t screenCx, int32_t screenCy) {
    SessionLock lock;
    WindowTable &t = Windows();
    t.screenCx = screenCx;
    t.screenCy = screenCy;
}

void MarkSessionReady() {
    if (SessionHead()) __atomic_store_n(&SessionHead()->ready, 1u, __ATOMIC_RELEASE);
}

bool WaitForSessionReady(int timeoutMs, std::string *error) {
    uint64_t deadline = MonotonicNs() + static_cast<uint64_t>(timeoutMs) * 1000000ull;
    for (;;) {
        std::string why;
        bool had = SessionHead() != nullptr;
        if (had || SessionAttach(why)) {
            bool ready = __atomic_load_n(&SessionHead()->ready, __ATOMIC_ACQUIRE) != 0;
            if (ready) return true;
            if (!had) SessionDetach(false);
            why = "session " + Quoted(SessionName()) + " did not become ready";
        }
        if (MonotonicNs() >= deadline || !SessionNameProblem().empty()) {
            if (error) *error = why;
            return false;
        }
        usleep(2000);
    }
}

std::vector<int> JoinedProcesses() {
    std::vector<int> pids;
    if (!SessionHead()) return pids;
    SessionLock lock;
    QueueTable &q = Queues();
    for (uint32_t i = 1; i < kMaxProcesses; ++i)
        if (q.processes[i].used) pids.push_back(q.processes[i].pid);
    return pids;
}

std::vector<int> ReapEndedProcesses() {
    std::vector<int> ended;
    if (!SessionHead()) return ended;
    struct Seen {
        int32_t pid;
        uint64_t start;
    };
    std::vector<Seen> seen;
    {
        SessionLock lock;
        QueueTable &q = Queues();
        for (uint32_t i = 1; i < kMaxProcesses; ++i)
            if (q.processes[i].used) seen.push_back({q.processes[i].pid, q.processes[i].startTime});
    }
    for (const Seen &s : seen) {
        uint64_t now = ProcessStartTime(s.pid);
        if (now != 0 && now == s.start) continue;
        {
            Waker waker;
            SessionLock lock;
            QueueTable &q = Queues();
            bool still = false;
            for (uint32_t i = 1; i < kMaxProcesses; ++i)
                if (q.processes[i].used && q.processes[i].pid == s.pid &&
                    q.processes[i].startTime == s.start)
                    still = true;
            if (!still) continue;  // it left by itself meanwhile
            ReleaseProcessLocked(s.pid, waker);
        }
        DosReleaseProcess(s.pid);
        RunProcessReleaseHandlers(s.pid);
        ended.push_back(s.pid);
    }
    return ended;
}

void RequestShutdown() {
    SessionHeader *h = SessionHead();
    if (!h) return;
    __atomic_store_n(&h->shuttingDown, 1u, __ATOMIC_RELEASE);
    // Ends the shell's message loop, even when its queue is full.
    Waker waker;
    SessionLock lock;
    if (uint32_t thread = QueueIndexOf(Windows().windows[kDesktopIndex].hmq)) {
        Queues().threads[thread].quit = 1;
        NotifyThreadLocked(thread, waker);
    }
}

bool ShutdownRequested() {
    SessionHeader *h = SessionHead();
    return h && __atomic_load_n(&h->shuttingDown, __ATOMIC_ACQUIRE) != 0;
}

void WalkWindowTree(HWND root, const std::function<bool(HWND, int)> &visit) {
    std::vector<HWND> path;  // the ancestors of `h` below root
    HWND h = WinQueryWindow(root, QW_TOP);
    while (h) {
        if (!visit(h, static_cast<int>(path.size()) + 1)) return;
        if (HWND child = WinQueryWindow(h, QW_TOP)) {
            path.push_back(h);
            h = child;
            continue;
        }
        // The next sibling of the window or of its nearest ancestor that has one.
        for (HWND next = WinQueryWindow(h, QW_NEXT); !(h = next);) {
            if (path.empty()) return;
            next = WinQueryWindow(path.back(), QW_NEXT);
            path.pop_back();
        }
    }
}

LONG WindowTextStored(HWND hwnd, char *buf, LONG cch) {
    if (!buf || cch <= 0) return 0;
    buf[0] = '\0';
    if (!InSession()) return 0;
    SessionLock lock;
    uint32_t i = WindowIndexOf(hwnd);
    if (!i) return 0;
    const Window &w = Windows().windows[i];
    LONG n = static_cast<LONG>(w.textLen) < cch - 1 ? static_cast<LONG>(w.textLen) : cch - 1;
    std::memcpy(buf, w.text, static_cast<size_t>(n));
    buf[n] = '\0';
    return n;
}

}  // namespace pm
