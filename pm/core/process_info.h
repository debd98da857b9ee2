// Process identity and the clock: this process's id (renewed in a forked child), when a
// process started (so a reused pid is told from the process that had it), whether a thread
// of this process still runs, and the monotonic clock the layer measures time by. The one
// place that reads /proc/<pid>/stat and CLOCK_MONOTONIC.
#pragma once

#include <cstdint>

#include "core/session_id.h"

namespace pm {

// This process's id without a system call each time; a child forked after the first call
// gets its own.
PM_LAYER_EXPORT int32_t CurrentPid();
// The start time of process `pid` as /proc/<pid>/stat gives it (clock ticks since boot,
// never 0 for a running process); 0 when there is no such process or it has ended and
// waits to be reaped (a zombie). Safe in a signal handler.
PM_LAYER_EXPORT uint64_t ProcessStartTime(int32_t pid);
// The start time of this process (cached, renewed after fork).
PM_LAYER_EXPORT uint64_t OwnStartTime();
// Whether thread `tid` of this process still runs: an ended thread is gone or listed as a
// zombie (the main thread stays so until the process ends). Safe in a signal handler.
PM_LAYER_EXPORT bool ThreadRuns(int32_t tid);

// CLOCK_MONOTONIC in nanoseconds, and in milliseconds cut to 32 bits: the time QMSG
// carries and input events are stamped with.
PM_LAYER_EXPORT uint64_t MonotonicNs();
PM_LAYER_EXPORT uint32_t MonotonicMs();

}  // namespace pm
