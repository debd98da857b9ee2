// WinSendMsg: a window of the calling thread gets its procedure called directly; a window
// of another thread or process gets a send record in the session, and the sender waits,
// handling the sends addressed to itself meanwhile, so that A -> B -> A nests.
#include <algorithm>

#include "wm/send_marshal.h"
#include "core/futex.h"
#include "core/process_info.h"
#include "core/spin_wait.h"
#include "wm/hook_table.h"
#include "wm/layer_tools.h"
#include "wm/queue_table.h"
#include "wm/send_table.h"
#include "wm/thread_state.h"
#include "wm/window_table.h"

namespace pm {

namespace {
constexpr int64_t kSendRecheckNs = 1000000000;  // a sleeping sender looks around every second

uint32_t AllocSendLocked() {
    SendTable &s = Sends();
    for (uint32_t n = 0; n < kMaxSends; ++n) {
        uint32_t i = (s.nextFree + n) % kMaxSends;
        if (i == 0 || s.records[i].state != kSendFree) continue;
        s.nextFree = i + 1;
        return i;
    }
    return 0;
}

// The process entry of `pid` (under the lock), or nullptr.
ProcessEntry *ProcessOf(int32_t pid) {
    QueueTable &q = Queues();
    for (uint32_t i = 1; i < kMaxProcesses; ++i)
        if (q.processes[i].used && q.processes[i].pid == pid) return &q.processes[i];
    return nullptr;
}

// Puts a send record for the window's thread in its list and wakes it (under the lock);
// the record's index, or 0 with the error recorded when the window or its queue is gone
// or no record is free. `*notResponding`: the receiver's process has sends it did not
// answer in time.
uint32_t QueueSendLocked(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2, Waker &waker,
                         bool *notResponding) {
    uint32_t i = CheckedWindowIndex(hwnd);
    if (!i) return 0;
    WindowTable &t = Windows();
    const Window &w = t.windows[i];
    uint32_t receiver = QueueIndexOf(w.hmq);
    if (!receiver) {
        SetError(PMERR_NO_MSG_QUEUE);
        return 0;  // the window's thread has no queue (any more)
    }
    uint32_t rec = AllocSendLocked();
    if (!rec) {
        SetError(PMERR_QUEUE_FULL);
        return 0;
    }
    SendRecord &r = Sends().records[rec];
    r.state = kSendQueued;
    r.next = 0;
    r.receiver = receiver;
    r.receiverPid = w.pid;
    r.sender = Self().thread;
    r.senderPid = CurrentPid();
    r.abandoned = 0;
    r.hwnd = WindowHandle(t, i);
    r.msg = msg;
    r.mp1 = reinterpret_cast<uint64_t>(mp1);
    r.mp2 = reinterpret_cast<uint64_t>(mp2);
    r.result = 0;
    r.mark = Self().sendMark;
    r.serial = ++Sends().nextSerial;
    if (w.pid != CurrentPid())
        MarshalIn(r, msg, mp1, mp2);
    else
        r.marshal = 0;
    ThreadEntry &e = Queues().threads[receiver];
    *notResponding = Queues().processes[e.process].unanswered != 0;
    if (e.sendTail)
        Sends().records[e.sendTail].next = rec;
    else
        e.sendHead = rec;
    e.sendTail = rec;
    NotifyThreadLocked(receiver, waker);
    return rec;
}

// Stops waiting for send record `rec` (under the lock): its receiver completes and frees
// it, and counts as not responding until it has.
void GiveUpLocked(uint32_t rec) {
    SendRecord &r = Sends().records[rec];
    r.abandoned = kSenderGaveUp;
    r.sender = 0;
    if (ProcessEntry *p = ProcessOf(r.receiverPid)) ++p->unanswered;
}

// Waits for the reply to send record `rec`, handling the sends addressed to this thread
// meanwhile (so that A -> B -> A nests), and gives the result; the record is freed. With a
// deadline (CLOCK_MONOTONIC ns, 0: none) the wait gives up then: the result is 0.
MRESULT WaitForReply(uint32_t rec, MPARAM mp1, MPARAM mp2, uint64_t deadline, bool *answered) {
    ThreadState &self = Self();
    *answered = true;
    for (;;) {
        if (self.hmq && HandleOneIncomingSend()) continue;
        uint32_t *word;
        uint32_t seen;
        bool poll;
        {
            SessionLock lock;
            SendRecord &r = Sends().records[rec];
            if (r.state == kSendDone) {
                MRESULT result = reinterpret_cast<MRESULT>(r.result);
                if (r.marshal) MarshalOut(r, mp1, mp2);
                r = SendRecord{};
                return result;
            }
            if (deadline && MonotonicNs() >= deadline) {
                GiveUpLocked(rec);
                *answered = false;
                return 0;
            }
            // A receiver that is awake (handling it, or polling for work) answers soon: the
            // sender polls for the answer before it sleeps.
            poll = !Queues().threads[r.receiver].waiting;
            if (self.thread) {
                ThreadEntry &e = Queues().threads[self.thread];
                if (self.hmq && e.sendHead) continue;  // a send for this thread came meanwhile
                e.waiting = poll ? 0 : 1;              // a thread that polls needs no wake-up
                word = &e.wake;
            } else {
                word = &r.done;
            }
            seen = __atomic_load_n(word, __ATOMIC_ACQUIRE);
        }
        if (poll) {
            uint64_t budget = kSpinBudgetNs;
            if (deadline)
                budget = std::min<uint64_t>(budget, deadline - std::min(deadline, MonotonicNs()));
            if (PollWhileUnchanged(word, seen, budget, &SessionHead()->pollers, self.thread))
                continue;
            if (self.thread) {
                SessionLock lock;
                if (__atomic_load_n(word, __ATOMIC_ACQUIRE) != seen) continue;
                Queues().threads[self.thread].waiting = 1;
            }
        }
        uint64_t before = MonotonicNs();
        int64_t wait = kSendRecheckNs;
        if (deadline) wait = std::min<int64_t>(wait, deadline > before ? deadline - before : 0);
        FutexWait(word, seen, wait);
        // A long wait: make sure the receiver still runs even if no shell is reaping.
        if (MonotonicNs() - before >= static_cast<uint64_t>(kSendRecheckNs)) ReapEndedProcesses();
    }
}

// A send to a window of another thread; with `boundMs` >= 0 it waits that long at most
// (not at all for a receiver that is not responding).
MRESULT SendToOtherThread(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2, int boundMs,
                          bool *answered) {
    uint32_t rec;
    bool notResponding = false;
    {
        Waker waker;
        SessionLock lock;
        rec = QueueSendLocked(hwnd, msg, mp1, mp2, waker, &notResponding);
    }
    *answered = rec != 0;
    if (!rec) return 0;
    uint64_t deadline = 0;
    if (boundMs >= 0)
        deadline = MonotonicNs() + (notResponding ? 0 : uint64_t(boundMs) * 1000000ull) + 1;
    return WaitForReply(rec, mp1, mp2, deadline, answered);
}
}  // namespace

void CompleteSendLocked(uint32_t record, uint64_t result, Waker &waker) {
    SendRecord &r = Sends().records[record];
    if (r.state == kSendFree || r.state == kSendDone) return;
    if (r.abandoned) {
        if (r.abandoned == kSenderGaveUp)  // the receiver has answered it now
            if (ProcessEntry *p = ProcessOf(r.receiverPid); p && p->unanswered) --p->unanswered;
        r = SendRecord{};
        return;
    }
    r.result = result;
    r.state = kSendDone;
    r.next = 0;
    if (r.sender) {
        NotifyThreadLocked(r.sender, waker);
    } else {
        __atomic_add_fetch(&r.done, 1, __ATOMIC_RELEASE);
        waker.Add(&r.done);
    }
}

MRESULT DeliverSend(HWND hwnd, uint32_t index, ULONG msg, MPARAM mp1, MPARAM mp2, bool interTask,
                    uint32_t mark) {
    if (HooksMayApply(HK_SENDMSG)) RunSendHooks(hwnd, msg, mp1, mp2, interTask, mark);
    PFNWP pfn = WindowProcOf(index);
    if (!pfn || WindowIndexOf(hwnd) != index) return 0;
    return AsWindowProcedure(Self(), [&] { return pfn(hwnd, msg, mp1, mp2); });
}

bool HandleOneIncomingSend() {
    ThreadState &self = Self();
    if (!self.hmq) return false;
    // A look without the lock first: the callers check again under the lock before sleeping.
    if (!__atomic_load_n(&Queues().threads[self.thread].sendHead, __ATOMIC_ACQUIRE)) return false;
    uint32_t rec;
    HWND hwnd;
    ULONG msg;
    MPARAM mp1, mp2;
    uint32_t mark, serial;
    const uint32_t me = self.thread;  // the thread entry may go while the procedure runs
    {
        SessionLock lock;
        ThreadEntry &e = Queues().threads[self.thread];
        rec = e.sendHead;
        if (!rec) return false;
        SendRecord &r = Sends().records[rec];
        e.sendHead = r.next;
        if (e.sendTail == rec) e.sendTail = 0;
        r.next = 0;
        r.state = kSendDelivering;
        hwnd = r.hwnd;
        msg = r.msg;
        mp1 = reinterpret_cast<MPARAM>(r.mp1);
        mp2 = reinterpret_cast<MPARAM>(r.mp2);
        mark = r.mark;
        serial = r.serial;
    }
    // The record stays ours until it is completed: its payload may be used in place.
    SendRecord &r = Sends().records[rec];
    MarshalFrame frame{};
    if (r.marshal) MarshalUnpack(r, frame, mp1, mp2);
    MRESULT result = 0;
    uint32_t i = WindowIndexOf(hwnd);
    if (i && IsOwnWindow(i)) {
        ++self.inSend;
        result = DeliverSend(hwnd, i, msg, mp1, mp2, true, mark);
        if (self.inSend) --self.inSend;
    }
    Waker waker;
    SessionLock lock;
    // Unless it was completed meanwhile because this thread could no longer answer it
    // (WinTerminate inside the procedure).
    if (r.state == kSendDelivering && r.receiver == me && r.serial == serial) {
        if (r.marshal) MarshalResult(r, frame);
        CompleteSendLocked(rec, reinterpret_cast<uint64_t>(result), waker);
    }
    return true;
}

unsigned SendRecordsInUse() {
    if (!SessionHead()) return 0;
    SessionLock lock;
    unsigned n = 0;
    for (uint32_t i = 1; i < kMaxSends; ++i)
        if (Sends().records[i].state != kSendFree) ++n;
    return n;
}

unsigned PollersNow() {
    return SessionHead() ? PollerCount(SessionHead()->pollers) : 0;
}

}  // namespace pm

