// Drawing into the framebuffer: colours, rectangles, lines, boxes, borders, clipping and
// the presentation spaces of windows.
#define INCL_WIN
#define INCL_GPI
#include <os2.h>

#include "gpi/ps.h"
#include "screen_fixture.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kRed = 0xFF0000, kBlue = 0x0000FF;

using DrawTest = ScreenTest;

TEST(ColorScheme, IndicesAndSystemColoursResolveToTheSchemeValues) {
    struct Case {
        LONG clr;
        LONG rgb;
    };
    const Case cases[] = {
        {SYSCLR_WINDOW, 0xFFFFFF},           {SYSCLR_WINDOWTEXT, 0x000000},
        {SYSCLR_ENTRYFIELD, 0xFFFFCC},       {SYSCLR_DIALOGBACKGROUND, 0xCCCCCC},
        {SYSCLR_HILITEBACKGROUND, 0x808080}, {SYSCLR_WINDOWSTATICTEXT, 0x000080},
        {SYSCLR_BUTTONDARK, 0x808080},       {SYSCLR_BUTTONLIGHT, 0xFFFFFF},
    };
    for (const Case &c : cases) EXPECT_EQ(WinQuerySysColor(HWND_DESKTOP, c.clr, 0), c.rgb) << c.clr;
    EXPECT_EQ(WinQuerySysColor(HWND_DESKTOP, CLR_RED, 0), CLR_ERROR);
    EXPECT_EQ(WinQuerySysColor(HWND_DESKTOP, -51, 0), CLR_ERROR);
    EXPECT_EQ(WinQuerySysColor(HWND_DESKTOP, -9, 0), CLR_ERROR);
}

TEST_F(DrawTest, FillRectCoversItsRectangleWithoutTopAndRightEdges) {
    Clear(kBlack);
    HPS hps = MakePs(POINTL{100, 50}, pm::RectList(RECTL{0, 0, cx, cy}));
    ASSERT_NE(hps, 0u);
    RECTL r{10, 20, 30, 25};
    ASSERT_TRUE(WinFillRect(hps, &r, CLR_RED));
    EXPECT_EQ(Count(RECTL{110, 70, 130, 75}, kRed), 20 * 5);
    EXPECT_EQ(Count(RECTL{0, 0, cx, cy}, kRed), 20 * 5);
    EXPECT_EQ(Pel(130, 70), kBlack);
    EXPECT_EQ(Pel(110, 75), kBlack);
    EXPECT_EQ(Pel(109, 70), kBlack);
    WinReleasePS(hps);
}

TEST_F(DrawTest, DrawingStaysInsideTheClipRegion) {
    Clear(kBlack);
    pm::RectList clip;
    clip.Add(RECTL{0, 0, 50, 50});
    clip.Add(RECTL{100, 100, 120, 110});
    HPS hps = MakePs(POINTL{0, 0}, clip);
    RECTL all{0, 0, cx, cy};
    ASSERT_TRUE(WinFillRect(hps, &all, SYSCLR_WINDOW));
    EXPECT_EQ(Count(all, kWhite), 50 * 50 + 20 * 10);
    EXPECT_EQ(Pel(49, 49), kWhite);
    EXPECT_EQ(Pel(50, 49), kBlack);
    EXPECT_EQ(Pel(119, 109), kWhite);
    // Lines and boxes are clipped the same way.
    GpiSetColor(hps, CLR_BLUE);
    POINTL a{0, 75}, b{cx - 1, 75};
    GpiMove(hps, &a);
    GpiLine(hps, &b);
    EXPECT_EQ(Count(all, kBlue), 0);
    WinReleasePS(hps);
}

TEST_F(DrawTest, FillsAreClippedToTheScreen) {
    HPS hps = MakePs(POINTL{-20, -20}, pm::RectList(RECTL{-100, -100, 5000, 5000}));
    RECTL huge{-1000, -1000, 100000, 100000};
    ASSERT_TRUE(WinFillRect(hps, &huge, CLR_RED));
    EXPECT_EQ(Count(RECTL{0, 0, cx, cy}, kRed), long(cx) * cy);
    WinReleasePS(hps);
}

