// Tests of the profile lines that act on the main window, on a private headless desktop:
// the commands and the font notification sent to the client, and the frame rectangle
// that the read applies to the frame at its end.
#include "profile_testing.h"
#include "shell/requests.h"
#include "shell/settings.h"
#include "shell/shell.h"

#include <pm/testing/desktop.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the client window received, one text per message, and where the frame stood then.
std::vector<std::string> received;
HWND hwndWatchedFrame = NULLHANDLE;

MRESULT EXPENTRY ClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    SWP swp = {};
    WinQueryWindowPos(hwndWatchedFrame, &swp);
    std::string at = " at " + std::to_string(swp.x);
    if (msg == WM_COMMAND) {
        received.push_back("command " + std::to_string(SHORT1FROMMP(mp1)) + at);
        return 0;
    }
    if (msg == UM_FONTDONE) {
        const FontDialogParams *pParams = (const FontDialogParams *)PVOIDFROMMP(mp1);
        received.push_back("font " + std::to_string(pParams->ulResult) + " " + pParams->pszChosen +
                           " mp2 " + std::to_string(LONGFROMMP(mp2)));
        return 0;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class ProfileReaderWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop.ok()) << desktop.error();
        HAB hab = desktop.Join();
        ASSERT_NE(hab, 0u);
        ASSERT_TRUE(WinRegisterClass(hab, "ProfileTestClient", ClientProc, 0, 0));
        hwndFrame = WinCreateWindow(HWND_DESKTOP, "ProfileTestClient", "frame", 0, 5, 6, 200, 100,
                                    NULLHANDLE, HWND_TOP, 1, NULL, NULL);
        ASSERT_NE(hwndFrame, 0u);
        hwndClient = WinCreateWindow(hwndFrame, "ProfileTestClient", "client", 0, 0, 0, 10, 10,
                                     hwndFrame, HWND_TOP, 2, NULL, NULL);
        ASSERT_NE(hwndClient, 0u);
        hwndWatchedFrame = hwndFrame;
        received.clear();
        ASSERT_TRUE(LoadProfileTestStrings()) << "the strings of the module TRAVEX";
        ProfileReset(&profile);
        appSettings.swp = SWP{};
    }
    void TearDown() override { ProfileClear(&profile); }
    BOOL Read(const std::string &text, HWND hwndFrameGiven)
    {
        std::string path = TestFilePath("window.pro");
        WriteTestFile(path, text);
        return ReadProfile(hwndClient, hwndFrameGiven, &profile, path.c_str());
    }
    SWP FramePos()
    {
        SWP swp = {};
        EXPECT_TRUE(WinQueryWindowPos(hwndFrame, &swp));
        return swp;
    }
    pm::testing::Desktop desktop;
    HWND hwndFrame = NULLHANDLE;
    HWND hwndClient = NULLHANDLE;
    MessageProfile profile;
};

TEST_F(ProfileReaderWindows, SettingLinesSendTheirCommandsAndTheFont)
{
    ASSERT_TRUE(
        Read("Target Window\nTarget Queue\ntARGET Window\nTarget window\n"
             "List Freeze\nlist Thaw\nList freeze\n"
             "Font \"10.System Monospaced\"\nFont \"\"\nFont\nTarget\n",
             hwndFrame));
    EXPECT_EQ(received,
              (std::vector<std::string>{"command 1201 at 5", "command 1202 at 5",
                                        "command 1201 at 5", "command 1312 at 5",
                                        "command 1313 at 5", "font 1 10.System Monospaced mp2 0"}));
}

TEST_F(ProfileReaderWindows, PositionLinesMoveAndSizeTheFrameAtTheEndOfTheRead)
{
    ASSERT_TRUE(
        Read("FrameX 40\nTarget Window\nFrameY 50\nFrameWidth 320\nFrameHeight 240\n", hwndFrame));
    // The frame had not moved yet when the command arrived.
    EXPECT_EQ(received, (std::vector<std::string>{"command 1201 at 5"}));
    SWP swp = FramePos();
    EXPECT_EQ(swp.x, 40);
    EXPECT_EQ(swp.y, 50);
    EXPECT_EQ(swp.cx, 320);
    EXPECT_EQ(swp.cy, 240);
    EXPECT_EQ(appSettings.swp.x, 40);
    EXPECT_EQ(appSettings.swp.cy, 240);
}

TEST_F(ProfileReaderWindows, TextWithoutPositionLinesLeavesTheFrameWhereItIs)
{
    ASSERT_TRUE(Read("FrameX 70\n", NULLHANDLE));  // no frame yet: only the settings
    EXPECT_EQ(appSettings.swp.x, 70);
    ASSERT_TRUE(Read("Define A 1\nFrameY 9\n", hwndFrame));
    SWP swp = FramePos();
    EXPECT_EQ(swp.x, 5);
    EXPECT_EQ(swp.y, 9);
    EXPECT_EQ(swp.cx, 200);
    EXPECT_EQ(swp.cy, 100);
    ASSERT_TRUE(Read("Define B 2\n", hwndFrame));
    swp = FramePos();
    EXPECT_EQ(swp.x, 5);
    EXPECT_EQ(swp.y, 9);
}

}  // namespace
