// Tests of CenterDialog on a private headless desktop: windows of several sizes, also
// larger than the screen, land in its middle with offsets that truncate toward zero.
#include "dialogs/center.h"

#include <pm/testing/desktop.h>

#include <gtest/gtest.h>

namespace {

class CenterDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop.ok()) << desktop.error();
        ASSERT_NE(desktop.Join(), 0u);
        ASSERT_TRUE(WinQueryWindowRect(HWND_DESKTOP, &rclDesktop));
    }
    pm::testing::Desktop desktop;
    RECTL rclDesktop = {};
};

TEST_F(CenterDialogTest, MovesTheWindowToTheMiddleOfTheScreen)
{
    LONG cxScreen = rclDesktop.xRight - rclDesktop.xLeft;
    LONG cyScreen = rclDesktop.yTop - rclDesktop.yBottom;
    struct Case {
        const char *pszWhat;
        LONG x, y, cx, cy;
    };
    const Case cases[] = {
        {"small window at the corner", 0, 0, 200, 100},
        {"odd sizes far off", 700, -50, 301, 77},
        {"as large as the screen", 10, 10, cxScreen, cyScreen},
        {"one pel wider and higher than the screen: the offset truncates to 0", 5, 5, cxScreen + 1,
         cyScreen + 1},
        {"three pels larger: -1", 5, 5, cxScreen + 3, cyScreen + 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pszWhat);
        HWND hwnd = WinCreateWindow(HWND_DESKTOP, WC_STATIC, "dialog", 0, c.x, c.y, c.cx, c.cy,
                                    NULLHANDLE, HWND_TOP, 1, NULL, NULL);
        ASSERT_NE(hwnd, 0u);
        EXPECT_TRUE(CenterDialog(hwnd));
        SWP swp = {};
        ASSERT_TRUE(WinQueryWindowPos(hwnd, &swp));
        EXPECT_EQ(swp.x, (cxScreen - c.cx) / 2);
        EXPECT_EQ(swp.y, (cyScreen - c.cy) / 2);
        EXPECT_EQ(swp.cx, c.cx);
        EXPECT_EQ(swp.cy, c.cy);
        WinDestroyWindow(hwnd);
    }
}

TEST_F(CenterDialogTest, WindowThatDoesNotExistGivesFalse)
{
    HWND hwnd = WinCreateWindow(HWND_DESKTOP, WC_STATIC, "gone", 0, 0, 0, 50, 50, NULLHANDLE,
                                HWND_TOP, 1, NULL, NULL);
    ASSERT_NE(hwnd, 0u);
    ASSERT_TRUE(WinDestroyWindow(hwnd));
    EXPECT_FALSE(CenterDialog(hwnd));
}

}  // namespace