TEST_F(DrawTest, LinesIncludeBothEndsAndMoveTheCurrentPosition) {
    Clear(kWhite);
    HPS hps = ScreenPs();
    GpiSetColor(hps, CLR_BLACK);
    POINTL p0{10, 10}, p1{20, 10}, p2{20, 30}, p3{40, 50};
    GpiMove(hps, &p0);
    EXPECT_EQ(GpiLine(hps, &p1), GPI_OK);
    EXPECT_EQ(Count(RECTL{0, 0, cx, cy}, kBlack), 11);
    EXPECT_EQ(GpiLine(hps, &p2), GPI_OK);
    EXPECT_EQ(Count(RECTL{0, 0, cx, cy}, kBlack), 11 + 20);
    EXPECT_EQ(GpiLine(hps, &p3), GPI_OK);  // a diagonal: one pel per column
    EXPECT_EQ(Count(RECTL{0, 0, cx, cy}, kBlack), 11 + 20 + 20);
    for (LONG i = 0; i <= 20; ++i) EXPECT_EQ(Pel(20 + i, 30 + i), kBlack) << i;
    POINTL pos{};
    GpiQueryCurrentPosition(hps, &pos);
    EXPECT_EQ(pos.x, 40);
    EXPECT_EQ(pos.y, 50);
    WinReleasePS(hps);
}

TEST_F(DrawTest, LinesFarOutsideTheScreenDrawOnlyTheirVisiblePart) {
    Clear(kWhite);
    HPS hps = ScreenPs();
    GpiSetColor(hps, CLR_BLACK);
    // A diagonal through the screen from far away: the visible pels lie on y = x.
    POINTL a{-1000000000, -1000000000}, b{1000000000, 1000000000};
    GpiMove(hps, &a);
    ASSERT_EQ(GpiLine(hps, &b), GPI_OK);
    EXPECT_EQ(Count(RECTL{0, 0, cx, cy}, kBlack), cy);
    for (LONG i = 0; i < cy; i += 37) EXPECT_EQ(Pel(i, i), kBlack) << i;
    // One that misses the screen draws nothing.
    Clear(kWhite);
    POINTL c{-1000000000, 5}, d{-5, 1000000000};
    GpiMove(hps, &c);
    ASSERT_EQ(GpiLine(hps, &d), GPI_OK);
    EXPECT_EQ(Count(RECTL{0, 0, cx, cy}, kBlack), 0);
    WinReleasePS(hps);
}

TEST_F(DrawTest, BoxOutlineFillAndRoundedCorners) {
    Clear(kWhite);
    HPS hps = ScreenPs();
    GpiSetColor(hps, CLR_RED);
    POINTL a{10, 10}, b{29, 19};
    GpiMove(hps, &a);
    ASSERT_EQ(GpiBox(hps, DRO_OUTLINE, &b, 0, 0), GPI_OK);
    // The outline of a 20 x 10 box, corners included: 2 * 20 + 2 * 8 pels.
    EXPECT_EQ(Count(RECTL{0, 0, cx, cy}, kRed), 2 * 20 + 2 * 8);
    EXPECT_EQ(Pel(10, 10), kRed);
    EXPECT_EQ(Pel(29, 19), kRed);
    EXPECT_EQ(Pel(15, 15), kWhite);
    POINTL c{100, 100}, d{139, 139};
    GpiMove(hps, &c);
    ASSERT_EQ(GpiBox(hps, DRO_FILL, &d, 0, 0), GPI_OK);
    EXPECT_EQ(Count(RECTL{100, 100, 140, 140}, kRed), 40 * 40);
    Clear(kWhite);
    GpiMove(hps, &c);
    ASSERT_EQ(GpiBox(hps, DRO_OUTLINEFILL, &d, 20, 20), GPI_OK);
    EXPECT_EQ(Pel(100, 100), kWhite);  // the corners are rounded away
    EXPECT_EQ(Pel(139, 139), kWhite);
    EXPECT_EQ(Pel(120, 100), kRed);  // the middle of each edge stays
    EXPECT_EQ(Pel(100, 120), kRed);
    EXPECT_EQ(Pel(120, 120), kRed);
    EXPECT_LT(Count(RECTL{100, 100, 140, 140}, kRed), 40 * 40);
    EXPECT_EQ(GpiBox(hps, 7, &d, 0, 0), GPI_ERROR);
    WinReleasePS(hps);
}

