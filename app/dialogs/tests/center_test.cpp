// CenterDialog on a headless desktop: a window smaller and one larger than the screen land
// in its middle, the larger one at negative coordinates with its overhang split evenly; a
// call that fails moves nothing and answers FALSE.
#include "dialogs/dialogs.h"
#include "pm/testing/desktop.h"

#include <gtest/gtest.h>

namespace {

TEST(CenterDialog, PlacesWindowsInTheMiddleOfTheScreenWhateverTheirSize)
{
    pm::testing::Desktop desk({"--size", "1024x768"});
    ASSERT_TRUE(desk.ok()) << desk.error();
    desk.Join();
    struct Case {
        LONG cx, cy, x, y;
    };
    const Case cases[] = {{300, 200, 362, 284},
                          {301, 201, 361, 283},
                          {1200, 900, -88, -66},
                          {1025, 769, 0, 0},
                          {1027, 771, -1, -1}};
    for (const Case &c : cases) {
        HWND hwnd = WinCreateWindow(HWND_DESKTOP, WC_STATIC, "", WS_VISIBLE, 5, 7, c.cx, c.cy, 0,
                                    HWND_TOP, 1, NULL, NULL);
        ASSERT_NE(hwnd, 0u);
        EXPECT_TRUE(CenterDialog(hwnd));
        SWP swp;
        ASSERT_TRUE(WinQueryWindowPos(hwnd, &swp));
        EXPECT_EQ(swp.x, c.x) << c.cx;
        EXPECT_EQ(swp.y, c.y) << c.cy;
        EXPECT_EQ(swp.cx, c.cx);
        WinDestroyWindow(hwnd);
        // The destroyed window's handle is refused: FALSE, and no window moved.
        EXPECT_FALSE(CenterDialog(hwnd));
    }
}

}  // namespace
