// Process identity: the pid cache follows a fork, start times tell running, ended and
// missing processes apart, thread liveness follows a thread's end.
#include "core/process_info.h"

#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace {

// Runs `check` in a forked child and gives its verdict (the child's exit status).
template <typename Check>
int InChild(Check check) {
    pid_t child = fork();
    if (child == 0) _exit(check() ? 0 : 1);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

TEST(ProcessInfo, ChildForkedAfterTheFirstCallHasItsOwnPid) {
    ASSERT_EQ(pm::CurrentPid(), static_cast<int32_t>(getpid()));
    ASSERT_NE(pm::OwnStartTime(), 0u);
    EXPECT_EQ(InChild([] {
                  return pm::CurrentPid() == static_cast<int32_t>(getpid()) &&
                         pm::OwnStartTime() == pm::ProcessStartTime(getpid());
              }),
              0);
    // A grandchild forked from a child that asked too.
    EXPECT_EQ(
        InChild([] {
            pm::CurrentPid();
            return InChild([] { return pm::CurrentPid() == static_cast<int32_t>(getpid()); }) == 0;
        }),
        0);
    EXPECT_EQ(pm::CurrentPid(), static_cast<int32_t>(getpid()));
}

TEST(ProcessInfo, StartTimeIsZeroForEndedAndMissingProcesses) {
    EXPECT_NE(pm::ProcessStartTime(getpid()), 0u);
    EXPECT_EQ(pm::ProcessStartTime(0), 0u);
    EXPECT_EQ(pm::ProcessStartTime(-5), 0u);

    int pipefd[2];
    ASSERT_EQ(pipe(pipefd), 0);
    pid_t child = fork();
    if (child == 0) {
        char c;
        ssize_t got = read(pipefd[0], &c, 1);  // waits until told to end
        _exit(got == 1 ? 0 : 1);
    }
    close(pipefd[0]);
    uint64_t running = pm::ProcessStartTime(child);
    EXPECT_NE(running, 0u);
    EXPECT_GE(running, pm::OwnStartTime());
    ASSERT_EQ(write(pipefd[1], "x", 1), 1);
    close(pipefd[1]);
    // Ended but not yet waited for: a zombie counts as ended.
    siginfo_t info{};
    ASSERT_EQ(waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT), 0);
    EXPECT_EQ(pm::ProcessStartTime(child), 0u);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    EXPECT_EQ(pm::ProcessStartTime(child), 0u);
}

TEST(ProcessInfo, ThreadRunsUntilItEnds) {
    EXPECT_TRUE(pm::ThreadRuns(pm::CurrentPid()));  // the main thread
    EXPECT_FALSE(pm::ThreadRuns(0));
    std::atomic<int32_t> tid{0};
    std::atomic<bool> go{false};
    std::thread t([&] {
        tid = static_cast<int32_t>(syscall(SYS_gettid));
        while (!go) std::this_thread::yield();
    });
    while (!tid) std::this_thread::yield();
    EXPECT_TRUE(pm::ThreadRuns(tid));
    go = true;
    t.join();
    EXPECT_FALSE(pm::ThreadRuns(tid));
}

TEST(ProcessInfo, MillisecondClockIsTheNanosecondClockCut) {
    uint64_t before = pm::MonotonicNs() / 1000000u;
    uint32_t ms = pm::MonotonicMs();
    uint64_t after = pm::MonotonicNs() / 1000000u;
    EXPECT_LE(static_cast<uint32_t>(before), ms);
    EXPECT_LE(ms, static_cast<uint32_t>(after));
}

}  // namespace
