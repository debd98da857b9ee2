// Cross-process and cross-thread WinSendMsg on a private desktop: results, nesting, text
// marshalling, and sends to windows and processes that went away.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "core_protocol.h"
#include "pm/testing/desktop.h"

using pm::testing::Desktop;

namespace {

MRESULT EXPENTRY TestProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case HM_NESTED:
            return MRFROMLONG(LONGFROMMP(mp2) * 2);
        case HM_ADD:
            return MRFROMLONG(LONGFROMMP(mp1) + 100);
        default:
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

class SendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(desk.ok()) << desk.error();
        hab = desk.Join();
        ASSERT_NE(hab, 0u);
        ASSERT_TRUE(WinRegisterClass(hab, "SendTest", TestProc, 0, 0));
        own = WinCreateWindow(HWND_OBJECT, "SendTest", "test window", 0, 0, 0, 0, 0, 0, HWND_TOP, 1,
                              nullptr, nullptr);
        ASSERT_NE(own, 0u);
    }
    HWND StartHelper(const std::string &name, pid_t *pid = nullptr) {
        pid_t p = desk.Start({"pm_core_helper", name});
        if (pid) *pid = p;
        return desk.WaitForWindow(name);
    }
    Desktop desk;
    HAB hab = 0;
    HWND own = 0;
};

TEST_F(SendTest, CrossProcessSendReturnsTheReceiversResult) {
    HWND h = StartHelper("srv");
    ASSERT_NE(h, 0u);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(h, HM_ADD, MPFROMLONG(41), 0)), 42u);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(h, HM_ADD, MPFROMLONG(0xfffffffe), 0)), 0xffffffffu);
}

TEST_F(SendTest, ReceiverSendingBackToTheWaitingSenderNests) {
    HWND h = StartHelper("nest");
    ASSERT_NE(h, 0u);
    // A -> B (HM_NEST) -> A (HM_NESTED, answered by TestProc while A waits) -> B -> A.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(h, HM_NEST, MPFROMHWND(own), MPFROMLONG(21))), 1042u);
}

TEST_F(SendTest, SendBetweenTwoOtherProcessesCompletes) {
    HWND a = StartHelper("relay-a");
    HWND b = StartHelper("relay-b");
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(a, HM_SEND_TO, MPFROMHWND(b), MPFROMLONG(5))), 6u);
    // And the helper reaching back into this process.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(a, HM_SEND_TO, MPFROMHWND(own), MPFROMLONG(5))), 105u);
}

TEST_F(SendTest, TwoProcessesSendingToEachOtherAtOnceBothComplete) {
    HWND a = StartHelper("cross-a");
    HWND b = StartHelper("cross-b");
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    // Each helper sends to the other while the other is itself waiting in a send.
    std::atomic<ULONG> ra{0}, rb{0};
    std::thread ta([&] {
        HAB th = WinInitialize(0);
        HMQ q = WinCreateMsgQueue(th, 0);
        for (int i = 0; i < 100; ++i)
            ra += LONGFROMMR(WinSendMsg(a, HM_SEND_TO, MPFROMHWND(b), MPFROMLONG(1)));
        WinDestroyMsgQueue(q);
        WinTerminate(th);
    });
    std::thread tb([&] {
        HAB th = WinInitialize(0);
        HMQ q = WinCreateMsgQueue(th, 0);
        for (int i = 0; i < 100; ++i)
            rb += LONGFROMMR(WinSendMsg(b, HM_SEND_TO, MPFROMHWND(a), MPFROMLONG(2)));
        WinDestroyMsgQueue(q);
        WinTerminate(th);
    });
    ta.join();
    tb.join();
    EXPECT_EQ(ra.load(), 200u);
    EXPECT_EQ(rb.load(), 300u);
}

TEST_F(SendTest, ConcurrentSendersFromManyThreadsEachGetTheirOwnResult) {
    HWND h = StartHelper("busy");
    ASSERT_NE(h, 0u);
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            HAB th = WinInitialize(0);
            HMQ q = WinCreateMsgQueue(th, 0);
            for (ULONG i = 0; i < 200; ++i) {
                ULONG v = static_cast<ULONG>(t) * 100000u + i;
                if (LONGFROMMR(WinSendMsg(h, HM_ADD, MPFROMLONG(v), 0)) != v + 1) ++wrong;
            }
            WinDestroyMsgQueue(q);
            WinTerminate(th);
        });
    for (auto &t : threads) t.join();
    EXPECT_EQ(wrong.load(), 0);
}

