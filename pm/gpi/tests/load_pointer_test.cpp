// Pointers loaded from the program's resources: the image suited to the pointer size, its
// hot spot, and failures for what is not there.
#define INCL_WIN
#define INCL_GPI
#include <os2.h>

#include "gpi/pointers.h"
#include "gpi/ps.h"
#include "screen_fixture.h"

namespace {

using LoadPointerTest = ScreenTest;

TEST_F(LoadPointerTest, PointerOfTheProgramKeepsItsImageAndHotSpot) {
    HPOINTER h = WinLoadPointer(HWND_DESKTOP, 0, 5);
    ASSERT_NE(h, 0u);
    pm::PointerSlot *p = pm::PointerFromHandle(*screen, h);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->cx, 32);
    EXPECT_EQ(p->cy, 32);
    EXPECT_EQ(p->xHot, 3);
    EXPECT_EQ(p->yHot, 28);
    // What is drawn is the image's opaque part.
    Clear(0x123456);
    HPS hps = ScreenPs();
    ASSERT_TRUE(WinDrawPointer(hps, 50, 50, h, DP_NORMAL));
    long opaque = 0, changed = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            uint32_t v = p->pixels[y * 32 + x];
            bool in = (v >> 24) >= 128;
            opaque += in;
            uint32_t pel = Pel(50 + x, 50 + 31 - y);
            if (in) {
                EXPECT_EQ(pel, v & 0xFFFFFF);
            }
            changed += pel != 0x123456;
        }
    EXPECT_GT(opaque, 0);
    EXPECT_LE(changed, opaque);
    WinReleasePS(hps);
    EXPECT_TRUE(WinSetPointer(HWND_DESKTOP, h));
    EXPECT_EQ(WinQueryPointer(HWND_DESKTOP), h);
    EXPECT_TRUE(WinDestroyPointer(h));
}

TEST_F(LoadPointerTest, IconTakesTheImageOfThePointerSize) {
    HPOINTER h = WinLoadPointer(HWND_DESKTOP, 0, 6);
    ASSERT_NE(h, 0u);
    pm::PointerSlot *p = pm::PointerFromHandle(*screen, h);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->cx, 32);  // of 40 x 40 and 32 x 32 the exact size is taken
    HPOINTER big = WinLoadPointer(HWND_DESKTOP, 0, 7);
    ASSERT_NE(big, 0u);
    p = pm::PointerFromHandle(*screen, big);
    EXPECT_EQ(p->cx, 40);
    EXPECT_EQ(p->xHot, 39);
    EXPECT_EQ(p->yHot, 0);
    EXPECT_EQ(WinLoadPointer(HWND_DESKTOP, 0, 999), 0u);
    EXPECT_EQ(WinLoadPointer(HWND_DESKTOP, 0x12345, 5), 0u);
}

}  // namespace
