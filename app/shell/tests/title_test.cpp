// The status title in process, with the real hook library imported by ordinal, a frame of
// this test as the monitor's and an object window of another thread as the target: the window
// list's result (a window, a queue, an object window, a cancelled choice), matching by queue and
// back by window on an object-window target, and every title change written to the log while
// logging.
#include <gtest/gtest.h>

#include <stdio.h>

#include <atomic>
#include <thread>

#include "list/liststate.h"
#include "shell/hookimport.h"
#include "shell/requests.h"
#include "shell/shell.h"
#include "shell/strings.h"
#include "shell/target.h"
#include "travex_testing.h"

using travex_testing::Hex;
using travex_testing::TravexDesktop;

namespace {

MRESULT EXPENTRY MonitorProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == UM_TRACE || msg == UM_ADDLINE)
        return 0;
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class TravexTitle : public ::testing::Test {
protected:
    // One desktop for the suite: the hook library's shared table, once the library is loaded
    // in this process, belongs to the session it was loaded in.
    static void SetUpTestSuite() { td = new TravexDesktop(); }
    static void TearDownTestSuite()
    {
        delete td;
        td = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(td->ok()) << td->error();
        td->UseModules({"full"});
        ASSERT_EQ(DosLoadModule(NULL, 0, "TRAVEX", &hmod), (APIRET)NO_ERROR);
        ASSERT_TRUE(LoadStringTable(hmod, STRING_COUNT, shellState.apszString));
        ASSERT_TRUE(ImportHookLibrary());
        HAB hab = WinQueryAnchorBlock(HWND_DESKTOP);
        ASSERT_TRUE(WinRegisterClass(hab, "TitleTestMonitor", MonitorProc, 0, 0));
        ULONG fcf = FCF_TITLEBAR;
        shellState.hwndFrame = WinCreateStdWindow(HWND_DESKTOP, 0, &fcf, "TitleTestMonitor", "", 0,
                                                  0, 1, &shellState.hwndClient);
        ASSERT_NE(shellState.hwndFrame, 0u);
        shellState.usHandle = HkRegister(shellState.hwndClient, UM_TRACE);
        ASSERT_NE(shellState.usHandle, NO_SLOT);
        snprintf(shellState.swctl.szSwtitle, sizeof(shellState.swctl.szSwtitle), "base title");
        // The target: an object window of a thread of its own that waits for messages and
        // gets none, so the hooks installed on its queue stay quiet.
        target = std::thread([this] {
            HAB habT = WinInitialize(0);
            HMQ hmqT = WinCreateMsgQueue(habT, 0);
            HWND hwndT = WinCreateWindow(HWND_OBJECT, WC_STATIC, "title test target", 0, 0, 0, 0, 0,
                                         0, HWND_TOP, 1, NULL, NULL);
            demoQueue = hmqT;
            demoObject = hwndT;
            QMSG qmsg;
            while (WinGetMsg(habT, &qmsg, 0, 0, 0))
                WinDispatchMsg(habT, &qmsg);
            WinDestroyWindow(hwndT);
            WinDestroyMsgQueue(hmqT);
            WinTerminate(habT);
        });
        ASSERT_TRUE(pm::testing::Desktop::WaitUntil([this] { return demoObject != 0; }));
    }
    void TearDown() override
    {
        HkDeRegister(shellState.usHandle);
        if (target.joinable()) {
            WinPostQueueMsg(demoQueue, WM_QUIT, 0, 0);
            target.join();
        }
        shellState.usHandle = NO_SLOT;
        WinDestroyWindow(shellState.hwndFrame);
        shellState.hwndFrame = 0;
        listState.fLogging = FALSE;
        listState.pLogFile = NULL;
        FreeStringTable(STRING_COUNT, shellState.apszString);
        if (hmod != 0)
            DosFreeModule(hmod);
    }
    std::string Title() const { return TravexDesktop::TextOf(shellState.hwndFrame); }

    static TravexDesktop *td;
    HMODULE hmod = 0;
    std::thread target;
    std::atomic<HWND> demoObject{0};
    std::atomic<ULONG> demoQueue{0};
};

