// Timers: WM_TIMER for the window and id started, after posted messages, filtered like
// other messages, ended by WinStopTimer and by destroying the window.
#include <gtest/gtest.h>

#include "pm/testing/desktop.h"

using pm::testing::Desktop;

namespace {

class TimerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(desk.ok()) << desk.error();
        hab = desk.Join();
        ASSERT_NE(hab, 0u);
        ASSERT_TRUE(WinRegisterClass(hab, "TimerTest", WinDefWindowProc, 0, 0));
        w = WinCreateWindow(HWND_OBJECT, "TimerTest", "w", 0, 0, 0, 0, 0, 0, HWND_TOP, 1, nullptr,
                            nullptr);
        ASSERT_NE(w, 0u);
    }
    Desktop desk;
    HAB hab = 0;
    HWND w = 0;
};

TEST_F(TimerTest, GetMsgDeliversWmTimerForTheWindowAndId) {
    ASSERT_NE(WinStartTimer(hab, w, 7, 10), 0u);
    QMSG q;
    ASSERT_TRUE(WinGetMsg(hab, &q, 0, 0, 0));
    EXPECT_EQ(q.msg, WM_TIMER + 0u);
    EXPECT_EQ(q.hwnd, w);
    EXPECT_EQ(SHORT1FROMMP(q.mp1), 7u);
    ASSERT_TRUE(WinGetMsg(hab, &q, 0, 0, 0));  // it repeats
    EXPECT_EQ(q.msg, WM_TIMER + 0u);
    EXPECT_TRUE(WinStopTimer(hab, w, 7));
    EXPECT_FALSE(WinStopTimer(hab, w, 7));
}

TEST_F(TimerTest, PostedMessagesComeBeforeADueTimer) {
    ASSERT_NE(WinStartTimer(hab, w, 1, 1), 0u);
    usleep(20000);
    ASSERT_TRUE(WinPostMsg(w, WM_USER, 0, 0));
    QMSG q;
    ASSERT_TRUE(WinGetMsg(hab, &q, 0, 0, 0));
    EXPECT_EQ(q.msg, WM_USER + 0u);
    ASSERT_TRUE(WinGetMsg(hab, &q, 0, 0, 0));
    EXPECT_EQ(q.msg, WM_TIMER + 0u);
}

TEST_F(TimerTest, RangeFilterLeavesTimersOut) {
    ASSERT_NE(WinStartTimer(hab, w, 1, 1), 0u);
    usleep(20000);
    QMSG q;
    EXPECT_FALSE(WinPeekMsg(hab, &q, 0, WM_USER, WM_USER + 10, PM_REMOVE));
    EXPECT_TRUE(WinPeekMsg(hab, &q, 0, WM_TIMER, WM_TIMER, PM_REMOVE));
}

TEST_F(TimerTest, TimerWithoutWindowGetsAnIdOfItsOwn) {
    ULONG id = WinStartTimer(hab, 0, 0, 5);
    ASSERT_NE(id, 0u);
    ULONG id2 = WinStartTimer(hab, 0, 0, 5);
    EXPECT_NE(id, id2);
    QMSG q;
    ASSERT_TRUE(WinGetMsg(hab, &q, 0, 0, 0));
    EXPECT_EQ(q.msg, WM_TIMER + 0u);
    EXPECT_EQ(q.hwnd, 0u);
    EXPECT_TRUE(SHORT1FROMMP(q.mp1) == id || SHORT1FROMMP(q.mp1) == id2);
    EXPECT_TRUE(WinStopTimer(hab, 0, id));
    EXPECT_TRUE(WinStopTimer(hab, 0, id2));
}

TEST_F(TimerTest, DestroyingTheWindowEndsItsTimers) {
    ASSERT_NE(WinStartTimer(hab, w, 3, 1), 0u);
    ASSERT_TRUE(WinDestroyWindow(w));
    EXPECT_FALSE(WinStopTimer(hab, w, 3));
    usleep(10000);
    QMSG q;
    EXPECT_FALSE(WinPeekMsg(hab, &q, 0, 0, 0, PM_REMOVE));
}

TEST_F(TimerTest, TimerOfAnInvalidWindowIsRefused) {
    EXPECT_EQ(WinStartTimer(hab, 0x80017777u, 1, 10), 0u);
    EXPECT_EQ(ERRORIDERROR(WinGetLastError(hab)), PMERR_INVALID_HWND);
}

// WinGetCurrentTime reads the clock that stamps messages: a message posted and taken between
// two readings carries a time between them.
TEST_F(TimerTest, CurrentTimeIsTheClockOfMessageTimes) {
    ULONG before = WinGetCurrentTime(hab);
    usleep(5000);
    ASSERT_TRUE(WinPostMsg(w, WM_USER, 0, 0));
    QMSG q;
    ASSERT_TRUE(WinGetMsg(hab, &q, 0, 0, 0));
    usleep(5000);
    ULONG after = WinGetCurrentTime(hab);
    EXPECT_LE(before, q.time);
    EXPECT_LE(q.time, after);
    EXPECT_GE(after - before, 10u);
}

}  // namespace
