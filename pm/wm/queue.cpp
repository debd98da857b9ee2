// Posted messages and the message loop: WinPostMsg / WinPostQueueMsg append to the
// receiver's queue; WinGetMsg / WinPeekMsg handle pending sends first, then return posted
// messages in order (filters honoured), then WM_PAINT, then WM_TIMER, each shown to the
// input hooks first; WinDispatchMsg.
#include <algorithm>
#include <climits>

#include "wm/hook_table.h"
#include "wm/input_post.h"
#include "wm/paint_hold.h"
#include "core/futex.h"
#include "core/process_info.h"
#include "core/spin_wait.h"
#include "wm/process.h"
#include "wm/queue_table.h"
#include "wm/send_table.h"
#include "wm/thread_state.h"
#include "wm/upcalls.h"
#include "wm/window_table.h"

namespace pm {

namespace {

// Removes the posted message with sequence number `seq` if it is still queued.
void RemovePostedBySeqLocked(uint32_t thread, uint32_t seq) {
    QueueTable &q = Queues();
    ThreadEntry &e = q.threads[thread];
    for (uint32_t prev = 0, n = e.msgHead; n; prev = n, n = q.posted[n].next)
        if (q.posted[n].seq == seq) {
            UnlinkPostedLocked(e, prev, n);
            return;
        }
}

// WM_TRANSLATEACCEL for a WM_CHAR about to be returned (mp1: the QMSG): a window that answers
// TRUE (a frame with an accelerator table) has made the message the command it stands for.
void OfferToAccelerators(QMSG *out) {
    if (out->msg != WM_CHAR || !out->hwnd) return;
    QMSG q = *out;
    if (WinSendMsg(out->hwnd, WM_TRANSLATEACCEL, MPFROMP(&q), 0)) *out = q;
}

// A thread waiting for messages looks this often whether the desktop process still runs.
constexpr int64_t kShellCheckNs = 1000000000;
// A thread that got work this recently is in an exchange: it polls for the next message
// before it sleeps (core/spin_wait.h).
constexpr uint64_t kExchangeNs = 1000000;

// Whether the waiting thread polls for its next message first, and the time it gives.
uint64_t PollBudget(const ThreadState &self, uint64_t now) {
    return now - self.lastWorkNs < kExchangeNs ? kSpinBudgetNs : 0;
}

// The WM_QUIT that ends a message loop when the session is ending or its desktop process
// was killed.
void QuitMessage(QMSG *out) {
    *out = QMSG{};
    out->msg = WM_QUIT;
    out->time = MonotonicMs();
}

// Tells the input router, as it goes out of scope, that this thread released the input.
struct InputRelease {
    uint32_t router = 0;
    ~InputRelease() { NotifyInputRouter(router); }
};

// Takes the next message for the calling thread; false when there is none and `wait` is
// false.
bool TakeMessage(QMSG *out, HWND hwndFilter, ULONG first, ULONG last, ULONG fl, bool wait) {
    ThreadState &self = Self();
    if (!InSession() || !self.hmq) {
        SetError(PMERR_NO_MSG_QUEUE);
        return false;
    }
    bool remove = (fl & PM_REMOVE) != 0;
    bool paintDiscarded = false;  // an input hook discarded a WM_PAINT: none again this call
    for (;;) {
        if (HandleOneIncomingSend()) {
            self.lastWorkNs = MonotonicNs();
            continue;
        }
        if (!self.hmq) {  // a procedure ended the queue (or the anchor block) meanwhile
            SetError(PMERR_NO_MSG_QUEUE);
            return false;
        }
        uint32_t *word = nullptr;
        uint32_t seen = 0;
        int64_t timeout = -1;
        bool found = false;
        bool generated = false;  // `out` is a WM_PAINT or WM_TIMER made for this call
        uint32_t seq = 0;
        uint64_t poll = 0;
        {
            InputRelease release;  // told after the lock is given up
            SessionLock lock;
            QueueTable &q = Queues();
            ThreadEntry &e = q.threads[self.thread];
            e.waiting = 0;
            // Asking for a message again ends the processing of the input it took before.
            release.router = ReleaseInputLocked(self.thread);
            if (e.sendHead) continue;
            for (uint32_t prev = 0, n = e.msgHead; n; prev = n, n = q.posted[n].next) {
                const QMSG &m = q.posted[n].qmsg;
                if (!MsgInFilter(m.msg, first, last)) continue;
                if (hwndFilter && !WindowMatchesFilter(m.hwnd, hwndFilter)) continue;
                *out = m;
                seq = q.posted[n].seq;
                if (remove) UnlinkPostedLocked(e, prev, n);
                found = true;
                break;
            }
            if (!found && e.quit && MsgInFilter(WM_QUIT, first, last)) {
                if (remove) e.quit = 0;
                QuitMessage(out);
                return true;
            }
            if (!found) {
                if (PaintSourceFn paint = PaintSource()) {
                    if (!paintDiscarded && MsgInFilter(WM_PAINT, first, last) &&
                        paint(self.thread, hwndFilter, out))
                        found = generated = true;
                }
                uint64_t now = MonotonicNs(), nextDue = UINT64_MAX;
                if (!found && TakeDueTimerLocked(self.thread, hwndFilter, first, last, now, remove,
                                                 out, &nextDue))
                    found = generated = true;
                if (!found && !wait) return false;
                if (!found) {
                    timeout = kShellCheckNs;
                    if (nextDue != UINT64_MAX)
                        timeout = std::min<int64_t>(timeout, nextDue > now ? nextDue - now : 0);
                    // A window whose painting is held back is painted when the hold ends.
                    if (int64_t held = NsUntilPaintHoldEnds(now); held >= 0)
                        timeout = std::min(timeout, held);
                    // A thread that polls first is awake: posting to it needs no wake-up.
                    poll = PollBudget(self, now);
                    e.waiting = poll ? 0 : 1;
                    word = &e.wake;
                    seen = __atomic_load_n(&e.wake, __ATOMIC_ACQUIRE);
                }
            }
        }
        if (found) {
            // The input hooks see every message about to be returned, WM_PAINT and WM_TIMER
            // included.
            if (HooksMayApply(HK_INPUT) && RunInputHooks(out, remove ? PM_REMOVE : PM_NOREMOVE)) {
                if (generated) {
                    // A discarded WM_PAINT leaves its window's update region as it is; a
                    // discarded WM_TIMER that was only peeked is used up all the same.
                    if (out->msg == WM_PAINT) paintDiscarded = true;
                    if (out->msg == WM_TIMER && !remove) {
                        SessionLock lock;
                        QMSG used;
                        uint64_t nextDue = UINT64_MAX;
                        TakeDueTimerLocked(self.thread, hwndFilter, WM_TIMER, WM_TIMER,
                                           MonotonicNs(), true, &used, &nextDue);
                    }
                } else if (!remove) {
                    SessionLock lock;
                    RemovePostedBySeqLocked(self.thread, seq);
                }
                continue;  // discarded by a hook
            }
            OfferToAccelerators(out);
            return true;
        }
        if (poll) {
            if (PollWhileUnchanged(word, seen, poll, &SessionHead()->pollers, self.thread))
                continue;
            SessionLock lock;
            ThreadEntry &e = Queues().threads[self.thread];
            if (__atomic_load_n(word, __ATOMIC_ACQUIRE) != seen) continue;
            e.waiting = 1;
        }
        uint64_t before = MonotonicNs();
        FutexWait(word, seen, timeout);
        // A long quiet wait: a program whose desktop process was killed ends its loop.
        if (MonotonicNs() - before >= static_cast<uint64_t>(kShellCheckNs) && ShellGone()) {
            QuitMessage(out);
            return true;
        }
    }
}
}  // namespace

bool MsgInFilter(ULONG msg, ULONG first, ULONG last) {
    if (first == 0 && last == 0) return true;
    if (first <= last) return msg >= first && msg <= last;
    // An inverted range excludes the messages strictly between last and first.
    return msg <= last || msg >= first;
}

bool WindowMatchesFilter(HWND hwnd, HWND filter) {
    uint32_t f = WindowIndexOf(filter);
    if (!f) return false;
    for (uint32_t i = WindowIndexOf(hwnd); i; i = Windows().windows[i].parent)
        if (i == f) return true;
    return false;
}

void UnlinkPostedLocked(ThreadEntry &e, uint32_t prev, uint32_t n) {
    QueueTable &q = Queues();
    uint32_t next = q.posted[n].next;
    if (prev)
        q.posted[prev].next = next;
    else
        e.msgHead = next;
    if (e.msgTail == n) e.msgTail = prev;
    --e.count;
    --q.postedInUse;
    if (uint32_t &held = q.processes[e.process].posted) --held;
    q.posted[n].next = q.freePosted;
    q.freePosted = n;
}

bool PostLocked(uint32_t thread, HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2, Waker &waker) {
    QueueTable &q = Queues();
    ThreadEntry &e = q.threads[thread];
    if (!e.used || !e.hasQueue || e.count >= e.capacity) return false;
    ProcessEntry &owner = q.processes[e.process];
    if (owner.posted >= kMaxPostedPerProcess) return false;
    if (q.postedInUse >= kMaxPosted - 1 - kPostedShellReserve && e.pid != SessionHead()->shellPid)
        return false;
    uint32_t n = q.freePosted;
    if (n) {
        q.freePosted = q.posted[n].next;
    } else if (q.postedInit + 1 < kMaxPosted) {
        n = ++q.postedInit;
    } else {
        return false;
    }
    PostedMsg &p = q.posted[n];
    p.next = 0;
    p.seq = ++q.seq;
    p.qmsg = QMSG{};
    p.qmsg.hwnd = hwnd;
    p.qmsg.msg = msg;
    p.qmsg.mp1 = mp1;
    p.qmsg.mp2 = mp2;
    p.qmsg.time = MonotonicMs();
    p.qmsg.ptl = Windows().pointer;
    if (e.msgTail)
        q.posted[e.msgTail].next = n;
    else
        e.msgHead = n;
    e.msgTail = n;
    ++e.count;
    ++q.postedInUse;
    ++owner.posted;
    NotifyThreadLocked(thread, waker);
    return true;
}

void PurgeWindowLocked(uint32_t hwnd, Waker &waker) {
    uint32_t index = WindowIndexOf(hwnd);
    if (!index) return;
    uint32_t thread = QueueIndexOf(Windows().windows[index].hmq);
    if (!thread) return;
    QueueTable &q = Queues();
    ThreadEntry &e = q.threads[thread];
    for (uint32_t prev = 0, n = e.msgHead; n;) {
        uint32_t next = q.posted[n].next;
        if (q.posted[n].qmsg.hwnd == hwnd)
            UnlinkPostedLocked(e, prev, n);
        else
            prev = n;
        n = next;
    }
    SendTable &s = Sends();
    for (uint32_t prev = 0, r = e.sendHead; r;) {
        uint32_t next = s.records[r].next;
        if (s.records[r].hwnd == hwnd) {
            if (prev)
                s.records[prev].next = next;
            else
                e.sendHead = next;
            if (e.sendTail == r) e.sendTail = prev;
            CompleteSendLocked(r, 0, waker);
        } else {
            prev = r;
        }
        r = next;
    }
    FreeTimersLocked(thread, hwnd);
}

uint32_t PostTargetLocked(HWND &hwnd) {
    uint32_t i = CheckedWindowIndex(hwnd);
    if (!i) return 0;
    hwnd = WindowHandle(Windows(), i);
    uint32_t thread = QueueIndexOf(Windows().windows[i].hmq);
    if (!thread) SetError(PMERR_NO_MSG_QUEUE);
    return thread;
}

}  // namespace pm

