// The process-shared robust mutex used by every table that lives in shared memory.
#include "core/robust_mutex.h"

#include <cerrno>
#include <cstdlib>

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

}  // namespace

// Tries briefly before it sleeps in the kernel: a locker put to sleep costs both sides a
// scheduler wake-up, many times the time the tables are held.
RobustLock::RobustLock(RobustMutex &mutex) : mutex_(mutex) {
    int rc = TryLockBriefly(mutex_.m);
    if (rc == EBUSY) rc = pthread_mutex_lock(&mutex_.m);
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
