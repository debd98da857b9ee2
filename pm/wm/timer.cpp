// Timers: WinStartTimer / WinStopTimer, WinGetCurrentTime, and the WM_TIMER messages the message
// loop makes from due timers after everything else (one pending WM_TIMER per timer at most).
#include <climits>

#include "core/futex.h"
#include "core/process_info.h"
#include "wm/process.h"
#include "wm/queue_table.h"
#include "wm/thread_state.h"
#include "wm/window_table.h"

namespace pm {

constexpr ULONG kFirstAutoTimerId = 0x8000;  // ids handed out for timers without window

bool TakeDueTimerLocked(uint32_t thread, HWND hwndFilter, ULONG first, ULONG last, uint64_t now,
                        bool remove, QMSG *out, uint64_t *nextDue) {
    if (!MsgInFilter(WM_TIMER, first, last)) return false;
    QueueTable &q = Queues();
    if (!q.threads[thread].timerCount) return false;
    TimerEntry *best = nullptr;
    for (uint32_t i = 1; i < kMaxTimers; ++i) {
        TimerEntry &t = q.timers[i];
        if (!t.used || t.thread != thread) continue;
        if (hwndFilter && !WindowMatchesFilter(t.hwnd, hwndFilter)) continue;
        if (t.due <= now) {
            if (!best || t.due < best->due) best = &t;
        } else if (t.due < *nextDue) {
            *nextDue = t.due;
        }
    }
    if (!best) return false;
    *out = QMSG{};
    out->hwnd = best->hwnd;
    out->msg = WM_TIMER;
    out->mp1 = MPFROMSHORT(best->id);
    out->time = MonotonicMs();
    out->ptl = Windows().pointer;
    if (remove) best->due = now + static_cast<uint64_t>(best->interval) * 1000000ull;
    return true;
}

void FreeTimersLocked(uint32_t thread, uint32_t hwnd) {
    QueueTable &q = Queues();
    for (uint32_t i = 1; i < kMaxTimers; ++i) {
        TimerEntry &t = q.timers[i];
        if (t.used && t.thread == thread && (hwnd == 0 || t.hwnd == hwnd)) {
            t = TimerEntry{};
            --q.threads[thread].timerCount;
        }
    }
}

}  // namespace pm

using namespace pm;

PM_EXTERN_C PMAPI ULONG APIENTRY WinStartTimer(HAB, HWND hwnd, ULONG idTimer, ULONG dtTimeout) {
    ThreadState &self = Self();
    if (!InSession() || !self.hmq) {
        SetError(PMERR_NO_MSG_QUEUE);
        return 0;
    }
    Waker waker;
    SessionLock lock;
    uint32_t thread = self.thread;
    HWND h = 0;
    if (hwnd) {
        uint32_t i = CheckedWindowIndex(hwnd);
        if (!i) return 0;
        thread = QueueIndexOf(Windows().windows[i].hmq);
        if (thread != self.thread) {
            SetError(PMERR_CALL_FROM_WRONG_THREAD);  // a window's timers belong to its thread
            return 0;
        }
        h = WindowHandle(Windows(), i);
    }
    QueueTable &q = Queues();
    if (!h) {
        // A timer without window gets an id of its own.
        ULONG id = kFirstAutoTimerId;
        for (bool clash = true; clash && id < 0xffff;) {
            clash = false;
            for (uint32_t i = 1; i < kMaxTimers; ++i)
                if (q.timers[i].used && q.timers[i].thread == thread && !q.timers[i].hwnd &&
                    q.timers[i].id == id) {
                    clash = true;
                    ++id;
                    break;
                }
        }
        idTimer = id;
    }
    if (idTimer > 0xffff) {
        SetError(PMERR_PARAMETER_OUT_OF_RANGE);
        return 0;
    }
    TimerEntry *slot = nullptr;
    for (uint32_t i = 1; i < kMaxTimers && !slot; ++i) {
        TimerEntry &t = q.timers[i];
        if (t.used && t.thread == thread && t.hwnd == h && t.id == idTimer) slot = &t;  // restart
    }
    for (uint32_t i = 1; i < kMaxTimers && !slot; ++i)
        if (!q.timers[i].used) slot = &q.timers[i];
    if (!slot) {
        SetError(PMERR_PARAMETER_OUT_OF_RANGE);
        return 0;
    }
    if (!slot->used) ++q.threads[thread].timerCount;
    slot->used = 1;
    slot->thread = thread;
    slot->hwnd = h;
    slot->id = idTimer;
    slot->interval = dtTimeout;
    slot->due = MonotonicNs() + static_cast<uint64_t>(dtTimeout) * 1000000ull;
    NotifyThreadLocked(thread, waker);  // a waiting loop recomputes its timeout
    return idTimer ? idTimer : TRUE;
}

PM_EXTERN_C PMAPI BOOL APIENTRY WinStopTimer(HAB, HWND hwnd, ULONG idTimer) {
    ThreadState &self = Self();
    if (!InSession() || !self.thread) return FALSE;
    SessionLock lock;
    HWND h = 0;
    if (hwnd) {
        uint32_t i = CheckedWindowIndex(hwnd);
        if (!i) return FALSE;
        h = WindowHandle(Windows(), i);
    }
    QueueTable &q = Queues();
    for (uint32_t i = 1; i < kMaxTimers; ++i) {
        TimerEntry &t = q.timers[i];
        if (t.used && t.hwnd == h && t.id == idTimer && (h || t.thread == self.thread)) {
            --q.threads[t.thread].timerCount;
            t = TimerEntry{};
            return TRUE;
        }
    }
    return FALSE;
}

// The clock of QMSG time: milliseconds of the monotonic clock, as every message is stamped.
PM_EXTERN_C PMAPI ULONG APIENTRY WinGetCurrentTime(HAB) {
    return MonotonicMs();
}
