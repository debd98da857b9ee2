// The process table: joining the session, telling a live process from an ended one (pid
// plus start time), and releasing everything a process left behind when it ends.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unistd.h>

#include "wm/hook_table.h"
#include "dos/module.h"
#include "core/futex.h"
#include "core/process_info.h"
#include "core/quoted.h"
#include "wm/layer_tools.h"
#include "wm/process.h"
#include "wm/queue_table.h"
#include "wm/send_table.h"
#include "wm/thread_state.h"
#include "wm/upcalls.h"
#include "wm/window_table.h"

namespace pm {

namespace {
std::mutex g_joinMutex;
bool g_joined = false;
uint32_t g_epoch = 0;

void LeaveAtExit() {
    LeaveSession();
}
}  // namespace

bool ShellGone() {
    SessionHeader *h = SessionHead();
    if (!h || h->shellPid <= 0 || h->shellPid == CurrentPid()) return false;
    return ProcessStartTime(h->shellPid) != h->shellStartTime;
}

bool InSession() {
    return g_joined && SessionHead();
}

uint32_t JoinEpoch() {
    return __atomic_load_n(&g_epoch, __ATOMIC_ACQUIRE);
}

bool JoinSession() {
    std::lock_guard<std::mutex> guard(g_joinMutex);
    if (g_joined) return true;
    bool created = SessionHead() != nullptr;  // pmshell created the session itself
    if (!created) {
        std::string error;
        if (!SessionAttach(error)) {
            if (error.rfind("no session ", 0) == 0)
                std::fprintf(stderr, "pm: %s; start it with: pmshell --headless --session %s\n",
                             error.c_str(), Quoted(SessionName()).c_str());
            else
                std::fprintf(stderr, "pm: %s\n", error.c_str());
            return false;
        }
        // pmshell finishes setting the session up after creating it.
        for (int n = 0; n < 2500 && !__atomic_load_n(&SessionHead()->ready, __ATOMIC_ACQUIRE); ++n)
            usleep(2000);
        if (!__atomic_load_n(&SessionHead()->ready, __ATOMIC_ACQUIRE)) {
            std::fprintf(stderr, "pm: session %s did not become ready\n",
                         Quoted(SessionName()).c_str());
            SessionDetach(false);
            return false;
        }
    }
    uint64_t start = OwnStartTime();
    {
        SessionLock lock;
        QueueTable &q = Queues();
        uint32_t slot = 0;
        for (uint32_t i = 1; i < kMaxProcesses; ++i) {
            if (q.processes[i].used && q.processes[i].pid == CurrentPid()) {
                slot = i;  // a stale entry of an ended process with our pid
                break;
            }
            if (!slot && !q.processes[i].used) slot = i;
        }
        if (!slot) {
            std::fprintf(stderr, "pm: the session's process table is full\n");
            if (!created) SessionDetach(false);
            return false;
        }
        ProcessEntry &e = q.processes[slot];
        if (e.used) {
            Waker waker;
            ReleaseProcessLocked(CurrentPid(), waker);
        }
        e.used = 1;
        e.pid = CurrentPid();
        e.startTime = start;
        e.nextTid = 2;
    }
    __atomic_add_fetch(&g_epoch, 1, __ATOMIC_ACQ_REL);
    g_joined = true;
    static bool cleanupAdded = false;
    if (!cleanupAdded) {
        cleanupAdded = true;
        AddLayerCleanup(LeaveAtExit);
    }
    return true;
}

void ReleaseProcessLocked(int32_t pid, Waker &waker) {
    WindowTable &w = Windows();
    QueueTable &q = Queues();
    SendTable &s = Sends();
    // Windows first (their descendants of other processes go with them).
    for (uint32_t i = 1; i < w.highWater; ++i) {
        Window &win = w.windows[i];
        if (win.state != kWindowFree && win.pid == pid) {
            FreeWindowLocked(i, waker);
        }
    }
    for (uint32_t i = 1; i < kMaxThreads; ++i)
        if (q.threads[i].used && q.threads[i].pid == pid) ReleaseThreadLocked(i, waker);
    for (uint32_t i = 1; i < kMaxSends; ++i) {
        SendRecord &r = s.records[i];
        if (r.state == kSendFree) continue;
        // Sends to it that no thread of it can answer any more (one that ended its anchor
        // block inside the procedure) complete with 0.
        if (r.receiverPid == pid && r.state != kSendDone) CompleteSendLocked(i, 0, waker);
        if (r.state == kSendFree || r.senderPid != pid) continue;
        // Sends it was waiting on elsewhere: the receivers free them when done.
        if (r.state == kSendDone)
            r = SendRecord{};
        else
            r.abandoned = kSenderEnded;
    }
    ReleaseHooksOfProcessLocked(pid);
    for (uint32_t i = 0; i < kMaxClasses; ++i)
        if (w.classes[i].used && w.classes[i].pid == pid) w.classes[i] = WindowClass{};
    for (uint32_t i = 1; i < kMaxEnums; ++i)
        if (w.enums[i].used && w.enums[i].pid == pid) {
            w.enums[i].used = 0;
            w.enums[i].gen = NextGen(HandleKind::Enum, w.enums[i].gen);
        }
    for (uint32_t i = 1; i < kMaxProcesses; ++i)
        if (q.processes[i].used && q.processes[i].pid == pid) q.processes[i] = ProcessEntry{};
}

void LeaveSession() {
    std::lock_guard<std::mutex> guard(g_joinMutex);
    if (!g_joined) return;
    if (SessionHead()) {
        RunProcessReleaseHandlers(CurrentPid());
        {
            Waker waker;
            SessionLock lock;
            ReleaseProcessLocked(CurrentPid(), waker);
        }
        bool shell = SessionHead()->shellPid == CurrentPid();
        if (!shell) SessionDetach(false);
    }
    Self() = ThreadState{};
    ForgetProcessJoin();
    g_joined = false;
}

}  // namespace pm