TEST_F(DrawTest, InvertingTwiceRestoresThePels) {
    Clear(0x123456);
    HPS hps = ScreenPs();
    RECTL r{5, 5, 25, 15};
    ASSERT_TRUE(WinInvertRect(hps, &r));
    EXPECT_EQ(Pel(5, 5), 0xFFFFFFu ^ 0x123456u);
    EXPECT_EQ(Pel(25, 5), 0x123456u);
    ASSERT_TRUE(WinInvertRect(hps, &r));
    EXPECT_EQ(Count(RECTL{0, 0, cx, cy}, 0x123456), long(cx) * cy);
    WinReleasePS(hps);
}

TEST_F(DrawTest, BorderDrawsItsWidthsAndTheInterior) {
    Clear(kBlack);
    HPS hps = ScreenPs();
    RECTL r{10, 10, 30, 30};
    ASSERT_TRUE(WinDrawBorder(hps, &r, 2, 3, CLR_RED, CLR_BLUE, DB_INTERIOR));
    EXPECT_EQ(Count(r, kRed), 20 * 20 - 16 * 14);
    EXPECT_EQ(Count(r, kBlue), 16 * 14);
    EXPECT_EQ(Pel(11, 20), kRed);
    EXPECT_EQ(Pel(12, 20), kBlue);
    EXPECT_EQ(Pel(20, 12), kRed);
    EXPECT_EQ(Pel(20, 13), kBlue);
    EXPECT_EQ(Pel(30, 20), kBlack);
    // Without DB_INTERIOR the inside is left alone.
    Clear(kBlack);
    ASSERT_TRUE(WinDrawBorder(hps, &r, 1, 1, CLR_RED, CLR_BLUE, DB_PATCOPY));
    EXPECT_EQ(Count(r, kRed), 4 * 19);
    EXPECT_EQ(Count(r, kBlue), 0);
    WinReleasePS(hps);
}

TEST_F(DrawTest, RgbModeTakesColoursAsRgbValues) {
    Clear(kBlack);
    HPS hps = ScreenPs();
    RECTL r{0, 0, 4, 4};
    ASSERT_TRUE(WinFillRect(hps, &r, CLR_BLUE));
    EXPECT_EQ(Pel(0, 0), kBlue);
    ASSERT_TRUE(GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr));
    ASSERT_TRUE(WinFillRect(hps, &r, 0x00ABCDEF));
    EXPECT_EQ(Pel(0, 0), 0xABCDEFu);
    ASSERT_TRUE(WinFillRect(hps, &r, SYSCLR_ENTRYFIELD));  // system colours still resolve
    EXPECT_EQ(Pel(0, 0), 0xFFFFCCu);
    POINTL p{1, 1};
    EXPECT_EQ(GpiQueryPel(hps, &p), 0xFFFFCC);
    WinReleasePS(hps);
}

TEST_F(DrawTest, ColourAttributesAreKeptAndBadColoursRefused) {
    HPS hps = ScreenPs();
    EXPECT_EQ(GpiQueryColor(hps), CLR_DEFAULT);
    EXPECT_TRUE(GpiSetColor(hps, CLR_DARKCYAN));
    EXPECT_EQ(GpiQueryColor(hps), CLR_DARKCYAN);
    EXPECT_FALSE(GpiSetColor(hps, 16));
    EXPECT_FALSE(GpiSetColor(hps, -100));
    EXPECT_EQ(GpiQueryColor(hps), CLR_DARKCYAN);
    EXPECT_TRUE(GpiSetBackColor(hps, SYSCLR_WINDOW));
    EXPECT_EQ(GpiQueryBackColor(hps), SYSCLR_WINDOW);
    WinReleasePS(hps);
}

