// Internal interface of the window manager shared by the files of pm/core: the calling
// thread's state, joining the session, process and thread release, posting, sending and
// the window operations other parts of the layer build on.
#pragma once

#include <cstdint>

#include "core/futex.h"
#include "core/process_info.h"
#include "wm/layer_tools.h"
#include "wm/queue_table.h"
#include "wm/send_table.h"
#include "wm/upcalls.h"
#include "wm/window_table.h"
#include "pm/win.h"

namespace pm {

// What the layer knows about the calling thread.
struct ThreadState {
    uint32_t thread = 0;  // thread entry index (0: not initialised)
    HAB hab = 0;
    HMQ hmq = 0;  // 0 while the thread has no queue
    int32_t sysTid = 0;
    uint32_t tid = 0;
    uint32_t inSend = 0;      // sends from other threads being handled now
    uint32_t inHook[2] = {};  // depth inside hooks of each type
    ERRORID lastError = 0;
};
ThreadState &Self();
int32_t MySysTid();

// Records an error for WinGetLastError of this thread.
void SetError(ULONG code);

// Joins the session of this process (mapping it and recording the process) if not yet.
bool JoinSession();
// Whether this process has joined a session.
bool InSession();
// Counts this process's joins: state cached per process or thread is valid for one join.
uint32_t JoinEpoch();

// Frees everything a process left in the session: windows (without messages), queues and
// their posted messages, timers, hooks, classes, enumerations; pending sends to it
// complete with 0, its own pending sends are dropped. Under the lock.
void ReleaseProcessLocked(int32_t pid, Waker &waker);
// Frees a thread entry and its queue (under the lock). `ended`: the thread no longer runs,
// so the sends it was handling complete with 0 too.
void ReleaseThreadLocked(uint32_t thread, Waker &waker, bool ended = true);
// Frees the queue of a thread entry, keeping the entry (under the lock).
void ReleaseQueueLocked(uint32_t thread, Waker &waker, bool ended);
// Frees a window and its descendants without messages, with their posted messages, timers
// and the sends waiting for them (under the lock).
void FreeWindowLocked(uint32_t index, Waker &waker);
// Removes the posted messages, timers and pending sends that name a window (under the lock).
void PurgeWindowLocked(uint32_t hwnd, Waker &waker);

// Marks a thread's queue as having news and arranges its wake-up (under the lock).
void NotifyThreadLocked(uint32_t thread, Waker &waker);

// Posts a message to a thread's queue (under the lock); false when the queue is full.
bool PostLocked(uint32_t thread, HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2, Waker &waker);

// Completes a send record with its result and wakes its sender (under the lock).
void CompleteSendLocked(uint32_t record, uint64_t result, Waker &waker);

// Handles one send waiting for the calling thread, if any; true if one was handled.
bool HandleOneIncomingSend();

// Calls a window's procedure in this thread for a send: the send-message hooks first.
MRESULT DeliverSend(HWND hwnd, uint32_t index, ULONG msg, MPARAM mp1, MPARAM mp2, bool interTask);

// Runs the input hooks on a posted message taken from this thread's queue; true when a
// hook asks for the message to be discarded.
bool RunInputHooks(QMSG *qmsg, ULONG fs);
// Runs the send-message hooks for a message about to be delivered to the window.
void RunSendHooks(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2, bool interTask);
// Whether any hook of the type may apply to this thread (cheap, lock-free).
bool HooksMayApply(int type);

// Timers: the next due WM_TIMER of this thread matching the filters (under the lock).
bool TakeDueTimerLocked(uint32_t thread, HWND hwndFilter, ULONG first, ULONG last, uint64_t now,
                        bool remove, QMSG *out, uint64_t *nextDue);
void FreeTimersLocked(uint32_t thread, uint32_t hwnd);

// Whether message `msg` passes the range filter of WinGetMsg / WinPeekMsg.
bool MsgInFilter(ULONG msg, ULONG first, ULONG last);
// Whether window `hwnd` is `filter` or one of its descendants (under the lock).
bool WindowMatchesFilter(HWND hwnd, HWND filter);

// Window table operations (under the lock unless said otherwise).
constexpr uint32_t kLinkBottom = 0xffffffffu;  // "behind" value: link at the bottom
uint32_t AllocWindowLocked(uint32_t parent, uint32_t cls, uint32_t behind);
void UnlinkWindowLocked(uint32_t index);
// Links a window as a child of `parent` behind sibling `behind` (0: at the top).
void RelinkWindowLocked(uint32_t index, uint32_t parent, uint32_t behind);
void SetWindowTextLocked(uint32_t index, const char *text, size_t len);
// The window's current procedure (lock-free).
PFNWP WindowProcOf(uint32_t index);
// Whether the window belongs to the calling thread (lock-free).
bool IsOwnWindow(uint32_t index);

}  // namespace pm
