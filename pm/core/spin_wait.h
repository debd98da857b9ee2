// Polling a futex word briefly before sleeping on it, the way adaptive mutexes do: a
// hand-off between two running threads then costs a cache-line transfer (about a
// microsecond) instead of two scheduler wake-ups. It happens only where it can pay: never
// on a one-CPU machine, never by more threads of the session at once than leaves a CPU for
// the threads they wait for, and only for a bounded time.
#pragma once

#include <cstdint>

namespace pm {

// How long a wait polls before it sleeps. A cross-process send is answered in a few
// microseconds when its receiver is awake; a budget a few times that catches the answers
// that come fast without costing much when none does (docs/performance.md).
constexpr uint64_t kSpinBudgetNs = 20000;

// Polls `*word` until it differs from `seen` or `budgetNs` has passed; true when it
// changed. Gives false at once where polling cannot pay: one CPU only, or as many threads
// of the session polling as leaves no CPU to spare (`pollers` counts them, in the session).
bool PollWhileUnchanged(const uint32_t *word, uint32_t seen, uint64_t budgetNs, uint32_t *pollers);

}  // namespace pm
