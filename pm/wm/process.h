// This process in the session: joining it (mapping the segment and recording the process
// with its start time), leaving it, and releasing everything a process left behind.
#pragma once

#include <cstdint>

#include "core/futex.h"

namespace pm {

// Joins the session of this process (mapping it and recording the process) if not yet.
bool JoinSession();
// Whether this process has joined a session.
bool InSession();
// Counts this process's joins: state cached per process or thread is valid for one join.
uint32_t JoinEpoch();

// Whether the desktop process (pmshell) has ended without ending the session (killed):
// message loops then end as for WM_QUIT. Reads /proc: call it seldom.
bool ShellGone();

// Frees everything a process left in the session: windows (without messages), queues and
// their posted messages, timers, hooks, classes, enumerations; pending sends to it
// complete with 0, its own pending sends are dropped. Under the lock.
void ReleaseProcessLocked(int32_t pid, Waker &waker);

}  // namespace pm