using namespace pm;

PM_EXTERN_C PMAPI MRESULT APIENTRY WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    uint32_t i = CheckedWindowIndex(hwnd);
    if (!i) return 0;
    if (IsOwnWindow(i)) {
        if (hwnd <= HWND_THREADCAPTURE) hwnd = WindowHandle(Windows(), i);
        return DeliverSend(hwnd, i, msg, mp1, mp2, false, Self().sendMark);
    }
    bool answered;
    return SendToOtherThread(hwnd, msg, mp1, mp2, Self().sendBoundMs, &answered);
}

void pm::SetThreadSendBound(int ms) {
    Self().sendBoundMs = ms;
}

MRESULT pm::SendMsgBounded(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2, int ms, bool *answered) {
    bool got = false;
    MRESULT result = 0;
    if (uint32_t i = CheckedWindowIndex(hwnd)) {
        if (IsOwnWindow(i)) {
            got = true;
            result = WinSendMsg(hwnd, msg, mp1, mp2);
        } else {
            result = SendToOtherThread(hwnd, msg, mp1, mp2, ms < 0 ? 0 : ms, &got);
        }
    }
    if (answered) *answered = got;
    return result;
}

PM_EXTERN_C PMAPI BOOL APIENTRY WinInSendMsg(HAB) {
    return Self().inSend ? TRUE : FALSE;
}
