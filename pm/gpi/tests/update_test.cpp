// Update regions of windows of the calling thread: invalidating, validating and querying
// them, WM_PAINT from the message loop, WinUpdateWindow painting at once, and children
// clipped out of their parent's drawing.
#include <gtest/gtest.h>

#include <vector>

#define INCL_WIN
#define INCL_GPI
#include <os2.h>

#include "gpi/screen.h"
#include "pm/testing/desktop.h"

namespace {

std::vector<HWND> g_painted;

MRESULT EXPENTRY Proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_PAINT) {
        g_painted.push_back(hwnd);
        RECTL r;
        HPS hps = WinBeginPaint(hwnd, 0, &r);
        WinFillRect(hps, &r, LONG(WinQueryWindowULong(hwnd, QWL_USER)));
        WinEndPaint(hps);
        return 0;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class UpdateTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(desk.ok()) << desk.error();
        hab = desk.Join();
        ASSERT_TRUE(WinRegisterClass(hab, "UpdTest", Proc, 0, 4));
        parent = WinCreateWindow(HWND_DESKTOP, "UpdTest", "parent", 0, 100, 100, 200, 100, 0, HWND_TOP,
                                 1, nullptr, nullptr);
        child = WinCreateWindow(parent, "UpdTest", "child", 0, 10, 10, 50, 30, 0, HWND_TOP, 2,
                                nullptr, nullptr);
        WinSetWindowULong(parent, QWL_USER, CLR_RED);
        WinSetWindowULong(child, QWL_USER, CLR_BLUE);
        WinShowWindow(child, TRUE);
        WinShowWindow(parent, TRUE);
        Drain();
        screen = pm::Screen();
    }
    // Handles every queued message, painting included.
    void Drain() {
        QMSG q;
        while (WinPeekMsg(hab, &q, 0, 0, 0, PM_REMOVE)) WinDispatchMsg(hab, &q);
    }
    uint32_t Pel(LONG x, LONG y) const {
        return screen->framebuffer[size_t(screen->cy - 1 - y) * screen->cx + x] & 0xFFFFFF;
    }
    pm::testing::Desktop desk{{"--size", "640x480"}};
    HAB hab = 0;
    HWND parent = 0, child = 0;
    pm::ScreenState *screen = nullptr;
};

TEST_F(UpdateTest, ShownWindowsPaintAndChildrenAreClippedOutOfTheParent) {
    EXPECT_EQ(Pel(150, 150), 0xFF0000u);
    EXPECT_EQ(Pel(120, 120), 0x0000FFu);  // the child at (110, 110)
    RECTL r;
    EXPECT_FALSE(WinQueryUpdateRect(parent, &r));
    // Painting the parent again leaves the child's pels alone.
    g_painted.clear();
    ASSERT_TRUE(WinInvalidateRect(parent, nullptr, FALSE));
    Drain();
    ASSERT_EQ(g_painted.size(), 1u);
    EXPECT_EQ(g_painted[0], parent);
    EXPECT_EQ(Pel(120, 120), 0x0000FFu);
}

TEST_F(UpdateTest, InvalidateValidateQueryAndUpdateWindow) {
    RECTL part{20, 50, 60, 80};
    ASSERT_TRUE(WinInvalidateRect(parent, &part, FALSE));
    RECTL r{};
    ASSERT_TRUE(WinQueryUpdateRect(parent, &r));
    EXPECT_EQ(r.xLeft, 20);
    EXPECT_EQ(r.yBottom, 50);
    EXPECT_EQ(r.xRight, 60);
    EXPECT_EQ(r.yTop, 80);
    // Validating it all leaves nothing to paint.
    ASSERT_TRUE(WinValidateRect(parent, nullptr, FALSE));
    EXPECT_FALSE(WinQueryUpdateRect(parent, &r));
    g_painted.clear();
    Drain();
    EXPECT_TRUE(g_painted.empty());
    // WinUpdateWindow paints at once, the child too when it was included.
    WinSetWindowULong(parent, QWL_USER, CLR_GREEN);
    WinSetWindowULong(child, QWL_USER, CLR_YELLOW);
    ASSERT_TRUE(WinInvalidateRect(parent, nullptr, TRUE));
    ASSERT_TRUE(WinUpdateWindow(parent));
    EXPECT_EQ(g_painted.size(), 2u);
    EXPECT_EQ(Pel(150, 150), 0x00FF00u);
    EXPECT_EQ(Pel(120, 120), 0xFFFF00u);
    EXPECT_FALSE(WinQueryUpdateRect(parent, &r));
    EXPECT_FALSE(WinQueryUpdateRect(child, &r));
    EXPECT_FALSE(WinInvalidateRect(0x80017777, nullptr, FALSE));
}