TEST_F(DrawTest, ReleasedPresentationSpaceIsRefused) {
    HPS hps = ScreenPs();
    ASSERT_TRUE(WinReleasePS(hps));
    RECTL r{0, 0, 1, 1};
    EXPECT_FALSE(WinFillRect(hps, &r, CLR_RED));
    EXPECT_FALSE(WinReleasePS(hps));
    EXPECT_FALSE(GpiSetColor(hps, CLR_RED));
    // The slot's next user gets a different handle.
    HPS again = ScreenPs();
    EXPECT_NE(again, hps);
    EXPECT_FALSE(WinFillRect(0x12345678, &r, CLR_RED));
    WinReleasePS(again);
}

TEST_F(DrawTest, DesktopPresentationSpaceCoversTheScreenWithoutAWindowManager) {
    Clear(kBlack);
    HPS hps = WinGetPS(HWND_DESKTOP);
    ASSERT_NE(hps, 0u);
    RECTL all{0, 0, cx, cy};
    WinFillRect(hps, &all, CLR_WHITE);
    EXPECT_EQ(Count(all, kWhite), long(cx) * cy);
    WinReleasePS(hps);
    EXPECT_EQ(WinGetPS(0x80010005), 0u);
}

// A window manager stand-in for one window at (200, 100), 100 x 50, whose right half is
// covered, with an update region in its lower-left quarter.
bool TestArea(HWND hwnd, bool, pm::WindowDrawArea &out) {
    if (hwnd != 0x80010005) return false;
    out.origin = POINTL{200, 100};
    out.visible = pm::RectList(RECTL{200, 100, 250, 150});
    return true;
}
bool TestUpdate(HWND hwnd, pm::RectList &update) {
    if (hwnd != 0x80010005) return false;
    update = pm::RectList(RECTL{200, 100, 300, 125});
    return true;
}

TEST_F(DrawTest, WindowPresentationSpacesUseTheVisibleRegionAndTheUpdateRegion) {
    pm::SetWindowAreaProvider(TestArea, TestUpdate);
    Clear(kBlack);
    HPS hps = WinGetPS(0x80010005);
    ASSERT_NE(hps, 0u);
    RECTL win{0, 0, 100, 50};
    WinFillRect(hps, &win, CLR_RED);
    EXPECT_EQ(Count(RECTL{0, 0, cx, cy}, kRed), 50 * 50);
    EXPECT_EQ(Pel(200, 100), kRed);
    EXPECT_EQ(Pel(250, 100), kBlack);
    WinReleasePS(hps);

    Clear(kBlack);
    RECTL paint{};
    hps = WinBeginPaint(0x80010005, 0, &paint);
    ASSERT_NE(hps, 0u);
    EXPECT_EQ(paint.xLeft, 0);
    EXPECT_EQ(paint.yBottom, 0);
    EXPECT_EQ(paint.xRight, 50);
    EXPECT_EQ(paint.yTop, 25);
    WinFillRect(hps, &win, CLR_BLUE);
    EXPECT_EQ(Count(RECTL{0, 0, cx, cy}, kBlue), 50 * 25);
    EXPECT_TRUE(WinEndPaint(hps));
    EXPECT_FALSE(WinFillRect(hps, &win, CLR_BLUE));  // WinEndPaint released it
}

TEST(RectListTest, DifferenceAndIntersectionKeepTheArea) {
    pm::RectList r(RECTL{0, 0, 100, 100});
    r.Subtract(RECTL{25, 25, 75, 75});
    EXPECT_EQ(r.Area(), 100 * 100 - 50 * 50);
    EXPECT_FALSE(r.Contains(50, 50));
    EXPECT_TRUE(r.Contains(10, 50));
    r.Add(RECTL{50, 50, 150, 60});
    EXPECT_EQ(r.Area(), 100 * 100 - 50 * 50 + 25 * 10 + 50 * 10);
    r.Intersect(RECTL{0, 0, 50, 50});
    EXPECT_EQ(r.Area(), 50 * 50 - 25 * 25);
    RECTL b = r.Bounds();
    EXPECT_EQ(b.xRight, 50);
    EXPECT_EQ(b.yTop, 50);
    r.Offset(10, 20);
    EXPECT_TRUE(r.Contains(10, 20));
    EXPECT_FALSE(r.Contains(9, 20));
}

}  // namespace
