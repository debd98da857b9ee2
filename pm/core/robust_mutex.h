// A process-shared, robust mutex for structures in shared memory, and its guard. When the
// owner died holding it, the next locker takes it over and is told so, and the mutex is
// made consistent again.
#pragma once

#include <pthread.h>

#include "core/session_id.h"  // PM_LAYER_EXPORT

namespace pm {

struct RobustMutex {
    pthread_mutex_t m;
};
static_assert(sizeof(RobustMutex) == sizeof(pthread_mutex_t));

// Initialises a mutex that lies in shared memory; done once, by the creator.
PM_LAYER_EXPORT void RobustMutexInit(RobustMutex &mutex);

// Holds the mutex for its lifetime. ownerDied() tells whether the previous owner ended
// while holding it (the guarded data may then be half-updated).
class PM_LAYER_EXPORT RobustLock {
  public:
    explicit RobustLock(RobustMutex &mutex);
    ~RobustLock();
    RobustLock(const RobustLock &) = delete;
    RobustLock &operator=(const RobustLock &) = delete;
    bool ownerDied() const { return ownerDied_; }
    // Unlocks before the guard goes out of scope.
    void release();

  private:
    RobustMutex &mutex_;
    bool ownerDied_ = false;
    bool held_ = true;
};

}  // namespace pm
