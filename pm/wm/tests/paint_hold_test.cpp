// Painting a thread holds back (HoldPaint): the message loop makes no WM_PAINT for the held
// window until the hold ends, and then wakes from its wait to make it; WinUpdateWindow
// paints a held window at once; asking again keeps the first time; other windows are not
// held.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "pm/testing/desktop.h"
#include "wm/paint_hold.h"

using pm::testing::Desktop;

namespace {

std::vector<HWND> g_painted;

MRESULT EXPENTRY PaintProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_PAINT) {
        g_painted.push_back(hwnd);
        RECTL r;
        WinEndPaint(WinBeginPaint(hwnd, 0, &r));
        return 0;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

long MsSince(std::chrono::steady_clock::time_point start) {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - start)
                                 .count());
}

class PaintHoldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(desk.ok()) << desk.error();
        hab = desk.Join();
        ASSERT_NE(hab, 0u);
        ASSERT_TRUE(WinRegisterClass(hab, "HoldTest", PaintProc, 0, 0));
        LONG x = 10;  // side by side: each shows, so each has something to paint
        for (HWND &w : windows) {
            w = WinCreateWindow(HWND_DESKTOP, "HoldTest", "w", WS_VISIBLE, x, 10, 100, 100, 0,
                                HWND_TOP, 1, nullptr, nullptr);
            x += 150;
            ASSERT_NE(w, 0u);
        }
        Drain();
        g_painted.clear();
    }
    // Dispatches what the queue holds now.
    void Drain() {
        QMSG q;
        while (WinPeekMsg(hab, &q, 0, 0, 0, PM_REMOVE)) WinDispatchMsg(hab, &q);
    }
    Desktop desk;
    HAB hab = 0;
    HWND windows[2] = {};
};

TEST_F(PaintHoldTest, AHeldWindowIsPaintedWhenItsHoldEndsAndTheWaitWakesForIt) {
    HWND w = windows[0];
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(WinInvalidateRect(w, nullptr, FALSE));
    pm::HoldPaint(w, 100);
    QMSG q;
    EXPECT_FALSE(WinPeekMsg(hab, &q, 0, WM_PAINT, WM_PAINT, PM_NOREMOVE));
    ASSERT_TRUE(WinQueryUpdateRect(w, nullptr)) << "the window stays due for painting";
    // Nothing else is queued: the wait ends with the hold.
    ASSERT_TRUE(WinGetMsg(hab, &q, 0, 0, 0));
    EXPECT_EQ(q.msg, WM_PAINT + 0u);
    EXPECT_EQ(q.hwnd, w);
    long ms = MsSince(start);
    EXPECT_GE(ms, 100);
    EXPECT_LT(ms, 800) << "the wait did not end with the hold";
}

TEST_F(PaintHoldTest, UpdateWindowPaintsAHeldWindowAtOnceAndOthersAreNotHeld) {
    ASSERT_TRUE(WinInvalidateRect(windows[0], nullptr, FALSE));
    ASSERT_TRUE(WinInvalidateRect(windows[1], nullptr, FALSE));
    pm::HoldPaint(windows[0], 5000);
    Drain();
    EXPECT_EQ(g_painted, std::vector<HWND>{windows[1]});
    ASSERT_TRUE(WinUpdateWindow(windows[0]));
    EXPECT_EQ(g_painted, (std::vector<HWND>{windows[1], windows[0]}));
    EXPECT_FALSE(WinQueryUpdateRect(windows[0], nullptr));
}

TEST_F(PaintHoldTest, AskingAgainKeepsTheFirstTime) {
    HWND w = windows[0];
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(WinInvalidateRect(w, nullptr, FALSE));
    pm::HoldPaint(w, 150);
    pm::HoldPaint(w, 5000);  // a window that goes on changing is still painted
    ASSERT_TRUE(WinQueryUpdateRect(w, nullptr));
    QMSG q;
    ASSERT_TRUE(WinGetMsg(hab, &q, 0, 0, 0));
    EXPECT_EQ(q.msg, WM_PAINT + 0u);
    long ms = MsSince(start);
    EXPECT_GE(ms, 150);
    EXPECT_LT(ms, 2000);
}

}  // namespace
