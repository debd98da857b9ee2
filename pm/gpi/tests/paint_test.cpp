// Painting across processes on a private headless desktop: windows of two programs clip
// each other, what a move, hide or restack uncovers is repainted, and a window whose
// drawing is locked shows nothing new until it is unlocked, then repaints once.
#include <gtest/gtest.h>

#include <string>

#include "gpi/screen.h"
#include "paint_protocol.h"
#include "pm/testing/desktop.h"

namespace {

constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00, kDesk = 0x808080;

class PaintTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(desk.ok()) << desk.error();
        ASSERT_NE(desk.Join(), 0u);
        screen = pm::Screen();
        ASSERT_NE(screen, nullptr);
    }
    // Starts a helper window and waits until it has painted.
    HWND Start(const std::string &name, int x, int y, int cx, int cy, LONG color) {
        desk.Start({pm::testing::Desktop::BinPath("pm_paint_helper"), name, std::to_string(x),
                    std::to_string(y), std::to_string(cx), std::to_string(cy),
                    std::to_string(color)});
        HWND h = desk.WaitForWindow(name);
        EXPECT_NE(h, 0u) << name;
        EXPECT_TRUE(WaitPaints(h, 1));
        return h;
    }
    ULONG Paints(HWND h) { return LONGFROMMR(WinSendMsg(h, PH_PAINTS, 0, 0)); }
    bool WaitPaints(HWND h, ULONG n) {
        return pm::testing::Desktop::WaitUntil([&] { return Paints(h) >= n; });
    }
    uint32_t Pel(LONG x, LONG y) const {
        return screen->framebuffer[size_t(screen->cy - 1 - y) * screen->cx + x] & 0xFFFFFF;
    }
    bool WaitPel(LONG x, LONG y, uint32_t rgb) {
        return pm::testing::Desktop::WaitUntil([&] { return Pel(x, y) == rgb; });
    }

    pm::testing::Desktop desk{{"--size", "640x480"}};
    pm::ScreenState *screen = nullptr;
};

TEST_F(PaintTest, OverlappingWindowsOfTwoProcessesClipAndUncoveredPartsAreRepainted) {
    HWND a = Start("paint-a", 100, 100, 200, 150, CLR_RED);
    HWND b = Start("paint-b", 200, 150, 200, 150, CLR_BLUE);
    EXPECT_TRUE(WaitPel(250, 200, kBlue));  // the overlap shows the upper window
    EXPECT_EQ(Pel(150, 120), kRed);
    EXPECT_EQ(Pel(350, 280), kBlue);
    EXPECT_EQ(Pel(50, 50), kDesk);
    EXPECT_EQ(Pel(150, 280), kDesk);

    // Moving the upper window away uncovers the lower one, which repaints, and the
    // desktop behind the old place.
    ULONG paintsA = Paints(a);
    ASSERT_TRUE(LONGFROMMR(WinSendMsg(b, PH_SETPOS, MPFROM2SHORT(420, 300), MPFROMLONG(SWP_MOVE))));
    EXPECT_TRUE(WaitPel(250, 200, kRed));
    EXPECT_GT(Paints(a), paintsA);
    EXPECT_TRUE(WaitPel(350, 280, kDesk));
    EXPECT_TRUE(WaitPel(500, 400, kBlue));

    // Raising the lower window over the other: the overlap changes hands.
    ASSERT_TRUE(LONGFROMMR(WinSendMsg(b, PH_SETPOS, MPFROM2SHORT(200, 150), MPFROMLONG(SWP_MOVE))));
    EXPECT_TRUE(WaitPel(250, 200, kBlue));
    ASSERT_TRUE(LONGFROMMR(WinSendMsg(a, PH_SETPOS, 0, MPFROMLONG(SWP_ZORDER))));
    EXPECT_TRUE(WaitPel(250, 200, kRed));
    EXPECT_EQ(Pel(350, 280), kBlue);

    // Hiding a window gives its place back to the desktop.
    ASSERT_TRUE(LONGFROMMR(WinSendMsg(b, PH_SETPOS, 0, MPFROMLONG(SWP_HIDE))));
    EXPECT_TRUE(WaitPel(350, 280, kDesk));
    EXPECT_EQ(Pel(250, 200), kRed);
}

TEST_F(PaintTest, LockedWindowDrawsNothingUntilUnlockedAndThenRepaintsOnce) {
    HWND a = Start("paint-lock", 100, 100, 200, 150, CLR_RED);
    ASSERT_TRUE(WaitPel(150, 150, kRed));
    ASSERT_TRUE(LONGFROMMR(WinSendMsg(a, PH_LOCK, MPFROMLONG(TRUE), 0)));
    ULONG before = Paints(a);
    ASSERT_TRUE(LONGFROMMR(WinSendMsg(a, PH_COLOR, MPFROMLONG(CLR_GREEN), 0)));
    ASSERT_TRUE(LONGFROMMR(WinSendMsg(a, PH_INVALIDATE, 0, 0)));
    // The helper's queue is idle and has been asked twice to repaint: nothing is drawn.
    for (int i = 0; i < 5; ++i) Paints(a);
    EXPECT_EQ(Paints(a), before);
    EXPECT_EQ(Pel(150, 150), kRed);
    ASSERT_TRUE(LONGFROMMR(WinSendMsg(a, PH_LOCK, MPFROMLONG(FALSE), 0)));
    EXPECT_TRUE(WaitPel(150, 150, kGreen));
    EXPECT_TRUE(WaitPaints(a, before + 1));
    for (int i = 0; i < 5; ++i) Paints(a);
    EXPECT_EQ(Paints(a), before + 1);
}

}  // namespace
