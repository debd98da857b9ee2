// The screen state shared by the session: pointers (system set, created, shown, drawn),
// pointer position, alarm counters and release per process.
#define INCL_WIN
#define INCL_GPI
#include <os2.h>

#include <unistd.h>
#include <vector>

#include "core/handles.h"
#include "gpi/pointers.h"
#include "gpi/ps.h"
#include "screen_fixture.h"

namespace {

using ScreenStateTest = ScreenTest;

constexpr uint32_t kRed = 0xFF0000;

TEST_F(ScreenStateTest, SystemPointersExistAndAreDistinct) {
    const LONG ids[] = {SPTR_ARROW,
                        SPTR_TEXT,
                        SPTR_WAIT,
                        SPTR_SIZE,
                        SPTR_MOVE,
                        SPTR_SIZENWSE,
                        SPTR_SIZENESW,
                        SPTR_SIZEWE,
                        SPTR_SIZENS,
                        SPTR_APPICON,
                        SPTR_ICONINFORMATION,
                        SPTR_ICONQUESTION,
                        SPTR_ICONERROR,
                        SPTR_ICONWARNING,
                        SPTR_ILLEGAL,
                        SPTR_FILE,
                        SPTR_FOLDER,
                        SPTR_MULTFILE,
                        SPTR_PROGRAM};
    std::vector<HPOINTER> seen;
    for (LONG id : ids) {
        HPOINTER h = WinQuerySysPointer(HWND_DESKTOP, id, FALSE);
        ASSERT_NE(h, 0u) << id;
        EXPECT_EQ(WinQuerySysPointer(HWND_DESKTOP, id, FALSE), h);
        for (HPOINTER o : seen) EXPECT_NE(o, h);
        seen.push_back(h);
    }
    EXPECT_EQ(WinQuerySysPointer(HWND_DESKTOP, 0, FALSE), 0u);
    EXPECT_EQ(WinQuerySysPointer(HWND_DESKTOP, 15, FALSE), 0u);
    EXPECT_EQ(WinQuerySysPointer(HWND_DESKTOP, 1000, FALSE), 0u);
    // The message-box icons have their names as aliases.
    EXPECT_EQ(WinQuerySysPointer(HWND_DESKTOP, SPTR_HANDICON, FALSE),
              WinQuerySysPointer(HWND_DESKTOP, SPTR_ICONERROR, FALSE));
    // The arrow is shown at first.
    EXPECT_EQ(WinQueryPointer(HWND_DESKTOP), WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE));
}

TEST_F(ScreenStateTest, SystemPointersCannotBeDestroyedButTheirCopiesCan) {
    HPOINTER sys = WinQuerySysPointer(HWND_DESKTOP, SPTR_WAIT, FALSE);
    EXPECT_FALSE(WinDestroyPointer(sys));
    HPOINTER copy = WinQuerySysPointer(HWND_DESKTOP, SPTR_WAIT, TRUE);
    ASSERT_NE(copy, 0u);
    EXPECT_NE(copy, sys);
    ASSERT_TRUE(WinSetPointer(HWND_DESKTOP, copy));
    EXPECT_TRUE(WinDestroyPointer(copy));
    EXPECT_FALSE(WinDestroyPointer(copy));
    EXPECT_FALSE(WinSetPointer(HWND_DESKTOP, copy));
    // Destroying the pointer shown puts the arrow back.
    EXPECT_EQ(WinQueryPointer(HWND_DESKTOP), WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE));
    EXPECT_TRUE(WinSetPointer(HWND_DESKTOP, 0));
    EXPECT_EQ(WinQueryPointer(HWND_DESKTOP), 0u);
}

