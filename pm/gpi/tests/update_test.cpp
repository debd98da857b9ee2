// Update regions of windows of the calling thread: invalidating, validating and querying
// them, WM_PAINT from the message loop, WinUpdateWindow painting at once, children clipped
// out of their parent's drawing, and what of a window's pels a change of size keeps.
#include <gtest/gtest.h>

#include <vector>

#define INCL_WIN
#define INCL_GPI
#include <os2.h>

#include "gpi/screen.h"
#include "pm/testing/desktop.h"

namespace {

std::vector<HWND> g_painted;
HWND g_cvrWindow = 0;  // answers WM_CALCVALIDRECTS with g_cvr
USHORT g_cvr = 0;

MRESULT EXPENTRY Proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CALCVALIDRECTS && hwnd == g_cvrWindow) return MRFROMSHORT(g_cvr);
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
        parent = WinCreateWindow(HWND_DESKTOP, "UpdTest", "parent", 0, 100, 100, 200, 100, 0,
                                 HWND_TOP, 1, nullptr, nullptr);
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
    // Painting a parent that clips its children leaves the child's pels alone.
    ASSERT_TRUE(WinSetWindowULong(parent, QWL_STYLE,
                                  WinQueryWindowULong(parent, QWL_STYLE) | WS_CLIPCHILDREN));
    WinSetWindowULong(child, QWL_USER, CLR_GREEN);
    g_painted.clear();
    ASSERT_TRUE(WinInvalidateRect(parent, nullptr, FALSE));
    Drain();
    ASSERT_EQ(g_painted.size(), 1u);
    EXPECT_EQ(g_painted[0], parent);
    EXPECT_EQ(Pel(120, 120), 0x0000FFu);
}

// Without WS_CLIPCHILDREN a parent draws over its children, so what is invalidated or
// validated of it is of its children too, whatever the call says of them.
TEST_F(UpdateTest, AParentThatDoesNotClipItsChildrenTakesThemAlong) {
    struct Case {
        const char *name;
        ULONG parentStyle;
        BOOL includeChildren;
        bool childInvalid;
    };
    const Case cases[] = {
        {"without WS_CLIPCHILDREN, children not asked for", 0, FALSE, true},
        {"without WS_CLIPCHILDREN, children asked for", 0, TRUE, true},
        {"with WS_CLIPCHILDREN, children not asked for", WS_CLIPCHILDREN, FALSE, false},
        {"with WS_CLIPCHILDREN, children asked for", WS_CLIPCHILDREN, TRUE, true},
    };
    RECTL overChild{0, 0, 100, 50};  // covers the child at (10, 10) of the parent
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ULONG style = WinQueryWindowULong(parent, QWL_STYLE) & ~WS_CLIPCHILDREN;
        ASSERT_TRUE(WinSetWindowULong(parent, QWL_STYLE, style | c.parentStyle));
        Drain();
        g_painted.clear();
        ASSERT_TRUE(WinInvalidateRect(parent, &overChild, c.includeChildren));
        RECTL r;
        EXPECT_TRUE(WinQueryUpdateRect(parent, &r));
        EXPECT_EQ(WinQueryUpdateRect(child, &r) != FALSE, c.childInvalid);
        Drain();
        std::vector<HWND> expected{parent};
        if (c.childInvalid) expected.push_back(child);
        EXPECT_EQ(g_painted, expected);
        // Validating goes by the same rule.
        ASSERT_TRUE(WinInvalidateRect(parent, &overChild, TRUE));
        ASSERT_TRUE(WinValidateRect(parent, nullptr, c.includeChildren));
        EXPECT_FALSE(WinQueryUpdateRect(parent, &r));
        EXPECT_EQ(WinQueryUpdateRect(child, &r) == FALSE, c.childInvalid);
        ASSERT_TRUE(WinValidateRect(parent, nullptr, TRUE));
    }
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
    EXPECT_EQ(Pel(350, 300), 0x00FF00u);  // the window's new place
    EXPECT_EQ(Pel(150, 150), 0x808080u);  // the old place is the desktop's
    EXPECT_EQ(Pel(320, 270), 0x0000FFu);  // the child is still clipped out
    // While its drawing is locked nothing of it is drawn, through the same space too.
    ASSERT_TRUE(WinLockWindowUpdate(HWND_DESKTOP, parent));
    WinFillRect(hps, &all, CLR_YELLOW);
    EXPECT_EQ(Pel(350, 300), 0x00FF00u);
    ASSERT_TRUE(WinLockWindowUpdate(HWND_DESKTOP, 0));
    WinFillRect(hps, &all, CLR_YELLOW);
    EXPECT_EQ(Pel(350, 300), 0xFFFF00u);
    WinReleasePS(hps);
}