using namespace pm;

PM_EXTERN_C PMAPI BOOL APIENTRY WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (!InSession()) return FALSE;
    Waker waker;
    SessionLock lock;
    uint32_t thread;
    if (!hwnd) {
        thread = Self().hmq ? Self().thread : 0;
        if (!thread) SetError(PMERR_NO_MSG_QUEUE);
    } else {
        thread = PostTargetLocked(hwnd);
    }
    if (!thread) return FALSE;
    if (!PostLocked(thread, hwnd, msg, mp1, mp2, waker)) {
        SetError(PMERR_QUEUE_FULL);
        return FALSE;
    }
    return TRUE;
}

PM_EXTERN_C PMAPI BOOL APIENTRY WinPostQueueMsg(HMQ hmq, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (!InSession()) return FALSE;
    Waker waker;
    SessionLock lock;
    uint32_t thread = QueueIndexOf(hmq);
    if (!thread) {
        SetError(PMERR_INVALID_HMQ);
        return FALSE;
    }
    if (!PostLocked(thread, 0, msg, mp1, mp2, waker)) {
        SetError(PMERR_QUEUE_FULL);
        return FALSE;
    }
    return TRUE;
}

PM_EXTERN_C PMAPI BOOL APIENTRY WinGetMsg(HAB, PQMSG pqmsg, HWND hwndFilter, ULONG msgFilterFirst,
                                          ULONG msgFilterLast) {
    if (!pqmsg) return FALSE;
    if (!TakeMessage(pqmsg, hwndFilter, msgFilterFirst, msgFilterLast, PM_REMOVE, true)) {
        *pqmsg = QMSG{};
        return FALSE;
    }
    Self().lastWorkNs = MonotonicNs();
    return pqmsg->msg == WM_QUIT ? FALSE : TRUE;
}

PM_EXTERN_C PMAPI BOOL APIENTRY WinPeekMsg(HAB, PQMSG pqmsg, HWND hwndFilter, ULONG msgFilterFirst,
                                           ULONG msgFilterLast, ULONG fl) {
    if (!pqmsg) return FALSE;
    return TakeMessage(pqmsg, hwndFilter, msgFilterFirst, msgFilterLast, fl, false) ? TRUE : FALSE;
}

PM_EXTERN_C PMAPI MRESULT APIENTRY WinDispatchMsg(HAB, PQMSG pqmsg) {
    if (!pqmsg || !pqmsg->hwnd) return 0;
    uint32_t i = WindowIndexOf(pqmsg->hwnd);
    if (!i || !IsOwnWindow(i)) {
        SetError(PMERR_INVALID_HWND);
        return 0;
    }
    PFNWP pfn = WindowProcOf(i);
    if (!pfn) return 0;
    return AsWindowProcedure(Self(),
                             [&] { return pfn(pqmsg->hwnd, pqmsg->msg, pqmsg->mp1, pqmsg->mp2); });
}
