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

// The threads of the session that poll at this moment, one bit per thread entry. A thread
// that is killed while it polls leaves its bit set until its entry is freed
// (ForgetPoller), so no place among the pollers is lost for good.
constexpr uint32_t kMaxPollers = 512;
struct PollerSet {
    uint64_t bits[kMaxPollers / 64];
};

// Polls `*word` until it differs from `seen` or `budgetNs` has passed; true when it
// changed. The caller is thread entry `slot` of the session (0: a thread the session does
// not know, which does not poll). Gives false at once where polling cannot pay: one CPU
// only, or as many threads of the session polling as leaves no CPU to spare.
bool PollWhileUnchanged(const uint32_t *word, uint32_t seen, uint64_t budgetNs, PollerSet *pollers,
                        uint32_t slot);

// How many threads poll at this moment.
unsigned PollerCount(const PollerSet &pollers);

// Gives up the place of thread entry `slot` among the pollers: its thread ended.
void ForgetPoller(PollerSet *pollers, uint32_t slot);

// How long a locker whose lock is held tries again before it sleeps. The session's tables
// are held for well under a microsecond at a time, so a holder that runs lets go within
// this; one that was preempted is waited for asleep.
constexpr uint64_t kLockSpinBudgetNs = 4000;

// Whether this process may run on more than one CPU: polling can pay only then.
bool PollingCanPay();

// The pause of a polling loop: it leaves the core's resources to its sibling thread.
inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    __asm__ __volatile__("yield");
#endif
}

}  // namespace pm