TEST_F(ScreenStateTest, DrawnPointerKeepsItsMaskAndHotSpot) {
    Clear(kRed);
    HPS hps = ScreenPs();
    HPOINTER arrow = WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE);
    ASSERT_TRUE(WinDrawPointer(hps, 100, 100, arrow, DP_NORMAL));
    long white = Count(RECTL{100, 100, 132, 132}, 0xFFFFFF);
    long black = Count(RECTL{100, 100, 132, 132}, 0x000000);
    long red = Count(RECTL{100, 100, 132, 132}, kRed);
    EXPECT_GT(white, 30);
    EXPECT_GT(black, 30);
    EXPECT_GT(red, 32 * 32 / 2);  // outside the mask the screen shows through
    EXPECT_EQ(Count(RECTL{0, 0, cx, cy}, kRed), long(cx) * cy - white - black);
    // The arrow's tip is its hot spot: at the top left of the image.
    pm::PointerSlot *p = pm::PointerFromHandle(*screen, arrow);
    ASSERT_NE(p, nullptr);
    EXPECT_LE(p->xHot, 2);
    EXPECT_GE(p->yHot, 29);
    EXPECT_NE(Pel(100 + p->xHot, 100 + p->yHot), kRed);
    EXPECT_EQ(Pel(100 + 30, 100 + 30), kRed);
    // Inverted drawing inverts the pels under the mask.
    Clear(kRed);
    ASSERT_TRUE(WinDrawPointer(hps, 100, 100, arrow, DP_INVERTED));
    EXPECT_EQ(Count(RECTL{100, 100, 132, 132}, 0x00FFFF), white + black);
    // Neither a slot that holds no pointer nor the arrow's slot under another reuse count.
    constexpr auto kPointer = pm::HandleKind::Pointer;
    EXPECT_FALSE(WinDrawPointer(hps, 0, 0, pm::MakeHandle(kPointer, 0x7F, 0x100), DP_NORMAL));
    EXPECT_FALSE(WinDrawPointer(
        hps, 0, 0,
        pm::MakeHandle(kPointer, pm::NextGen(kPointer, pm::HandleGen(kPointer, arrow)),
                       pm::HandleIndex(arrow)),
        DP_NORMAL));
    WinReleasePS(hps);
}

TEST_F(ScreenStateTest, CreatedPointerDrawsItsImageAndIsReleasedWithItsProcess) {
    std::vector<uint32_t> img(16 * 8, 0);
    for (int x = 0; x < 16; ++x) img[x] = 0xFF0000FFu;           // top row blue
    for (int x = 0; x < 16; ++x) img[7 * 16 + x] = 0xFF00FF00u;  // bottom row green
    HPOINTER h = pm::PointerCreate(16, 8, 3, 4, img.data());
    ASSERT_NE(h, 0u);
    Clear(0);
    HPS hps = ScreenPs();
    ASSERT_TRUE(WinDrawPointer(hps, 10, 20, h, DP_NORMAL));
    EXPECT_EQ(Pel(10, 27), 0x0000FFu);
    EXPECT_EQ(Pel(25, 20), 0x00FF00u);
    EXPECT_EQ(Pel(12, 23), 0u);
    EXPECT_EQ(Count(RECTL{0, 0, cx, cy}, 0), long(cx) * cy - 32);
    WinReleasePS(hps);
    // Images that do not fit or a hot spot outside the image are refused.
    std::vector<uint32_t> big(65 * 65, 0xFF000000u);
    EXPECT_EQ(pm::PointerCreate(65, 65, 0, 0, big.data()), 0u);
    EXPECT_EQ(pm::PointerCreate(16, 8, 16, 0, img.data()), 0u);
    EXPECT_EQ(pm::PointerCreate(16, 8, 0, -1, img.data()), 0u);
    ASSERT_TRUE(WinSetPointer(HWND_DESKTOP, h));
    pm::ScreenReleaseProcess(getpid());
    EXPECT_FALSE(WinDestroyPointer(h));
    EXPECT_EQ(WinQueryPointer(HWND_DESKTOP), WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE));
    EXPECT_NE(WinQuerySysPointer(HWND_DESKTOP, SPTR_TEXT, FALSE), 0u);  // the system set stays
}

TEST_F(ScreenStateTest, PointerPositionStartsCentredAndStaysOnTheScreen) {
    POINTL p{};
    ASSERT_TRUE(WinQueryPointerPos(HWND_DESKTOP, &p));
    EXPECT_EQ(p.x, cx / 2);
    EXPECT_EQ(p.y, cy / 2);
    EXPECT_TRUE(WinSetPointerPos(HWND_DESKTOP, -5, 10000));
    WinQueryPointerPos(HWND_DESKTOP, &p);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, cy - 1);
    EXPECT_FALSE(WinQueryPointerPos(HWND_DESKTOP, nullptr));
}

TEST_F(ScreenStateTest, AlarmsAreCountedPerKind) {
    EXPECT_TRUE(WinAlarm(HWND_DESKTOP, WA_ERROR));
    EXPECT_TRUE(WinAlarm(HWND_DESKTOP, WA_ERROR));
    EXPECT_TRUE(WinAlarm(HWND_DESKTOP, WA_NOTE));
    EXPECT_FALSE(WinAlarm(HWND_DESKTOP, 3));
    EXPECT_EQ(pm::ScreenAlarmCount(WA_WARNING), 0);
    EXPECT_EQ(pm::ScreenAlarmCount(WA_NOTE), 1);
    EXPECT_EQ(pm::ScreenAlarmCount(WA_ERROR), 2);
    EXPECT_EQ(pm::ScreenAlarmCount(3), -1);
    EXPECT_EQ(screen->lastAlarm, WA_NOTE);
    EXPECT_EQ(screen->alarmSeq, 3u);
}

}  // namespace
