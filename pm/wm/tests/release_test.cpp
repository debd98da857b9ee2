// A send is released with 0 whenever its receiving thread can no longer answer it: the
// receiver ends its queue, its anchor block or its thread inside the sent message, or is
// killed afterwards; no send record stays behind, and the receiver's own message loop ends.
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <thread>

#include "core_protocol.h"
#include "pm/testing/desktop.h"
#include "wm/layer_tools.h"

using pm::testing::Desktop;

namespace {

class ReleaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(desk.ok()) << desk.error();
        ASSERT_NE(desk.Join(), 0u);
    }
    Desktop desk;
};

struct Case {
    const char *name;
    const char *mode;  // how the helper runs its window
    ULONG msg;         // what ends the receiver inside the send
    ULONG result;      // what the sender gets
    bool loopEnds;     // the helper's message loop ends by itself (else it is killed)
};

const Case kCases[] = {
    {"queue ended inside the send", "", HM_END_QUEUE, 7, true},
    {"anchor block ended inside the send", "", HM_END_ANCHOR, 0, true},
    {"anchor block ended, then the process hangs", "", HM_END_ANCHOR_HANG, 0, false},
    {"receiving thread ends inside the send", "worker", HM_END_THREAD, 0, false},
};

TEST_F(ReleaseTest, SendsToAReceiverThatCanNoLongerAnswerReturnAndFreeTheirRecord) {
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        unsigned before = pm::SendRecordsInUse();
        std::string name = std::string("release-") + std::to_string(&c - kCases);
        pid_t pid = desk.Start({"pm_core_helper", name, "0", c.mode});
        HWND h = desk.WaitForWindow(name);
        ASSERT_NE(h, 0u);
        EXPECT_EQ(LONGFROMMR(WinSendMsg(h, c.msg, 0, 0)), c.result);
        EXPECT_EQ(LONGFROMMR(WinSendMsg(h, HM_ADD, MPFROMLONG(1), 0)), 0u);  // nobody answers
        if (c.loopEnds) {
            EXPECT_EQ(desk.WaitExit(pid), 0) << "the receiver's WinGetMsg did not return FALSE";
        } else {
            desk.Kill(pid);
            EXPECT_NE(desk.WaitExit(pid), INT_MIN);
        }
        EXPECT_TRUE(Desktop::WaitUntil([&] { return pm::SendRecordsInUse() == before; }))
            << pm::SendRecordsInUse() << " records in use, " << before << " before";
    }
}

// A receiver flooded with sends spends most of its time polling for the next one; killed
// there, it must not keep its place among the session's pollers, or after a few such kills
// no thread of the session polls any more and every send sleeps.
TEST_F(ReleaseTest, ReceiversKilledWhilePollingGiveBackTheirPlaceAmongThePollers) {
    std::atomic<HWND> hwndTarget{0};
    std::atomic<bool> fStop{false};
    std::atomic<unsigned> cAnswered{0};
    std::thread flood([&] {
        HAB hab = WinInitialize(0);
        while (!fStop.load()) {
            HWND h = hwndTarget.load();
            if (h != 0 && LONGFROMMR(WinSendMsg(h, HM_ADD, MPFROMLONG(1), 0)) == 2) cAnswered++;
        }
        WinTerminate(hab);
    });
    for (int i = 0; i < 24; i++) {
        std::string name = "polled-" + std::to_string(i);
        pid_t pid = desk.Start({"pm_core_helper", name, "0"});
        HWND h = desk.WaitForWindow(name);
        ASSERT_NE(h, 0u);
        const unsigned cBefore = cAnswered.load();
        hwndTarget.store(h);
        ASSERT_TRUE(Desktop::WaitUntil([&] { return cAnswered.load() > cBefore + 200; }));
        desk.Kill(pid, SIGKILL);
        EXPECT_NE(desk.WaitExit(pid), INT_MIN);
        hwndTarget.store(0);
        // Once it is reaped nothing polls: the flood sends no more.
        EXPECT_TRUE(Desktop::WaitUntil([] { return pm::PollersNow() == 0; }))
            << pm::PollersNow() << " places among the pollers still taken after kill " << i;
    }
    fStop.store(true);
    flood.join();
}

}  // namespace
