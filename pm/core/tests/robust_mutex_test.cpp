// The session's robust mutex: a locker asleep on it is not lost when the holder set the lock
// word free and ended before it woke the sleeper (killed between the two steps of its
// unlock), and a holder that died holding it hands it over with ownerDied().
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include <linux/futex.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "core/robust_mutex.h"

namespace {

constexpr unsigned kFutexWaiters = 0x80000000u;

unsigned &LockWord(pm::RobustMutex &mx) {
    return reinterpret_cast<unsigned &>(mx.m.__data.__lock);
}

bool WaitFor(const std::function<bool()> &done, int ms) {
    for (int i = 0; i < ms; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

TEST(RobustLock, ASleeperWhoseWakeUpWasLostTakesTheFreedMutex) {
    pm::RobustMutex mx;
    pm::RobustMutexInit(mx);
    // Held as the mutex's owner takes it, by a thread id that is not on any robust list, so
    // that its release below can be the first half of an unlock only.
    LockWord(mx) = static_cast<unsigned>(syscall(SYS_gettid)) | 0x1000000u;
    std::atomic<bool> got{false};
    std::thread waiter([&] {
        pm::RobustLock lock(mx);
        got = true;
    });
    // The waiter marks the word and sleeps in the kernel.
    ASSERT_TRUE(WaitFor(
        [&] { return (__atomic_load_n(&LockWord(mx), __ATOMIC_ACQUIRE) & kFutexWaiters) != 0; },
        5000));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(got);
    // The holder frees the word and is gone before the wake-up.
    __atomic_store_n(&LockWord(mx), 0u, __ATOMIC_RELEASE);
    EXPECT_TRUE(WaitFor([&] { return got.load(); }, 2000));
    if (!got) syscall(SYS_futex, &LockWord(mx), FUTEX_WAKE, 1, nullptr, nullptr, 0);
    waiter.join();
    EXPECT_EQ(LockWord(mx), 0u);  // given up again by the waiter's guard
}

// A holder that ended where the kernel could not mark the word (its memory was no longer
// mapped): the word still names a thread that is gone. The sleeper takes the mutex over as
// abandoned.
TEST(RobustLock, AHolderGoneWithoutTheKernelsNoticeIsTakenOverAsAbandoned) {
    pm::RobustMutex mx;
    pm::RobustMutexInit(mx);
    pid_t gone = 0;
    std::thread([&] { gone = static_cast<pid_t>(syscall(SYS_gettid)); }).join();
    ASSERT_TRUE(WaitFor([&] { return kill(gone, 0) != 0; }, 5000));
    LockWord(mx) = static_cast<unsigned>(gone);
    std::atomic<bool> got{false}, abandoned{false};
    std::thread waiter([&] {
        pm::RobustLock lock(mx);
        abandoned = lock.ownerDied();
        got = true;
    });
    EXPECT_TRUE(WaitFor([&] { return got.load(); }, 2000));
    if (!got) {  // free the waiter so that the test can end
        LockWord(mx) = 0;
        syscall(SYS_futex, &LockWord(mx), FUTEX_WAKE, 1, nullptr, nullptr, 0);
    }
    waiter.join();
    EXPECT_TRUE(abandoned);
}

TEST(RobustLock, AHolderThatEndedHandsTheMutexOverAsAbandoned) {
    pm::RobustMutex mx;
    pm::RobustMutexInit(mx);
    std::thread holder([&] { pthread_mutex_lock(&mx.m); });  // ends holding it
    holder.join();
    pm::RobustLock lock(mx);
    EXPECT_TRUE(lock.ownerDied());
    lock.release();
    pm::RobustLock again(mx);
    EXPECT_FALSE(again.ownerDied());
}

}  // namespace