TEST_F(UpdateTest, HiddenWindowGetsNoUpdateRegion) {
    WinShowWindow(parent, FALSE);
    Drain();
    EXPECT_EQ(Pel(150, 150), 0x808080u);  // the desktop shows again
    ASSERT_TRUE(WinInvalidateRect(parent, nullptr, TRUE));
    RECTL r;
    EXPECT_FALSE(WinQueryUpdateRect(parent, &r));
    g_painted.clear();
    WinShowWindow(parent, TRUE);
    Drain();
    EXPECT_EQ(g_painted.size(), 2u);
    EXPECT_EQ(Pel(150, 150), 0xFF0000u);
}

TEST_F(UpdateTest, PresentationSpaceHeldAcrossAMoveOrALockFollowsItsWindow) {
    HPS hps = WinGetPS(parent);
    ASSERT_NE(hps, 0u);
    ASSERT_TRUE(WinSetWindowPos(parent, HWND_TOP, 300, 250, 0, 0, SWP_MOVE));
    Drain();
    RECTL all{0, 0, 200, 100};
    WinFillRect(hps, &all, CLR_GREEN);
    EXPECT_EQ(Pel(350, 300), 0x00FF00u);   // the window's new place
    EXPECT_EQ(Pel(150, 150), 0x808080u);   // the old place is the desktop's
    EXPECT_EQ(Pel(320, 270), 0x0000FFu);   // the child is still clipped out
    // While its drawing is locked nothing of it is drawn, through the same space too.
    ASSERT_TRUE(WinLockWindowUpdate(HWND_DESKTOP, parent));
    WinFillRect(hps, &all, CLR_YELLOW);
    EXPECT_EQ(Pel(350, 300), 0x00FF00u);
    ASSERT_TRUE(WinLockWindowUpdate(HWND_DESKTOP, 0));
    WinFillRect(hps, &all, CLR_YELLOW);
    EXPECT_EQ(Pel(350, 300), 0xFFFF00u);
    WinReleasePS(hps);
}

TEST_F(UpdateTest, ScrollingMovesVisiblePelsAndLeavesTheUncoveredPartToPaint) {
    HWND w = WinCreateWindow(HWND_DESKTOP, "UpdTest", "scroller", WS_VISIBLE, 300, 100, 100, 100, 0,
                             HWND_TOP, 3, nullptr, nullptr);
    ASSERT_NE(w, 0u);
    Drain();
    // Each row of the window gets a colour of its own: blue = the row's number.
    HPS hps = WinGetPS(w);
    GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
    for (LONG y = 0; y < 100; ++y) {
        RECTL row{0, y, 100, y + 1};
        WinFillRect(hps, &row, y);
    }
    WinReleasePS(hps);
    RECTL upd{};
    EXPECT_EQ(WinScrollWindow(w, 0, 10, nullptr, nullptr, 0, &upd, SW_INVALIDATERGN), RGN_RECT);
    EXPECT_EQ(Pel(350, 100 + 50), 40u);  // row 40 moved up to 50
    EXPECT_EQ(Pel(350, 100 + 99), 89u);
    EXPECT_EQ(upd.yBottom, 0);
    EXPECT_EQ(upd.yTop, 10);
    EXPECT_EQ(upd.xRight, 100);
    RECTL q{};
    ASSERT_TRUE(WinQueryUpdateRect(w, &q));
    EXPECT_EQ(q.yTop, 10);
    // A window over part of it: what lay under it cannot be moved and is left to paint.
    WinValidateRect(w, nullptr, FALSE);
    HWND cover = WinCreateWindow(HWND_DESKTOP, "UpdTest", "cover", WS_VISIBLE, 300, 150, 100, 20, 0,
                                 HWND_TOP, 4, nullptr, nullptr);
    WinSetWindowULong(cover, QWL_USER, CLR_WHITE);
    Drain();
    EXPECT_EQ(WinScrollWindow(w, 0, 10, nullptr, nullptr, 0, &upd, SW_INVALIDATERGN), RGN_COMPLEX);
    ASSERT_TRUE(WinQueryUpdateRect(w, &q));
    EXPECT_EQ(q.yBottom, 0);
    EXPECT_EQ(q.yTop, 80);                 // up to the rows whose source was covered
    EXPECT_EQ(Pel(350, 100 + 85), 65u);    // row 65 (first moved to 75) moved to 85
    EXPECT_EQ(Pel(350, 160), 0xFFFFFFu);   // the covering window keeps its pels
    EXPECT_EQ(WinScrollWindow(w, 0, 5, nullptr, nullptr, 0, nullptr, SW_SCROLLCHILDREN), RGN_ERROR);
}

}  // namespace
