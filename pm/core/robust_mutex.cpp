// The process-shared robust mutex used by every table that lives in shared memory.
#include "core/robust_mutex.h"

#include <cerrno>
#include <cstdlib>

namespace pm {

void RobustMutexInit(RobustMutex &mutex) {
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_setpshared(&attr, PTHREAD_PROCESS_SHARED);
    pthread_mutexattr_setrobust(&attr, PTHREAD_MUTEX_ROBUST);
    pthread_mutex_init(&mutex.m, &attr);
    pthread_mutexattr_destroy(&attr);
}

RobustLock::RobustLock(RobustMutex &mutex) : mutex_(mutex) {
    int rc = pthread_mutex_lock(&mutex_.m);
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
