// The menu state rules of WM_INITMENU in process, on the test module's menu 1, for states
// the running program reaches only with the log file and the window list: an open log file
// with and without logging, every title state, matching by window and by queue.
#include <gtest/gtest.h>

#include <stdio.h>

#include <vector>

#include "list/liststate.h"
#include "shell/mainwnd.h"
#include "shell/shell.h"
#include "travex_testing.h"

using travex_testing::TravexDesktop;

namespace {

BOOL EXPENTRY ByWindow(USHORT)
{
    return TRUE;
}
BOOL EXPENTRY ByQueue(USHORT)
{
    return FALSE;
}

struct ItemAttr {
    USHORT id;
    USHORT attr;  // MIA_CHECKED and MIA_DISABLED as the item has them after WM_INITMENU
};

struct State {
    TitleState titleState;
    BOOL fByWindow, fFrozen, fLogOpen, fLogging, fAutoScroll, fShowUser, fShowSystem;
};

class MenuRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(td.ok()) << td.error();
        td.UseModules({"full"}, false);
        ASSERT_EQ(DosLoadModule(NULL, 0, "TRAVEX", &hmod), (APIRET)NO_ERROR);
        ULONG fcf = FCF_TITLEBAR;
        frame = WinCreateStdWindow(HWND_DESKTOP, 0, &fcf, NULL, "menu rules", 0, 0, 1, NULL);
        ASSERT_NE(frame, 0u);
        shellState.hwndMenu = WinLoadMenu(frame, hmod, 1);
        ASSERT_NE(shellState.hwndMenu, 0u);
        log = tmpfile();
        ASSERT_NE(log, nullptr);
    }
    void TearDown() override
    {
        listState = ListState{};
        shellState.titleState = TS_NONE;
        shellState.hwndMenu = 0;
        pfnTvxQueryTargetIsWindow = NULL;
        if (log != nullptr)
            fclose(log);
        WinDestroyWindow(frame);
        DosFreeModule(hmod);
    }
    void Apply(const State &s)
    {
        shellState.titleState = s.titleState;
        pfnTvxQueryTargetIsWindow = s.fByWindow ? ByWindow : ByQueue;
        listState.fFrozen = s.fFrozen;
        listState.pLogFile = s.fLogOpen ? log : NULL;
        listState.fLogging = s.fLogging;
        listState.fAutoScroll = s.fAutoScroll;
        listState.fShowUndefinedUser = s.fShowUser;
        listState.fShowUndefinedSystem = s.fShowSystem;
    }
    USHORT Attr(USHORT id)
    {
        return SHORT1FROMMR(WinSendMsg(shellState.hwndMenu, MM_QUERYITEMATTR,
                                       MPFROM2SHORT(id, TRUE),
                                       MPFROMSHORT(MIA_CHECKED | MIA_DISABLED)));
    }
    void Expect(USHORT submenu, const std::vector<ItemAttr> &items)
    {
        MenuInitRules(submenu);
        for (const ItemAttr &i : items)
            EXPECT_EQ(Attr(i.id), i.attr) << "item " << i.id << " of " << submenu;
    }

    TravexDesktop td;
    HMODULE hmod = 0;
    HWND frame = 0;
    FILE *log = nullptr;
};

const USHORT C = MIA_CHECKED, D = MIA_DISABLED;

TEST_F(MenuRules, TargetSubmenuEnablesStopExactlyWhileATargetIsMonitored)
{
    struct Case {
        TitleState ts;
        USHORT stop;
    } cases[] = {{TS_NONE, D},         {TS_POINTINFO, D}, {TS_WINDOW, 0},
                 {TS_OBJECTWINDOW, 0}, {TS_QUEUE, 0},     {TS_ALLQUEUES, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE((int)c.ts);
        Apply({c.ts, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE});
        Expect(1100, {{1101, 0}, {1102, c.stop}, {1103, 0}, {1104, 0}});
    }
}

TEST_F(MenuRules, MatchSubmenuChecksTheModeAndIsDisabledForAllQueues)
{
    Apply({TS_WINDOW, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE});
    Expect(1200, {{1201, C}, {1202, 0}});
    Apply({TS_QUEUE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE});
    Expect(1200, {{1201, 0}, {1202, C}});
    Apply({TS_ALLQUEUES, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE});
    Expect(1200, {{1201, D}, {1202, C | D}});
    Apply({TS_NONE, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE});
    Expect(1200, {{1201, C}, {1202, 0}});
}

TEST_F(MenuRules, ListSubmenuFollowsFreezingLoggingAndAutoScroll)
{
    // Logging into an open file: "start" is checked and disabled, "stop" enabled.
    Apply({TS_NONE, TRUE, TRUE, TRUE, TRUE, TRUE, FALSE, FALSE});
    Expect(1300, {{1312, C}, {1313, 0}, {1321, C | D}, {1322, 0}, {1314, C}});
    // A file open but not written to: the other way round.
    Apply({TS_NONE, TRUE, FALSE, TRUE, FALSE, FALSE, FALSE, FALSE});
    Expect(1300, {{1312, 0}, {1313, C}, {1321, 0}, {1322, C | D}, {1314, 0}});
    // No file: both disabled, their check marks as they were.
    Apply({TS_NONE, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE});
    Expect(1300, {{1321, D}, {1322, C | D}});
    Apply({TS_NONE, TRUE, FALSE, TRUE, TRUE, FALSE, FALSE, FALSE});
    Expect(1300, {{1321, C | D}, {1322, 0}});
    Apply({TS_NONE, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE});
    Expect(1300, {{1321, C | D}, {1322, D}});
}

TEST_F(MenuRules, MessagesAndFileSubmenusFollowTheToggleAndTheLogFile)
{
    Apply({TS_NONE, TRUE, FALSE, FALSE, FALSE, FALSE, TRUE, FALSE});
    Expect(1400, {{1406, C}, {1407, 0}});
    Apply({TS_NONE, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, TRUE});
    Expect(1400, {{1406, 0}, {1407, C}});
    Apply({TS_NONE, TRUE, FALSE, TRUE, FALSE, FALSE, FALSE, FALSE});
    Expect(1500, {{1511, C | D}, {1512, D}, {1513, 0}});
    Apply({TS_NONE, TRUE, FALSE, FALSE, FALSE, FALSE, FALSE, FALSE});
    Expect(1500, {{1511, 0}, {1512, 0}, {1513, C | D}});
}

}  // namespace
