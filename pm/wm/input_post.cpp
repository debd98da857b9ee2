// Posting of device input: pointer moves combined in the queue while they wait, never across
// other input; everything else posted as WinPostMsg posts it. The thread that receives input
// holds it (in the session's input state) until it asks for a message with the routed one no
// longer in its queue; the router waits for that before it routes the next event.
#include "wm/input_post.h"

#include "core/futex.h"
#include "core/process_info.h"
#include "input/input_state.h"
#include "wm/process.h"
#include "wm/thread_state.h"
#include "wm/queue_table.h"
#include "wm/window_table.h"

namespace pm {

bool IsInputMessage(ULONG msg) {
    return (msg >= WM_MOUSEMOVE && msg <= WM_VIOCHAR) || (msg >= WM_CHORD && msg <= WM_ENDSELECT);
}

namespace {

// The last queued input message of a thread (a node index), 0 when it has none.
uint32_t LastInputLocked(const ThreadEntry &e) {
    const QueueTable &q = Queues();
    uint32_t last = 0;
    for (uint32_t n = e.msgHead; n; n = q.posted[n].next)
        if (IsInputMessage(q.posted[n].qmsg.msg)) last = n;
    return last;
}

// Whether the queue of `e` still holds the posted message numbered `seq`.
bool QueueHoldsLocked(const ThreadEntry &e, uint32_t seq) {
    const QueueTable &q = Queues();
    for (uint32_t n = e.msgHead; n; n = q.posted[n].next)
        if (q.posted[n].seq == seq) return true;
    return false;
}

// The receiving thread holds the input from now on, until it has processed message `seq`.
void HoldLocked(uint32_t thread, uint32_t seq) {
    InputState &s = Input();
    if (thread == s.hungThread) return;
    s.heldThread = thread;
    s.heldSeq = seq;
    s.heldSinceMs = MonotonicMs();
}

}  // namespace

BOOL PostInput(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (!InSession()) return FALSE;
    Waker waker;
    SessionLock lock;
    uint32_t thread = PostTargetLocked(hwnd);
    if (!thread) return FALSE;
    ThreadEntry &e = Queues().threads[thread];
    if (msg == WM_MOUSEMOVE) {
        if (uint32_t n = LastInputLocked(e)) {
            PostedMsg &p = Queues().posted[n];
            if (p.qmsg.msg == WM_MOUSEMOVE && p.qmsg.hwnd == hwnd) {
                p.qmsg.mp1 = mp1;
                p.qmsg.mp2 = mp2;
                p.qmsg.time = MonotonicMs();
                p.qmsg.ptl = Windows().pointer;
                HoldLocked(thread, p.seq);
                return TRUE;
            }
        }
    }
    if (!PostLocked(thread, hwnd, msg, mp1, mp2, waker)) {
        SetError(PMERR_QUEUE_FULL);
        return FALSE;
    }
    HoldLocked(thread, Queues().posted[e.msgTail].seq);
    return TRUE;
}

void SetInputRouter(HWND hwnd, ULONG msg) {
    if (!InSession()) return;
    SessionLock lock;
    InputState &s = Input();
    s.routerHwnd = static_cast<uint32_t>(hwnd);
    s.routerMsg = msg;
    s.heldThread = s.hungThread = 0;
}

namespace {

// The thread that holds the input, 0 when none does (under the lock). A thread that ended or
// lost its queue has released it; one that held it for kInputHoldMs is not waited for.
uint32_t HolderLocked() {
    InputState &s = Input();
    if (!s.heldThread) return 0;
    const ThreadEntry &e = Queues().threads[s.heldThread];
    if (!e.used || !e.hasQueue) {
        s.heldThread = 0;
    } else if (MonotonicMs() - s.heldSinceMs >= kInputHoldMs) {
        s.hungThread = s.heldThread;
        s.heldThread = 0;
    }
    return s.heldThread;
}

}  // namespace

bool InputHeld() {
    if (!InSession()) return false;
    SessionLock lock;
    return HolderLocked() != 0;
}

bool InputHeldElsewhere() {
    if (!InSession()) return false;
    SessionLock lock;
    uint32_t held = HolderLocked();
    return held && held != Self().thread;
}

void ReleaseOwnInput() {
    if (!InSession() || !Self().thread) return;
    uint32_t router = 0;
    {
        SessionLock lock;
        InputState &s = Input();
        if (s.heldThread != Self().thread) return;
        s.heldThread = 0;
        router = s.routerHwnd;
    }
    NotifyInputRouter(router);
}

uint32_t ReleaseInputLocked(uint32_t thread) {
    InputState &s = Input();
    if (s.hungThread == thread) s.hungThread = 0;  // it responds again
    if (s.heldThread != thread || QueueHoldsLocked(Queues().threads[thread], s.heldSeq)) return 0;
    s.heldThread = 0;
    return s.routerHwnd;
}

void NotifyInputRouter(uint32_t router) {
    if (router) WinPostMsg(static_cast<HWND>(router), Input().routerMsg, 0, 0);
}

}  // namespace pm
