// The queue table in the session: joined processes, threads with their anchor blocks and
// message queues, posted messages and timers. A thread waits on the futex word of its
// entry; posting, sending and replying to it advance the word and wake it.
#pragma once

#include <cstdint>

#include "core/futex.h"
#include "core/handles.h"
#include "core/session.h"
#include "pm/win.h"

namespace pm {

constexpr uint32_t kMaxProcesses = 256;
constexpr uint32_t kMaxThreads = 512;
static_assert(kMaxThreads <= kMaxPollers, "every thread entry has a place among the pollers");
constexpr uint32_t kMaxPosted = 65536;  // posted messages of all queues together
// What the queues of one process may hold together, so that a program that never reads its
// queues uses up only its own share; and the part of the pool kept for the desktop process
// (pmshell, which routes all input), that posts to other processes cannot take.
constexpr uint32_t kMaxPostedPerProcess = 8192;
constexpr uint32_t kPostedShellReserve = 8192;
constexpr uint32_t kMaxTimers = 1024;
constexpr uint32_t kDefaultQueueSize = 100;
constexpr uint32_t kMaxQueueSize = 8192;

struct ProcessEntry {
    uint32_t used;
    int32_t pid;
    uint64_t startTime;   // from /proc/<pid>/stat, so a reused pid is told apart
    uint32_t nextTid;     // thread numbers handed out in this process
    uint32_t posted;      // posted messages waiting in the queues of the process
    uint32_t unanswered;  // sends to it whose senders stopped waiting (not responding)
    uint32_t reserved;
};

// A thread that called WinInitialize, and its message queue once it made one.
struct ThreadEntry {
    uint32_t used;
    uint32_t habGen;  // reuse counter of the anchor block handle
    uint32_t hmqGen;  // reuse counter of the queue handle, advanced when it is destroyed
    uint32_t hasQueue;
    int32_t pid;
    int32_t sysTid;
    uint32_t tid;       // thread number within the process
    uint32_t wake;      // futex word: advanced by every post, send and reply
    uint32_t waiting;   // non-zero while the thread sleeps on `wake`
    uint32_t capacity;  // posted messages the queue holds
    uint32_t count;
    uint32_t msgHead, msgTail;    // posted messages (indices into posted, 0: none)
    uint32_t sendHead, sendTail;  // sends waiting for this thread (record indices, 0: none)
    uint32_t timerCount;          // timers of this thread
    uint32_t process;             // index of the thread's process entry
    uint32_t quit;                // a WM_QUIT is due, whether or not the queue has room
};

struct PostedMsg {
    uint32_t next;
    uint32_t seq;
    QMSG qmsg;
};

struct TimerEntry {
    uint32_t used;
    uint32_t thread;  // thread entry index
    uint32_t hwnd;
    uint32_t id;
    uint32_t interval;  // milliseconds
    uint32_t reserved;
    uint64_t due;  // CLOCK_MONOTONIC nanoseconds
};

struct QueueTable {
    uint32_t freePosted;   // free list of posted message nodes (0: empty)
    uint32_t postedInit;   // number of nodes ever put on the free list
    uint32_t postedInUse;  // nodes in the queues
    uint32_t seq;
    uint32_t reserved[4];
    ProcessEntry processes[kMaxProcesses];
    ThreadEntry threads[kMaxThreads];
    TimerEntry timers[kMaxTimers];
    PostedMsg posted[kMaxPosted];
};

inline QueueTable &Queues() {
    return SessionRegionAs<QueueTable, Region::Queues>();
}

inline uint32_t QueueHandle(const QueueTable &t, uint32_t index) {
    return MakeHandle(HandleKind::Queue, t.threads[index].hmqGen, index);
}
inline uint32_t AnchorHandle(const QueueTable &t, uint32_t index) {
    return MakeHandle(HandleKind::Anchor, t.threads[index].habGen, index);
}
// Thread index of a live queue / anchor block handle, or 0 (under the lock).
uint32_t QueueIndexOf(HMQ hmq);
uint32_t AnchorIndexOf(HAB hab);

// The operations on the table other files build on; all under the lock.

// Takes posted message node `n` (whose predecessor is `prev`) out of a thread's queue.
void UnlinkPostedLocked(ThreadEntry &e, uint32_t prev, uint32_t n);

// Marks a thread's queue as having news and arranges its wake-up.
void NotifyThreadLocked(uint32_t thread, Waker &waker);
// Posts a message to a thread's queue; false when the queue is full, the queues of its
// process hold their share of the pool, or only the desktop's reserve is left.
bool PostLocked(uint32_t thread, HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2, Waker &waker);
// The thread entry whose queue receives what is posted to `hwnd` (made the window's full
// handle), or 0 with the error set: no such window, or a window without a queue.
uint32_t PostTargetLocked(HWND &hwnd);
// Removes the posted messages, timers and pending sends that name a window.
void PurgeWindowLocked(uint32_t hwnd, Waker &waker);
// Frees a thread entry and its queue; the sends waiting for the thread and those it was
// handling complete with 0, since it can no longer answer them.
void ReleaseThreadLocked(uint32_t thread, Waker &waker);
// Frees the queue of a thread entry, keeping the entry; the sends waiting in the queue
// complete with 0. `ended`: the thread no longer runs, so the sends it was handling
// complete with 0 too (else it completes them when their procedures return).
void ReleaseQueueLocked(uint32_t thread, Waker &waker, bool ended);

// Timers: the next due WM_TIMER of this thread matching the filters.
bool TakeDueTimerLocked(uint32_t thread, HWND hwndFilter, ULONG first, ULONG last, uint64_t now,
                        bool remove, QMSG *out, uint64_t *nextDue);
void FreeTimersLocked(uint32_t thread, uint32_t hwnd);

// Whether message `msg` passes the range filter of WinGetMsg / WinPeekMsg (no lock needed).
bool MsgInFilter(ULONG msg, ULONG first, ULONG last);
// Whether window `hwnd` is `filter` or one of its descendants.
bool WindowMatchesFilter(HWND hwnd, HWND filter);

}  // namespace pm
