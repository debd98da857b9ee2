// Posted messages on a private desktop: order, window and range filters, PM_NOREMOVE,
// queue size, WM_QUIT, keys offered to the accelerators.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_protocol.h"
#include "pm/testing/desktop.h"

using pm::testing::Desktop;

namespace {

class QueueTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(desk.ok()) << desk.error();
        hab = desk.Join(200);
        ASSERT_NE(hab, 0u);
        ASSERT_TRUE(WinRegisterClass(hab, "QueueTest", WinDefWindowProc, 0, 0));
        w1 = WinCreateWindow(HWND_OBJECT, "QueueTest", "w1", 0, 0, 0, 0, 0, 0, HWND_TOP, 1, nullptr,
                             nullptr);
        w2 = WinCreateWindow(HWND_OBJECT, "QueueTest", "w2", 0, 0, 0, 0, 0, 0, HWND_TOP, 2, nullptr,
                             nullptr);
        ASSERT_NE(w1, 0u);
        ASSERT_NE(w2, 0u);
    }
    // Takes every message now in the queue.
    std::vector<QMSG> Drain(HWND filter = 0, ULONG first = 0, ULONG last = 0) {
        std::vector<QMSG> out;
        QMSG q;
        while (WinPeekMsg(hab, &q, filter, first, last, PM_REMOVE)) out.push_back(q);
        return out;
    }
    Desktop desk;
    HAB hab = 0;
    HWND w1 = 0, w2 = 0;
};

TEST_F(QueueTest, MessagesPostedByAnotherProcessArriveInOrder) {
    desk.Start({"pm_core_helper", "poster"});
    HWND h = desk.WaitForWindow("poster");
    ASSERT_NE(h, 0u);
    ASSERT_EQ(LONGFROMMR(WinSendMsg(h, HM_POST_BURST, MPFROMHWND(w1), MPFROMLONG(60))), 60u);
    std::vector<QMSG> got = Drain();
    ASSERT_EQ(got.size(), 60u);
    for (ULONG i = 0; i < 60; ++i) {
        EXPECT_EQ(got[i].hwnd, w1);
        EXPECT_EQ(got[i].msg, HM_BURST_BASE + i % 3);
        EXPECT_EQ(LONGFROMMP(got[i].mp1), i);
    }
}

TEST(QueueStressTest, PostsFromSeveralProcessesAtOnceKeepEachSendersOrder) {
    Desktop desk;
    ASSERT_TRUE(desk.ok()) << desk.error();
    HAB hab = desk.Join(8192);
    ASSERT_NE(hab, 0u);
    ASSERT_TRUE(WinRegisterClass(hab, "Stress", WinDefWindowProc, 0, 0));
    constexpr int kSenders = 4;
    constexpr ULONG kEach = 1500;
    HWND targets[kSenders], helpers[kSenders];
    for (int k = 0; k < kSenders; ++k) {
        targets[k] = WinCreateWindow(HWND_OBJECT, "Stress", "t", 0, 0, 0, 0, 0, 0, HWND_TOP, k,
                                     nullptr, nullptr);
        std::string name = "stress-" + std::to_string(k);
        desk.Start({"pm_core_helper", name});
        helpers[k] = desk.WaitForWindow(name);
        ASSERT_NE(helpers[k], 0u);
    }
    // Posted, not sent: the helpers all post at the same time while this thread reads.
    for (int k = 0; k < kSenders; ++k)
        ASSERT_TRUE(
            WinPostMsg(helpers[k], HM_POST_BURST, MPFROMHWND(targets[k]), MPFROMLONG(kEach)));
    ULONG next[kSenders] = {};
    ULONG total = 0;
    bool ordered = true;
    QMSG q;
    while (total < kSenders * kEach && WinGetMsg(hab, &q, 0, 0, 0)) {
        for (int k = 0; k < kSenders; ++k)
            if (q.hwnd == targets[k]) {
                if (LONGFROMMP(q.mp1) != next[k]) ordered = false;
                next[k] = LONGFROMMP(q.mp1) + 1;
                ++total;
            }
    }
    EXPECT_TRUE(ordered);
    for (int k = 0; k < kSenders; ++k) EXPECT_EQ(next[k], kEach) << k;
}

