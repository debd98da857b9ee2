// The process-shared robust mutex used by every table that lives in shared memory.
#include "core/robust_mutex.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <ctime>

#include <linux/futex.h>
#include <signal.h>

#include "core/process_info.h"
#include "core/spin_wait.h"

namespace pm {

void RobustMutexInit(RobustMutex &mutex) {
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_setpshared(&attr, PTHREAD_PROCESS_SHARED);
    pthread_mutexattr_setrobust(&attr, PTHREAD_MUTEX_ROBUST);
    pthread_mutex_init(&mutex.m, &attr);
    pthread_mutexattr_destroy(&attr);
}

namespace {

// How often a locker that sleeps looks again whether the mutex is free.
constexpr uint64_t kLockRecheckNs = 50'000'000;

// Takes the mutex if it comes free within the lock's spin budget; EBUSY when it did not.
// The word is read before each try, so a waiting locker does not take the holder's cache
// line away from it. Where polling cannot pay it tries once.
int TryLockBriefly(pthread_mutex_t &m) {
    int rc = pthread_mutex_trylock(&m);
    if (rc != EBUSY || !PollingCanPay()) return rc;
    const uint64_t deadline = MonotonicNs() + kLockSpinBudgetNs;
    for (unsigned i = 1;; ++i) {
        CpuRelax();
        if (__atomic_load_n(&m.__data.__lock, __ATOMIC_RELAXED) == 0) {
            rc = pthread_mutex_trylock(&m);
            if (rc != EBUSY) return rc;
        }
        if ((i & 31) == 0 && MonotonicNs() >= deadline) return EBUSY;
    }
}

// Marks the mutex abandoned when the thread its word names no longer exists, as the kernel
// does for a thread that ends holding it. The kernel cannot when the memory was no longer
// mapped as the thread ended (a process that left the session while another of its threads
// held the lock); the next lock then reports EOWNERDEAD and the tables are repaired.
void MarkAbandonedHolder(pthread_mutex_t &m) {
    auto *word = reinterpret_cast<unsigned *>(&m.__data.__lock);
    unsigned seen = __atomic_load_n(word, __ATOMIC_ACQUIRE);
    pid_t holder = static_cast<pid_t>(seen & FUTEX_TID_MASK);
    if (holder == 0 || (seen & FUTEX_OWNER_DIED) != 0) return;
    if (kill(holder, 0) == 0 || errno != ESRCH) return;  // it still runs (or is not ours)
    unsigned abandoned = (seen & FUTEX_WAITERS) | FUTEX_OWNER_DIED;
    __atomic_compare_exchange_n(word, &seen, abandoned, false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE);
}

// Sleeps until the mutex is given up, but looks again at least every kLockRecheckNs: a holder
// killed after it set the lock word free and before it woke a sleeper leaves that sleeper
// asleep on a free mutex, and one that ended unseen by the kernel leaves its name in the word
// (MarkAbandonedHolder). Gives 0, EOWNERDEAD, or another error for a corrupt mutex.
int LockLookingAgain(pthread_mutex_t &m) {
    for (;;) {
        timespec until{};
        clock_gettime(CLOCK_MONOTONIC, &until);
        uint64_t ns = static_cast<uint64_t>(until.tv_nsec) + kLockRecheckNs;
        until.tv_sec += static_cast<time_t>(ns / 1000000000u);
        until.tv_nsec = static_cast<long>(ns % 1000000000u);
        int rc = pthread_mutex_clocklock(&m, CLOCK_MONOTONIC, &until);
        if (rc != ETIMEDOUT) return rc;
        MarkAbandonedHolder(m);
    }
}

}  // namespace

// Tries briefly before it sleeps in the kernel: a locker put to sleep costs both sides a
// scheduler wake-up, many times the time the tables are held.
RobustLock::RobustLock(RobustMutex &mutex) : mutex_(mutex) {
    int rc = TryLockBriefly(mutex_.m);
    if (rc == EBUSY) rc = LockLookingAgain(mutex_.m);
    if (rc == EOWNERDEAD) {
        ownerDied_ = true;
        pthread_mutex_consistent(&mutex_.m);
    } else if (rc != 0) {
        // A mutex that cannot be locked means the shared memory is corrupt.
        std::abort();
    }
}

void RobustLock::release() {
    if (held_) pthread_mutex_unlock(&mutex_.m);
    held_ = false;
}

RobustLock::~RobustLock() {
    release();
}

}  // namespace pm
