// Anchor blocks and message queues: WinInitialize / WinTerminate make the calling thread
// known to the session, WinCreateMsgQueue / WinDestroyMsgQueue give it its queue, and the
// per-thread error of WinGetLastError.
#include <sys/syscall.h>
#include <unistd.h>

#include "wm/hook_table.h"
#include "core/futex.h"
#include "core/process_info.h"
#include "wm/process.h"
#include "wm/queue_table.h"
#include "wm/send_table.h"
#include "wm/thread_state.h"
#include "wm/upcalls.h"
#include "wm/window_table.h"

namespace pm {

namespace {
thread_local ThreadState t_self;

// Releases the thread's entry when a thread ends without WinTerminate. The main thread's
// end is the process's end: its entry goes in the layer cleanup, after the exit lists,
// which may still use the windows.
struct ThreadExitGuard {
    bool armed = false;
    ~ThreadExitGuard() {
        if (!armed || !InSession() || !t_self.thread || t_self.sysTid == CurrentPid()) return;
        Waker waker;
        SessionLock lock;
        ReleaseThreadLocked(t_self.thread, waker);
        t_self = ThreadState{};
    }
};
thread_local ThreadExitGuard t_exitGuard;
}  // namespace

ThreadState &Self() {
    return t_self;
}

int32_t MySysTid() {
    if (!t_self.sysTid) t_self.sysTid = static_cast<int32_t>(syscall(SYS_gettid));
    return t_self.sysTid;
}

void SetError(ULONG code) {
    t_self.lastError = code ? MAKEERRORID(SEVERITY_ERROR, code) : 0;
}

uint32_t QueueIndexOf(HMQ hmq) {
    if (!HandleIs(HandleKind::Queue, hmq)) return 0;
    uint32_t i = HandleIndex(hmq);
    if (i == 0 || i >= kMaxThreads) return 0;
    const ThreadEntry &e = Queues().threads[i];
    if (!e.used || !e.hasQueue || !HandleMatches(HandleKind::Queue, hmq, e.hmqGen)) return 0;
    return i;
}

uint32_t AnchorIndexOf(HAB hab) {
    if (!HandleIs(HandleKind::Anchor, hab)) return 0;
    uint32_t i = HandleIndex(hab);
    if (i == 0 || i >= kMaxThreads) return 0;
    const ThreadEntry &e = Queues().threads[i];
    if (!e.used || !HandleMatches(HandleKind::Anchor, hab, e.habGen)) return 0;
    return i;
}

void NotifyThreadLocked(uint32_t thread, Waker &waker) {
    ThreadEntry &e = Queues().threads[thread];
    __atomic_add_fetch(&e.wake, 1, __ATOMIC_RELEASE);
    if (e.waiting) waker.Add(&e.wake);
}

void ReleaseQueueLocked(uint32_t thread, Waker &waker, bool ended) {
    QueueTable &q = Queues();
    ThreadEntry &e = q.threads[thread];
    SendTable &s = Sends();
    if (ended) {  // also when the queue went earlier, inside the procedure of one of them
        for (uint32_t r = 1; r < kMaxSends; ++r)
            if (s.records[r].state == kSendDelivering && s.records[r].receiver == thread)
                CompleteSendLocked(r, 0, waker);
    }
    if (!e.hasQueue) return;
    // Windows of the queue that are still there go without messages.
    WindowTable &w = Windows();
    uint32_t hmq = QueueHandle(q, thread);
    for (uint32_t i = 1; i < w.highWater; ++i)
        if (w.windows[i].state != kWindowFree && w.windows[i].hmq == hmq)
            FreeWindowLocked(i, waker);
    // Posted messages back to the free list.
    while (e.msgHead) UnlinkPostedLocked(e, 0, e.msgHead);
    // Sends waiting for this queue complete with 0.
    for (uint32_t r = e.sendHead; r;) {
        uint32_t next = s.records[r].next;
        CompleteSendLocked(r, 0, waker);
        r = next;
    }
    e.sendHead = e.sendTail = 0;
    FreeTimersLocked(thread, 0);
    ReleaseHooksOfQueueLocked(QueueHandle(q, thread));
    e.hasQueue = 0;
    e.capacity = 0;
    e.hmqGen = NextGen(HandleKind::Queue, e.hmqGen);
}

void ReleaseThreadLocked(uint32_t thread, Waker &waker) {
    QueueTable &q = Queues();
    ThreadEntry &e = q.threads[thread];
    if (!e.used) return;
    ReleaseQueueLocked(thread, waker, true);
    // Sends this thread is waiting on: nobody is left to free them but their receivers.
    SendTable &s = Sends();
    for (uint32_t r = 1; r < kMaxSends; ++r) {
        SendRecord &rec = s.records[r];
        if (rec.state == kSendFree || rec.sender != thread) continue;
        if (rec.state == kSendDone)
            rec = SendRecord{};
        else {
            rec.abandoned = kSenderEnded;
            rec.sender = 0;
        }
    }
    ForgetPoller(&SessionHead()->pollers, thread);  // killed while it polled
    uint32_t habGen = e.habGen, hmqGen = e.hmqGen;
    e = ThreadEntry{};
    e.habGen = NextGen(HandleKind::Anchor, habGen);
    e.hmqGen = hmqGen;
}

// Records the calling thread in a free thread entry; its anchor block, or 0 (under the lock).
HAB NewThreadEntryLocked(ThreadState &self) {
    QueueTable &q = Queues();
    for (uint32_t i = 1; i < kMaxThreads; ++i) {
        ThreadEntry &e = q.threads[i];
        if (e.used) continue;
        e.used = 1;
        e.habGen = FirstGen(HandleKind::Anchor, e.habGen);
        e.hmqGen = FirstGen(HandleKind::Queue, e.hmqGen);
        e.pid = CurrentPid();
        e.sysTid = MySysTid();
        uint32_t tid = 1;
        for (uint32_t p = 1; p < kMaxProcesses; ++p) {
            if (!q.processes[p].used || q.processes[p].pid != e.pid) continue;
            e.process = p;
            if (e.sysTid != e.pid) tid = q.processes[p].nextTid++;
        }
        e.tid = tid;
        self.thread = i;
        self.tid = tid;
        self.hab = AnchorHandle(q, i);
        self.hmq = 0;
        return self.hab;
    }
    return 0;
}

}  // namespace pm

