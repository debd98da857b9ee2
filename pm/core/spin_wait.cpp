// Bounded polling of futex words, with a pause instruction in the loop so that a polling
// thread leaves the core's resources to its sibling and saves power.
#include "core/spin_wait.h"

#include <sched.h>

#include "core/process_info.h"

namespace pm {

namespace {

// The CPUs this process may run on (its affinity), counted once.
unsigned UsableCpus() {
    static const unsigned cpus = [] {
        cpu_set_t set;
        CPU_ZERO(&set);
        if (sched_getaffinity(0, sizeof set, &set) != 0) return 1u;
        int n = CPU_COUNT(&set);
        return n > 0 ? static_cast<unsigned>(n) : 1u;
    }();
    return cpus;
}

}  // namespace

bool PollingCanPay() {
    return UsableCpus() >= 2;
}

// The count is read without a lock: two threads that start at once may both take a place,
// which only lets one more poll than planned for a moment.
unsigned PollerCount(const PollerSet &pollers) {
    unsigned n = 0;
    for (const uint64_t &word : pollers.bits)
        n += static_cast<unsigned>(__builtin_popcountll(__atomic_load_n(&word, __ATOMIC_RELAXED)));
    return n;
}

bool PollWhileUnchanged(const uint32_t *word, uint32_t seen, uint64_t budgetNs, PollerSet *pollers,
                        uint32_t slot) {
    unsigned cpus = UsableCpus();
    if (cpus < 2 || budgetNs == 0 || slot == 0 || slot >= kMaxPollers) return false;
    // Take a place among the pollers, leaving at least one CPU to the threads they wait for.
    if (PollerCount(*pollers) + 1 >= cpus) return false;
    uint64_t *bits = &pollers->bits[slot / 64];
    const uint64_t mine = uint64_t{1} << (slot % 64);
    __atomic_fetch_or(bits, mine, __ATOMIC_ACQ_REL);
    bool changed = false;
    uint64_t deadline = MonotonicNs() + budgetNs;
    for (unsigned i = 1;; ++i) {
        if (__atomic_load_n(word, __ATOMIC_ACQUIRE) != seen) {
            changed = true;
            break;
        }
        CpuRelax();
        if ((i & 63) == 0 && MonotonicNs() >= deadline) break;
    }
    __atomic_fetch_and(bits, ~mine, __ATOMIC_RELEASE);
    return changed;
}

void ForgetPoller(PollerSet *pollers, uint32_t slot) {
    if (slot == 0 || slot >= kMaxPollers) return;
    __atomic_fetch_and(&pollers->bits[slot / 64], ~(uint64_t{1} << (slot % 64)), __ATOMIC_RELEASE);
}

}  // namespace pm