TEST_F(QueueTest, WindowAndRangeFiltersSelectMessagesAndKeepTheirOrder) {
    desk.Start({"pm_core_helper", "filter-poster"});
    HWND h = desk.WaitForWindow("filter-poster");
    ASSERT_NE(h, 0u);
    ASSERT_EQ(LONGFROMMR(WinSendMsg(h, HM_POST_BURST, MPFROMHWND(w1), MPFROMLONG(9))), 9u);
    ASSERT_EQ(LONGFROMMR(WinSendMsg(h, HM_POST_BURST, MPFROMHWND(w2), MPFROMLONG(9))), 9u);

    // Window filter: only w2's messages, in their order.
    std::vector<QMSG> only2 = Drain(w2);
    ASSERT_EQ(only2.size(), 9u);
    for (ULONG i = 0; i < 9; ++i) {
        EXPECT_EQ(only2[i].hwnd, w2);
        EXPECT_EQ(LONGFROMMP(only2[i].mp1), i);
    }
    // Range filter on what is left (w1's): only BASE+1.
    std::vector<QMSG> mid = Drain(0, HM_BURST_BASE + 1, HM_BURST_BASE + 1);
    ASSERT_EQ(mid.size(), 3u);
    EXPECT_EQ(LONGFROMMP(mid[0].mp1), 1u);
    EXPECT_EQ(LONGFROMMP(mid[1].mp1), 4u);
    EXPECT_EQ(LONGFROMMP(mid[2].mp1), 7u);
    // An inverted range excludes what lies strictly between: BASE+2 .. BASE+0 keeps both ends.
    std::vector<QMSG> ends = Drain(0, HM_BURST_BASE + 2, HM_BURST_BASE + 0);
    ASSERT_EQ(ends.size(), 6u);
    for (const QMSG &q : ends) EXPECT_NE(q.msg, HM_BURST_BASE + 1);
    EXPECT_TRUE(Drain().empty());
}

TEST_F(QueueTest, WindowFilterTakesMessagesOfDescendantsToo) {
    HWND child =
        WinCreateWindow(w1, "QueueTest", "child", 0, 0, 0, 0, 0, 0, HWND_TOP, 3, nullptr, nullptr);
    ASSERT_NE(child, 0u);
    ASSERT_TRUE(WinPostMsg(w2, WM_USER, 0, 0));
    ASSERT_TRUE(WinPostMsg(child, WM_USER + 1, 0, 0));
    std::vector<QMSG> got = Drain(w1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].hwnd, child);
    EXPECT_EQ(Drain().size(), 1u);
}

TEST_F(QueueTest, PeekWithoutRemoveLeavesTheMessageQueued) {
    ASSERT_TRUE(WinPostMsg(w1, WM_USER + 5, MPFROMLONG(7), 0));
    QMSG q;
    ASSERT_TRUE(WinPeekMsg(hab, &q, 0, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(q.msg, WM_USER + 5u);
    ASSERT_TRUE(WinPeekMsg(hab, &q, 0, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(LONGFROMMP(q.mp1), 7u);
    ASSERT_TRUE(WinPeekMsg(hab, &q, 0, 0, 0, PM_REMOVE));
    EXPECT_FALSE(WinPeekMsg(hab, &q, 0, 0, 0, PM_REMOVE));
}

// Keys offered to the accelerators: what a window of class "AccelTest" saw, and the key it
// translates ('x' into WM_COMMAND 7).
std::vector<USHORT> g_offered;
MRESULT EXPENTRY AccelProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg != WM_TRANSLATEACCEL) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    auto *q = static_cast<QMSG *>(mp1);
    EXPECT_EQ(q->msg, ULONG(WM_CHAR));
    g_offered.push_back(SHORT1FROMMP(q->mp2));
    if (SHORT1FROMMP(q->mp2) != 'x') return WinDefWindowProc(hwnd, msg, mp1, mp2);
    q->msg = WM_COMMAND;
    q->mp1 = MPFROMSHORT(7);
    q->mp2 = MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE);
    return MRFROMSHORT(TRUE);
}

TEST_F(QueueTest, WmCharIsOfferedToTheAcceleratorsBeforeItIsReturned) {
    ASSERT_TRUE(WinRegisterClass(hab, "AccelTest", AccelProc, 0, 0));
    HWND w = WinCreateWindow(HWND_OBJECT, "AccelTest", "accel", 0, 0, 0, 0, 0, 0, HWND_TOP, 3,
                             nullptr, nullptr);
    HWND child =
        WinCreateWindow(w, "QueueTest", "child", 0, 0, 0, 0, 0, 0, HWND_TOP, 4, nullptr, nullptr);
    ASSERT_NE(child, 0u);
    g_offered.clear();
    ASSERT_TRUE(WinPostMsg(w, WM_CHAR, MPFROMSH2CH(KC_CHAR, 1, 0x2D), MPFROM2SHORT('x', 0)));
    ASSERT_TRUE(WinPostMsg(w, WM_USER, 0, 0));
    // The child's key goes up to the window that translates it (WinDefWindowProc).
    ASSERT_TRUE(WinPostMsg(child, WM_CHAR, MPFROMSH2CH(KC_CHAR, 1, 0x15), MPFROM2SHORT('y', 0)));
    ASSERT_TRUE(WinPostMsg(child, WM_CHAR, MPFROMSH2CH(KC_CHAR, 1, 0x2D), MPFROM2SHORT('x', 0)));
    QMSG q;
    ASSERT_TRUE(WinPeekMsg(hab, &q, 0, 0, 0, PM_NOREMOVE));  // peeked: translated as well
    EXPECT_EQ(q.msg, ULONG(WM_COMMAND));
    std::vector<QMSG> got = Drain();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].msg, ULONG(WM_COMMAND));
    EXPECT_EQ(SHORT1FROMMP(got[0].mp1), 7);
    EXPECT_EQ(SHORT1FROMMP(got[0].mp2), CMDSRC_ACCELERATOR);
    EXPECT_EQ(got[1].msg, ULONG(WM_USER));
    EXPECT_EQ(got[2].msg, ULONG(WM_CHAR));  // not an accelerator: as it was posted
    EXPECT_EQ(got[2].hwnd, child);
    EXPECT_EQ(SHORT1FROMMP(got[2].mp2), 'y');
    EXPECT_EQ(got[3].msg, ULONG(WM_COMMAND));
    EXPECT_EQ(got[3].hwnd, child);
    // Each WM_CHAR was offered once each time it was returned; the child's in the child
    // (a QueueTest window, default processing) and then in its parent.
    EXPECT_EQ(g_offered, (std::vector<USHORT>{'x', 'x', 'y', 'x'}));
}