TEST_F(SendTest, SendToADestroyedWindowReturnsZero) {
    HWND h = StartHelper("doomed");
    ASSERT_NE(h, 0u);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(h, HM_DESTROY, 0, 0)), 1u);
    EXPECT_FALSE(WinIsWindow(hab, h));
    EXPECT_EQ(LONGFROMMR(WinSendMsg(h, HM_ADD, MPFROMLONG(1), 0)), 0u);
    EXPECT_EQ(ERRORIDERROR(WinGetLastError(hab)), PMERR_INVALID_HWND);
}

TEST_F(SendTest, SendToAKilledProcessReturnsZero) {
    pid_t pid;
    HWND h = StartHelper("killed", &pid);
    ASSERT_NE(h, 0u);
    desk.Kill(pid);
    ASSERT_EQ(desk.WaitExit(pid), -9);
    // Whether or not the desktop has reaped it yet, the send comes back with 0.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(h, HM_ADD, MPFROMLONG(1), 0)), 0u);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(h, HM_ADD, MPFROMLONG(1), 0)), 0u);
}

TEST_F(SendTest, SenderWaitingOnAReceiverThatDiesIsReleasedWithZero) {
    pid_t pid;
    HWND h = StartHelper("hang", &pid);
    ASSERT_NE(h, 0u);
    std::atomic<int> state{0};
    ULONG result = 0xdead;
    std::thread sender([&] {
        HAB th = WinInitialize(0);
        HMQ q = WinCreateMsgQueue(th, 0);
        state = 1;
        result = LONGFROMMR(WinSendMsg(h, HM_HANG, 0, 0));
        state = 2;
        WinDestroyMsgQueue(q);
        WinTerminate(th);
    });
    ASSERT_TRUE(Desktop::WaitUntil([&] { return state.load() == 1; }));
    usleep(50000);  // let the send reach the helper's procedure
    EXPECT_EQ(state.load(), 1);
    desk.Kill(pid);
    EXPECT_TRUE(Desktop::WaitUntil([&] { return state.load() == 2; }));
    sender.join();
    EXPECT_EQ(result, 0u);
}

TEST_F(SendTest, SenderIsReleasedWhenTheReceiverDiesEvenWithoutAShell) {
    pid_t pid;
    HWND h = StartHelper("hang-no-shell", &pid);
    ASSERT_NE(h, 0u);
    desk.Kill(desk.shellPid());  // nobody reaps now
    std::atomic<int> state{0};
    ULONG result = 0xdead;
    std::thread sender([&] {
        HAB th = WinInitialize(0);
        HMQ q = WinCreateMsgQueue(th, 0);
        state = 1;
        result = LONGFROMMR(WinSendMsg(h, HM_HANG, 0, 0));
        state = 2;
        WinDestroyMsgQueue(q);
        WinTerminate(th);
    });
    ASSERT_TRUE(Desktop::WaitUntil([&] { return state.load() == 1; }));
    usleep(50000);
    desk.Kill(pid);
    EXPECT_TRUE(Desktop::WaitUntil([&] { return state.load() == 2; }, 10000));
    sender.join();
    EXPECT_EQ(result, 0u);
}

TEST_F(SendTest, WindowTextQueriesAndChangesWorkAcrossProcesses) {
    HWND h = StartHelper("text-helper");
    ASSERT_NE(h, 0u);
    char buf[64];
    EXPECT_EQ(WinQueryWindowText(h, sizeof buf, buf), 11);
    EXPECT_STREQ(buf, "text-helper");
    EXPECT_EQ(WinQueryWindowTextLength(h), 11);
    ASSERT_TRUE(WinSetWindowText(h, "renamed across"));
    EXPECT_EQ(WinQueryWindowText(h, sizeof buf, buf), 14);
    EXPECT_STREQ(buf, "renamed across");
    // A short buffer gets a terminated prefix.
    EXPECT_EQ(WinQueryWindowText(h, 4, buf), 3);
    EXPECT_STREQ(buf, "ren");
    // The other way round: the helper reads and sets this process's window text.
    EXPECT_EQ(LONGFROMMR(WinSendMsg(h, HM_QUERY_TEXT, MPFROMHWND(own), 0)), 11u);
    EXPECT_EQ(WinQueryWindowText(h, sizeof buf, buf), 11);
    EXPECT_STREQ(buf, "test window");
    EXPECT_EQ(LONGFROMMR(WinSendMsg(h, HM_SET_TEXT, MPFROMHWND(own), 0)), 1u);
    EXPECT_EQ(WinQueryWindowText(own, sizeof buf, buf), 13);
    EXPECT_STREQ(buf, "set by helper");
}

