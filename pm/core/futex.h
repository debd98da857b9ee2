// Futex words in shared memory: the one way a thread of the session sleeps until another
// process or thread has something for it.
#pragma once

#include <cstdint>

namespace pm {

// Sleeps while *word == expected, at most timeoutNs (negative: no limit). Returns at once
// if the word has changed; spurious returns are possible.
void FutexWait(uint32_t *word, uint32_t expected, int64_t timeoutNs);
// Wakes every thread sleeping on the word.
void FutexWake(uint32_t *word);

// Collects futex words to wake and wakes them when it goes out of scope; declared before
// a SessionLock, it wakes after the lock has been released.
class Waker {
  public:
    Waker() = default;
    Waker(const Waker &) = delete;
    Waker &operator=(const Waker &) = delete;
    ~Waker();
    void Add(uint32_t *word);

  private:
    uint32_t *words_[8] = {};
    unsigned count_ = 0;
};

}  // namespace pm