using namespace pm;

PM_EXTERN_C PMAPI HAB APIENTRY WinInitialize(ULONG) {
    if (!JoinSession()) return 0;
    ThreadState &self = Self();
    if (self.thread) return self.hab;
    t_exitGuard.armed = true;
    HAB hab = 0;
    {
        SessionLock lock;
        hab = NewThreadEntryLocked(self);
    }
    if (hab) RunProcessJoinHandlers(hab);
    return hab;
}

PM_EXTERN_C PMAPI BOOL APIENTRY WinTerminate(HAB hab) {
    ThreadState &self = Self();
    if (!InSession() || !self.thread || hab != self.hab) {
        SetError(PMERR_INVALID_HAB);
        return FALSE;
    }
    if (self.hmq) WinDestroyMsgQueue(self.hmq);
    Waker waker;
    SessionLock lock;
    ReleaseThreadLocked(self.thread, waker);
    // A thread that ends its anchor block inside a window procedure is still inside it.
    ThreadState ended{};
    ended.inSend = self.inSend;
    ended.sendMark = self.sendMark;
    ended.inInputHook = self.inInputHook;
    self = ended;
    return TRUE;
}

PM_EXTERN_C PMAPI HMQ APIENTRY WinCreateMsgQueue(HAB hab, LONG cmsg) {
    ThreadState &self = Self();
    if (!InSession() || !self.thread || (hab && hab != self.hab)) {
        SetError(PMERR_INVALID_HAB);
        return 0;
    }
    if (self.hmq) {
        SetError(PMERR_MSG_QUEUE_ALREADY_EXISTS);
        return 0;
    }
    if (cmsg < 0 || static_cast<ULONG>(cmsg) > kMaxQueueSize) {
        SetError(PMERR_QUEUE_TOO_LARGE);
        return 0;
    }
    SessionLock lock;
    QueueTable &q = Queues();
    ThreadEntry &e = q.threads[self.thread];
    e.hasQueue = 1;
    e.capacity = cmsg ? static_cast<uint32_t>(cmsg) : kDefaultQueueSize;
    e.count = 0;
    e.msgHead = e.msgTail = e.sendHead = e.sendTail = 0;
    self.hmq = QueueHandle(q, self.thread);
    return self.hmq;
}

PM_EXTERN_C PMAPI BOOL APIENTRY WinDestroyMsgQueue(HMQ hmq) {
    ThreadState &self = Self();
    if (!InSession() || !self.hmq || hmq != self.hmq) {
        SetError(PMERR_INVALID_HMQ);
        return FALSE;
    }
    // The thread's windows go first, with their messages, outermost first.
    for (;;) {
        HWND victim = 0;
        {
            SessionLock lock;
            WindowTable &w = Windows();
            for (uint32_t i = 1; i < w.highWater && !victim; ++i) {
                const Window &win = w.windows[i];
                if (win.state != kWindowLive || win.hmq != hmq) continue;
                uint32_t p = win.parent;
                if (p && w.windows[p].state == kWindowLive && w.windows[p].hmq == hmq) continue;
                victim = WindowHandle(w, i);
            }
        }
        if (!victim || !WinDestroyWindow(victim)) break;
    }
    Waker waker;
    SessionLock lock;
    ReleaseQueueLocked(self.thread, waker, false);
    self.hmq = 0;
    return TRUE;
}

PM_EXTERN_C PMAPI ERRORID APIENTRY WinGetLastError(HAB) {
    ERRORID e = Self().lastError;
    Self().lastError = 0;
    return e;
}
