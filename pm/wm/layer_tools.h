// What the layer's own programs need beyond the public interface: pmshell sets the
// session up, reaps ended processes and ends the session; pmctl and pm/testing read the
// window table and wait for the session to be ready.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/session.h"
#include "pm/win.h"

namespace pm {

// Session setup by pmshell after SessionCreate, before anyone joins.
PM_LAYER_EXPORT void CoreSessionInit(int32_t screenCx, int32_t screenCy);
// Creates the desktop and object windows, owned by the calling thread (which has a queue).
PM_LAYER_EXPORT bool CreateSystemWindows();
// Marks the session as ready to be joined.
PM_LAYER_EXPORT void MarkSessionReady();
// Waits until the current session exists and is ready (pm/testing, pmctl); false with
// the reason in `error` (when given) after `timeoutMs`.
PM_LAYER_EXPORT bool WaitForSessionReady(int timeoutMs, std::string *error = nullptr);

// Finds processes of the session that ended without leaving it, releases what they left
// and returns their pids.
PM_LAYER_EXPORT std::vector<int> ReapEndedProcesses();
// The pids of the processes that have joined the session.
PM_LAYER_EXPORT std::vector<int> JoinedProcesses();

// Asks pmshell to end the session; pmshell sees it with ShutdownRequested.
PM_LAYER_EXPORT void RequestShutdown();
PM_LAYER_EXPORT bool ShutdownRequested();

// Leaves the session: everything of this process is released and the session unmapped.
PM_LAYER_EXPORT void LeaveSession();

// Whether sending `msg` to another process copies data its parameters point at (then the
// parameters must be real pointers, not numbers).
PM_LAYER_EXPORT bool SendCarriesPointers(ULONG msg);

// Bounds the sends the calling thread makes to other threads from now on: a receiver that
// has not answered within `ms` milliseconds is treated as not responding (the send returns
// 0) and later sends to its process are queued without waiting until it has answered the
// ones it was given. Negative: no bound. pmshell bounds its threads.
PM_LAYER_EXPORT void SetThreadSendBound(int ms);
// One send with a bound of `ms` milliseconds; *answered tells whether the receiver answered.
PM_LAYER_EXPORT MRESULT SendMsgBounded(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2, int ms,
                                       bool *answered);

// How many send records of the session are in use (tools and tests: a send that is never
// completed keeps its record for ever).
PM_LAYER_EXPORT unsigned SendRecordsInUse();

// How many threads of the session poll a futex word at this moment (tests: a thread killed
// while it polled must not keep its place once its process is reaped).
PM_LAYER_EXPORT unsigned PollersNow();

// Visits `root`'s descendants depth first in z-order (children from the top, each before its
// own children) with their depth below `root` (1 for a child) until `visit` returns false.
// The walk keeps its place in a list of its own, not on the stack, so any depth is walked.
PM_LAYER_EXPORT void WalkWindowTree(HWND root, const std::function<bool(HWND, int)> &visit);

// The text a window keeps in the window table, read without messages (tools).
PM_LAYER_EXPORT LONG WindowTextStored(HWND hwnd, char *buf, LONG cch);

}  // namespace pm
