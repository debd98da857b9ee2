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

inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    __asm__ __volatile__("yield");
#endif
}

}  // namespace

bool PollWhileUnchanged(const uint32_t *word, uint32_t seen, uint64_t budgetNs, uint32_t *pollers) {
    unsigned cpus = UsableCpus();
    if (cpus < 2 || budgetNs == 0) return false;
    // Take a place among the pollers, leaving at least one CPU to the threads they wait for.
    uint32_t n = __atomic_load_n(pollers, __ATOMIC_RELAXED);
    do {
        if (n + 1 >= cpus) return false;
    } while (
        !__atomic_compare_exchange_n(pollers, &n, n + 1, true, __ATOMIC_ACQ_REL, __ATOMIC_RELAXED));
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
    __atomic_sub_fetch(pollers, 1, __ATOMIC_RELEASE);
    return changed;
}

}  // namespace pm