TEST_F(QueueTest, FullQueueRefusesThePost) {
    pid_t pid = desk.Start({"pm_core_helper", "small", "5", "idle"});
    HWND h = desk.WaitForWindow("small");
    ASSERT_NE(h, 0u);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(WinPostMsg(h, WM_USER, MPFROMLONG(i), 0)) << i;
    EXPECT_FALSE(WinPostMsg(h, WM_USER, 0, 0));
    EXPECT_EQ(ERRORIDERROR(WinGetLastError(hab)), PMERR_QUEUE_FULL);
    desk.Kill(pid);
}

TEST_F(QueueTest, OwnQueueHonoursItsSize) {
    int accepted = 0;
    for (int i = 0; i < 250; ++i) accepted += WinPostMsg(w1, WM_USER, 0, 0) ? 1 : 0;
    EXPECT_EQ(accepted, 200);
    EXPECT_EQ(Drain().size(), 200u);
    EXPECT_TRUE(WinPostMsg(w1, WM_USER, 0, 0));
}

TEST_F(QueueTest, WmQuitEndsTheMessageLoop) {
    pid_t pid = desk.Start({"pm_core_helper", "quitter"});
    HWND h = desk.WaitForWindow("quitter");
    ASSERT_NE(h, 0u);
    ASSERT_TRUE(WinPostMsg(h, WM_QUIT, 0, 0));
    EXPECT_EQ(desk.WaitExit(pid), 0);
    // Locally: WinGetMsg gives FALSE for WM_QUIT, after the messages posted before it.
    ASSERT_TRUE(WinPostMsg(w1, WM_USER, 0, 0));
    ASSERT_TRUE(WinPostQueueMsg(desk.hmq(), WM_QUIT, 0, 0));
    QMSG q;
    EXPECT_TRUE(WinGetMsg(hab, &q, 0, 0, 0));
    EXPECT_EQ(q.msg, WM_USER + 0u);
    EXPECT_FALSE(WinGetMsg(hab, &q, 0, 0, 0));
    EXPECT_EQ(q.msg, WM_QUIT + 0u);
}

TEST_F(QueueTest, WmCloseByDefaultPostsWmQuit) {
    WinSendMsg(w1, WM_CLOSE, 0, 0);
    QMSG q;
    EXPECT_FALSE(WinGetMsg(hab, &q, 0, 0, 0));
    EXPECT_EQ(q.msg, WM_QUIT + 0u);
}

TEST_F(QueueTest, PostToAnInvalidWindowFails) {
    EXPECT_FALSE(WinPostMsg(0x80011234u, WM_USER, 0, 0));
    EXPECT_EQ(ERRORIDERROR(WinGetLastError(hab)), PMERR_INVALID_HWND);
    EXPECT_FALSE(WinPostQueueMsg(0x40011234u, WM_USER, 0, 0));
}

TEST_F(QueueTest, PostedMessagesCarryTheirTime) {
    ASSERT_TRUE(WinPostMsg(w1, WM_USER, 0, 0));
    QMSG q;
    ASSERT_TRUE(WinPeekMsg(hab, &q, 0, 0, 0, PM_REMOVE));
    EXPECT_NE(q.time, 0u);
}

}  // namespace