TravexDesktop *TravexTitle::td = nullptr;

TEST_F(TravexTitle, TheWindowListsResultSetsTargetModeAndTitle)
{
    struct Case {
        const char *name;
        ULONG ulResult;
        BOOL fTargetIsWindow, fObjectWindow;
        TitleState state;
        std::string title;  // "" : unchanged from the case before
        BOOL fLibraryIsWindow;
    } cases[] = {
        {"a window", 1, TRUE, FALSE, TS_WINDOW, "Window " + Hex(demoObject), TRUE},
        {"its queue", 1, FALSE, FALSE, TS_QUEUE, "Queue " + Hex(demoQueue), FALSE},
        {"an object window", 1, TRUE, TRUE, TS_OBJECTWINDOW, "Object window " + Hex(demoObject),
         TRUE},
        {"an object window's queue", 1, FALSE, TRUE, TS_QUEUE, "Queue " + Hex(demoQueue), FALSE},
        {"cancelled", 0, TRUE, FALSE, TS_QUEUE, "Queue " + Hex(demoQueue), FALSE},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WindowListRequest req = {};
        req.ulNotifyMsg = UM_TARGETDONE;
        req.ulResult = c.ulResult;
        req.hwndTarget = demoObject;
        req.hmqTarget = demoQueue;
        req.fTargetIsWindow = c.fTargetIsWindow;
        req.fObjectWindow = c.fObjectWindow;
        TargetChosen(&req);
        EXPECT_EQ(shellState.titleState, c.state);
        EXPECT_EQ(Title(), c.title);
        EXPECT_EQ(ShellQueryTargetIsWindow(), c.fLibraryIsWindow);
        EXPECT_EQ(HkQueryTargetWindow(shellState.usHandle), demoObject);
        EXPECT_EQ(HkQueryTargetQueue(shellState.usHandle), demoQueue);
    }
}

TEST_F(TravexTitle, MatchingByQueueAndBackKeepsTheObjectWindowAndTitlesGoToTheLog)
{
    FILE *pf = tmpfile();
    ASSERT_NE(pf, nullptr);
    listState.pLogFile = pf;
    listState.fLogging = TRUE;
    WindowListRequest req = {};
    req.ulResult = 1;
    req.hwndTarget = demoObject;
    req.hmqTarget = demoQueue;
    req.fTargetIsWindow = TRUE;
    req.fObjectWindow = TRUE;
    TargetChosen(&req);
    EXPECT_EQ(Title(), "Object window " + Hex(demoObject));
    MatchByQueue();
    EXPECT_EQ(shellState.titleState, TS_QUEUE);
    EXPECT_EQ(Title(), "Queue " + Hex(demoQueue));
    EXPECT_TRUE(shellState.fObjectWindow);
    MatchByWindow();
    EXPECT_EQ(shellState.titleState, TS_OBJECTWINDOW);
    EXPECT_EQ(Title(), "Object window " + Hex(demoObject));
    // Stopping releases the target: matching then changes no title.
    StopMonitoring(shellState.hwndClient);
    EXPECT_EQ(Title(), "base title");
    EXPECT_FALSE(shellState.fObjectWindow);
    MatchByQueue();
    EXPECT_EQ(Title(), "base title");
    EXPECT_EQ(HkQueryTargetQueue(shellState.usHandle), TVX_NO_TARGET);
    // A title state past the last one shows the base title too.
    SetTitleState(shellState.hwndFrame, (TitleState)6);
    listState.fLogging = FALSE;
    SetTitleState(shellState.hwndFrame, TS_ALLQUEUES);
    EXPECT_EQ(Title(), "All queues");
    fflush(pf);
    rewind(pf);
    std::string logged;
    char line[300];
    while (fgets(line, sizeof(line), pf))
        logged += line;
    fclose(pf);
    EXPECT_EQ(logged, "Object window " + Hex(demoObject) + "\nQueue " + Hex(demoQueue) +
                          "\nObject window " + Hex(demoObject) + "\nbase title\nbase title\n");
}

}  // namespace
