// Tests of the writer's window settings on a private headless desktop: the frame's
// position and size, and the target mode that the hook library TRAVEXHK keeps for a
// registered monitor, imported by ordinal as the program imports it.
#include "profile_testing.h"
#include "list/liststate.h"
#include "shell/settings.h"
#include "shell/shell.h"

#include <pm/testing/desktop.h>

#include <gtest/gtest.h>

#include <string>

namespace {

class ProfileWriterWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop.ok()) << desktop.error();
        HAB hab = desktop.Join();
        ASSERT_NE(hab, 0u);
        ASSERT_TRUE(WinRegisterClass(hab, "ProfileWriterClient", WinDefWindowProc, 0, 0));
        hwndFrame = WinCreateWindow(HWND_DESKTOP, "ProfileWriterClient", "frame", 0, 12, 34, 456,
                                    321, NULLHANDLE, HWND_TOP, 1, NULL, NULL);
        ASSERT_NE(hwndFrame, 0u);
        hwndClient = WinCreateWindow(hwndFrame, "ProfileWriterClient", "client", 0, 0, 0, 10, 10,
                                     hwndFrame, HWND_TOP, 2, NULL, NULL);
        ASSERT_NE(hwndClient, 0u);

        ASSERT_EQ(DosLoadModule(NULL, 0, "TRAVEXHK", &hmodHook), (APIRET)NO_ERROR);
        ASSERT_EQ(DosQueryProcAddr(hmodHook, ORD_TVXREGISTER, NULL, (PFN *)&pfnRegister),
                  (APIRET)NO_ERROR);
        ASSERT_EQ(DosQueryProcAddr(hmodHook, ORD_TVXDEREGISTER, NULL, (PFN *)&pfnDeRegister),
                  (APIRET)NO_ERROR);
        ASSERT_EQ(DosQueryProcAddr(hmodHook, ORD_TVXSETTARGETISWINDOW, NULL,
                                   (PFN *)&pfnSetTargetIsWindow),
                  (APIRET)NO_ERROR);
        ASSERT_EQ(DosQueryProcAddr(hmodHook, ORD_TVXQUERYTARGETISWINDOW, NULL,
                                   (PFN *)&pfnTvxQueryTargetIsWindow),
                  (APIRET)NO_ERROR);
        shellState.usHandle = pfnRegister(hwndClient, UM_TRACE);
        ASSERT_NE(shellState.usHandle, 0xFFFF);

        ASSERT_TRUE(LoadProfileTestStrings()) << "the strings of the module TRAVEX";
        ProfileReset(&profile);
        listState.fFrozen = FALSE;
        snprintf(appSettings.szFont, sizeof(appSettings.szFont), "%s", "10.System Monospaced");
    }
    void TearDown() override
    {
        ProfileClear(&profile);
        if (pfnDeRegister != NULL && shellState.usHandle != 0xFFFF)
            pfnDeRegister(shellState.usHandle);
        shellState.usHandle = 0xFFFF;
        pfnTvxQueryTargetIsWindow = NULL;
        if (hmodHook != 0)
            DosFreeModule(hmodHook);
    }
    std::string Write()
    {
        std::string path = TestFilePath("window-written.pro");
        EXPECT_TRUE(WriteProfile(hwndFrame, &profile, path.c_str()));
        return ReadTestFile(path);
    }
    pm::testing::Desktop desktop;
    HWND hwndFrame = NULLHANDLE;
    HWND hwndClient = NULLHANDLE;
    HMODULE hmodHook = 0;
    PFNTVXREGISTER pfnRegister = NULL;
    PFNTVXDEREGISTER pfnDeRegister = NULL;
    PFNTVXSETTARGETISWINDOW pfnSetTargetIsWindow = NULL;
    MessageProfile profile;
};

TEST_F(ProfileWriterWindows, TargetModeIsTheHookLibrarysFlagOfTheMonitor)
{
    ASSERT_TRUE(pfnSetTargetIsWindow(shellState.usHandle, TRUE));
    EXPECT_NE(Write().find("\nTarget Window\n"), std::string::npos);
    ASSERT_TRUE(pfnSetTargetIsWindow(shellState.usHandle, FALSE));
    EXPECT_NE(Write().find("\nTarget Queue\n"), std::string::npos);
}

TEST_F(ProfileWriterWindows, FramePositionAndSizeAreWrittenAndReadBackIntoTheFrame)
{
    std::string text = Write();
    EXPECT_NE(text.find("\nFrameX 12\nFrameY 34\nFrameWidth 456\nFrameHeight 321\n"),
              std::string::npos)
        << text;
    std::string path = TestFilePath("window-written.pro");
    ASSERT_TRUE(WinSetWindowPos(hwndFrame, HWND_TOP, 1, 2, 30, 40, SWP_MOVE | SWP_SIZE));
    ASSERT_TRUE(ReadProfile(hwndClient, hwndFrame, &profile, path.c_str()));
    SWP swp = {};
    ASSERT_TRUE(WinQueryWindowPos(hwndFrame, &swp));
    EXPECT_EQ(swp.x, 12);
    EXPECT_EQ(swp.y, 34);
    EXPECT_EQ(swp.cx, 456);
    EXPECT_EQ(swp.cy, 321);
}

}  // namespace