TEST_F(SendTest, ItemTextParametersAreCarriedAcrossProcesses) {
    HWND h = StartHelper("items");
    ASSERT_NE(h, 0u);
    char text[] = "first item";
    EXPECT_EQ(LONGFROMMR(WinSendMsg(h, LM_INSERTITEM, MPFROMSHORT(0), MPFROMP(text))), 10u);
    char buf[32];
    EXPECT_EQ(WinQueryWindowText(h, sizeof buf, buf), 10);
    EXPECT_STREQ(buf, "first item");
    char out[16];
    std::memset(out, 'x', sizeof out);
    EXPECT_EQ(
        LONGFROMMR(WinSendMsg(h, LM_QUERYITEMTEXT, MPFROM2SHORT(3, sizeof out), MPFROMP(out))), 6u);
    EXPECT_STREQ(out, "item 3");
    // The receiver sees only the buffer size given: a short buffer is filled and terminated.
    char small[5];
    WinSendMsg(h, LM_QUERYITEMTEXT, MPFROM2SHORT(12, sizeof small), MPFROMP(small));
    EXPECT_STREQ(small, "item");
    // A buffer larger than a send record's payload: the receiver is told the payload's size
    // and fills no more; the text comes back as far as it went.
    std::vector<char> big(6000, 'x');
    EXPECT_EQ(LONGFROMMR(WinSendMsg(h, MM_QUERYITEMTEXT, MPFROM2SHORT(1, big.size()),
                                    MPFROMP(big.data()))),
              4095u);
    EXPECT_EQ(std::string(big.data()), std::string(4095, 'y'));
    EXPECT_EQ(big[4096], 'x');
}

TEST_F(SendTest, InSendMsgTellsWhetherASendFromAnotherThreadIsBeingHandled) {
    HWND h = StartHelper("insend");
    ASSERT_NE(h, 0u);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(h, HM_IN_SEND, 0, 0)), 1u);
    EXPECT_FALSE(WinInSendMsg(hab));
}

MRESULT EXPENTRY WriterProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_USER + 40) {
        *static_cast<int *>(mp2) = 7;  // a pointer of this process, valid in every thread
        return MRFROMLONG(WinInSendMsg(WinQueryAnchorBlock(hwnd)));
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

TEST_F(SendTest, SendToAnotherThreadOfTheSameProcessPassesPointersUnchanged) {
    ASSERT_TRUE(WinRegisterClass(hab, "Writer", WriterProc, 0, 0));
    std::atomic<HWND> w{0};
    std::thread other([&] {
        HAB th = WinInitialize(0);
        HMQ q = WinCreateMsgQueue(th, 0);
        w = WinCreateWindow(HWND_OBJECT, "Writer", "writer", 0, 0, 0, 0, 0, 0, HWND_TOP, 1, nullptr,
                            nullptr);
        QMSG qmsg;
        while (WinGetMsg(th, &qmsg, 0, 0, 0)) WinDispatchMsg(th, &qmsg);
        WinDestroyMsgQueue(q);
        WinTerminate(th);
    });
    ASSERT_TRUE(Desktop::WaitUntil([&] { return w.load() != 0; }));
    int value = 0;
    EXPECT_EQ(LONGFROMMR(WinSendMsg(w, WM_USER + 40, 0, MPFROMP(&value))), 1u);
    EXPECT_EQ(value, 7);
    PID pid;
    TID tid;
    ASSERT_TRUE(WinQueryWindowProcess(w, &pid, &tid));
    EXPECT_EQ(pid, static_cast<PID>(getpid()));
    EXPECT_GT(tid, 1u);  // not the main thread
    ASSERT_TRUE(WinPostMsg(w, WM_QUIT, 0, 0));
    other.join();
    EXPECT_FALSE(WinIsWindow(hab, w));
}

TEST_F(SendTest, SameThreadSendCallsTheProcedureDirectly) {
    EXPECT_EQ(LONGFROMMR(WinSendMsg(own, HM_ADD, MPFROMLONG(1), 0)), 101u);
    EXPECT_FALSE(WinInSendMsg(hab));
}

}  // namespace