// The WM_CALCVALIDRECTS answer says where the old contents go in the new rectangle: those
// pels are kept (moved where the answer says), the rest of the window is painted.
TEST_F(UpdateTest, TheAnswerToWmCalcValidRectsDecidesWhatASizedWindowKeeps) {
    struct Case {
        const char *name;
        USHORT answer;
        LONG x;        // the window goes from (300, 100) 100 x 100 to (x, 100) 120 x 110
        POINTL row40;  // where the pels of row 40 are afterwards (window), if kept
        std::vector<POINTL> painted;  // points of the window that are painted again
    };
    const Case cases[] = {
        {"kept at the lower left",
         CVR_ALIGNLEFT | CVR_ALIGNBOTTOM,
         300,
         {50, 40},
         {{110, 50}, {50, 105}}},
        {"kept at the upper right",
         CVR_ALIGNRIGHT | CVR_ALIGNTOP,
         300,
         {70, 50},
         {{5, 50}, {50, 5}}},
        {"moved and kept at the lower left",
         CVR_ALIGNLEFT | CVR_ALIGNBOTTOM,
         330,
         {50, 40},
         {{110, 50}, {50, 105}}},
        {"nothing kept", CVR_REDRAW, 300, {-1, -1}, {{50, 40}, {110, 50}, {5, 5}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HWND w = WinCreateWindow(HWND_DESKTOP, "UpdTest", "sized", WS_VISIBLE, 300, 100, 100, 100,
                                 0, HWND_TOP, 5, nullptr, nullptr);
        ASSERT_NE(w, 0u);
        WinSetWindowULong(w, QWL_USER, CLR_WHITE);
        Drain();
        // Each row of the window gets a colour of its own: blue = the row's number.
        HPS hps = WinGetPS(w);
        GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
        for (LONG y = 0; y < 100; ++y) {
            RECTL row{0, y, 100, y + 1};
            WinFillRect(hps, &row, y);
        }
        WinReleasePS(hps);
        g_cvrWindow = w;
        g_cvr = c.answer;
        ASSERT_TRUE(WinSetWindowPos(w, 0, c.x, 100, 120, 110, SWP_MOVE | SWP_SIZE));
        Drain();
        if (c.row40.x >= 0) {
            EXPECT_EQ(Pel(c.x + c.row40.x, 100 + c.row40.y), 40u);
        }
        for (const POINTL &p : c.painted) EXPECT_EQ(Pel(c.x + p.x, 100 + p.y), 0xFFFFFFu);
        g_cvrWindow = 0;
        ASSERT_TRUE(WinDestroyWindow(w));
        Drain();
    }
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
    EXPECT_EQ(q.yTop, 80);                // up to the rows whose source was covered
    EXPECT_EQ(Pel(350, 100 + 85), 65u);   // row 65 (first moved to 75) moved to 85
    EXPECT_EQ(Pel(350, 160), 0xFFFFFFu);  // the covering window keeps its pels
    EXPECT_EQ(WinScrollWindow(w, 0, 5, nullptr, nullptr, 0, nullptr, SW_SCROLLCHILDREN), RGN_ERROR);
}

}  // namespace
