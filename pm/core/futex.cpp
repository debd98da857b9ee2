// Futex waiting and waking on words that live in the session segment (shared between
// processes, so never the private futex operations).
#include "core/futex.h"

#include <cerrno>
#include <ctime>
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace pm {

void FutexWait(uint32_t *word, uint32_t expected, int64_t timeoutNs) {
    timespec ts{};
    timespec *pts = nullptr;
    if (timeoutNs >= 0) {
        ts.tv_sec = static_cast<time_t>(timeoutNs / 1000000000);
        ts.tv_nsec = static_cast<long>(timeoutNs % 1000000000);
        pts = &ts;
    }
    syscall(SYS_futex, word, FUTEX_WAIT, expected, pts, nullptr, 0);
}

void FutexWake(uint32_t *word) {
    syscall(SYS_futex, word, FUTEX_WAKE, 0x7fffffff, nullptr, nullptr, 0);
}

Waker::~Waker() {
    for (unsigned i = 0; i < count_; ++i) FutexWake(words_[i]);
}

void Waker::Add(uint32_t *word) {
    for (unsigned i = 0; i < count_; ++i)
        if (words_[i] == word) return;
    if (count_ < sizeof words_ / sizeof words_[0])
        words_[count_++] = word;
    else
        FutexWake(word);  // more wakes than slots: wake this one now
}

}  // namespace pm
