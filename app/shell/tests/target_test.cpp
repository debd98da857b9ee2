// Target selection and the status title with the real program and pmdemo on a headless
// desktop: pointing with the illegal pointer over the monitor's own windows, button 2's
// class names, the double click that cancels, button 1 choosing pmdemo's window, all queues
// after a question, matching by window and by queue, stopping; and the menu state rules,
// read back with MM_QUERYITEMATTR after WM_INITMENU.
#include <gtest/gtest.h>

#include <stdio.h>
#include <unistd.h>

#include <filesystem>

#include "automation/automation.h"
#include "travex_testing.h"

namespace au = pm::automation;
using pm::testing::Desktop;
using travex_testing::Hex;
using travex_testing::TravexDesktop;

namespace {

class TravexTarget : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(td.ok()) << td.error();
        travex = td.StartTravex();
        frame = TravexDesktop::WaitForFrame("TRAVEX - 1");
        ASSERT_NE(frame, 0u);
        client = WinWindowFromID(frame, FID_CLIENT);
        menu = WinWindowFromID(frame, FID_MENU);
        list = WinWindowFromID(client, 1001);
    }
    void TearDown() override { td.desk().Kill(travex, SIGTERM); }

    void StartPmdemo()
    {
        demo = td.desk().Start({"pmdemo"});
        demoFrame = TravexDesktop::WaitForFrame("pmdemo");
        ASSERT_NE(demoFrame, 0u);
        demoClient = WinWindowFromID(demoFrame, FID_CLIENT);
        demoQueue = WinQueryWindowULong(demoClient, QWL_HMQ);
        ASSERT_NE(demoQueue, 0u);
    }
    void Command(USHORT id)
    {
        WinPostMsg(client, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    }
    // Posts a command and waits until the title is `title`.
    bool CommandGivesTitle(USHORT id, const std::string &title)
    {
        Command(id);
        return WaitTitle(title);
    }
    bool WaitTitle(const std::string &title)
    {
        bool ok = Desktop::WaitUntil([&] { return TravexDesktop::TextOf(frame) == title; }, 5000);
        if (!ok)
            ADD_FAILURE() << "title is \"" << TravexDesktop::TextOf(frame) << "\", not \"" << title
                          << "\"";
        return ok;
    }
    bool StartPointing()
    {
        Command(1101);
        return Desktop::WaitUntil([&] { return WinQueryCapture(HWND_DESKTOP) == client; });
    }
    POINTL PointOf(HWND hwnd)
    {
        POINTL pt{0, 0};
        EXPECT_TRUE(au::WindowClickPoint(hwnd, pt));
        return pt;
    }
    void Press(POINTL pt, int button)
    {
        ASSERT_TRUE(au::InjectButton(pt.x, pt.y, button, true));
        ASSERT_TRUE(au::InjectButton(pt.x, pt.y, button, false));
    }
    // WM_INITMENU for a submenu, then the item's MIA_CHECKED and MIA_DISABLED.
    USHORT AttrAfterInit(USHORT submenu, USHORT id)
    {
        WinSendMsg(client, WM_INITMENU, MPFROMSHORT(submenu), MPFROMLONG(menu));
        return SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(id, TRUE),
                                       MPFROMSHORT(MIA_CHECKED | MIA_DISABLED)));
    }
    bool ListHas(const std::string &text)
    {
        std::vector<au::ListBoxItem> items;
        std::string err;
        au::QueryListBox(list, items, err);
        for (const au::ListBoxItem &i : items)
            if (i.text.find(text) != std::string::npos)
                return true;
        return false;
    }

    TravexDesktop td;
    pid_t travex = 0, demo = 0;
    HWND frame = 0, client = 0, menu = 0, list = 0;
    HWND demoFrame = 0, demoClient = 0;
    ULONG demoQueue = 0;
};

TEST_F(TravexTarget, PointingAtPmdemoChoosesItsWindowAndTheTitleFollows)
{
    StartPmdemo();
    // The monitor below pmdemo, side by side, so that both show.
    ASSERT_TRUE(WinSetWindowPos(frame, 0, 0, 0, 760, 220, SWP_MOVE | SWP_SIZE));
    POINTL pt = PointOf(demoClient);
    // The pointer is over pmdemo before pointing starts: it does not move from here.
    ASSERT_TRUE(au::InjectMove(pt.x, pt.y));
    long errorsBefore = au::AlarmCounts()[2];
    ASSERT_TRUE(StartPointing());
    // The monitor went behind every other window.
    HWND bottom = 0;
    HENUM e = WinBeginEnumWindows(HWND_DESKTOP);
    for (HWND h; (h = WinGetNextWindow(e)) != 0;)
        if (WinIsWindowVisible(h))
            bottom = h;
    WinEndEnumWindows(e);
    EXPECT_EQ(bottom, frame);
    // Button 1 before any move is refused: the pointer last shown is the illegal one.
    Press(pt, 1);
    EXPECT_TRUE(Desktop::WaitUntil([&] { return au::AlarmCounts()[2] == errorsBefore + 1; }));
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), client);
    EXPECT_EQ(TravexDesktop::TextOf(frame), "TRAVEX - 1");
    // Button 2 over pmdemo's client shows its private class with the window and its queue.
    ASSERT_TRUE(au::InjectMove(pt.x + 1, pt.y));
    // Over a foreign window the pointer is the cross-hair, not the illegal one.
    HPOINTER shown = WinQueryPointer(HWND_DESKTOP);
    EXPECT_NE(shown, WinQuerySysPointer(HWND_DESKTOP, SPTR_ILLEGAL, FALSE));
    EXPECT_NE(shown, WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE));
    Press({pt.x + 1, pt.y}, 2);
    EXPECT_TRUE(
        WaitTitle("Pointing: PmDemoClient " + Hex(demoClient) + " queue " + Hex(demoQueue)));
    std::string shot = std::string(SHELL_TEST_SCREENSHOTS) + "/travex_pointing_pmdemo.png";
    std::filesystem::create_directories(SHELL_TEST_SCREENSHOTS);
    std::string err;
    EXPECT_TRUE(au::Screenshot(shot, 0, err)) << err;
    // Over the frame's own border (not a child of it) it is WC_FRAME.
    SWP swp;
    WinQueryWindowPos(demoFrame, &swp);
    POINTL border{swp.x + 1, swp.y + swp.cy / 2};
    ASSERT_EQ(WinWindowFromPoint(HWND_DESKTOP, &border, TRUE), demoFrame);
    ASSERT_TRUE(au::InjectMove(border.x, border.y));
    Press(border, 2);
    EXPECT_TRUE(WaitTitle("Pointing: WC_FRAME " + Hex(demoFrame) + " queue " + Hex(demoQueue)));
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), client);
    // Button 1 after a move over pmdemo's client chooses it; pointing ends.
    ASSERT_TRUE(au::InjectMove(pt.x, pt.y));
    Press(pt, 1);
    EXPECT_TRUE(WaitTitle("Window " + Hex(demoClient)));
    EXPECT_NE(WinQueryCapture(HWND_DESKTOP), client);
    EXPECT_EQ(au::AlarmCounts()[2], errorsBefore + 1);
    // A later pointing keeps the pointer last shown: button 1 without a move is taken now.
    // (After the double-click time, so that the press is not taken for a double click.)
    usleep((useconds_t)(WinQuerySysValue(HWND_DESKTOP, SV_DBLCLKTIME) + 100) * 1000);
    ASSERT_TRUE(StartPointing());
    EXPECT_TRUE(WaitTitle("TRAVEX - 1"));
    Press(pt, 1);
    EXPECT_TRUE(WaitTitle("Window " + Hex(demoClient)));
    EXPECT_EQ(au::AlarmCounts()[2], errorsBefore + 1);
    // With a target, 1102 is enabled; matching switches between queue and window titles.
    EXPECT_EQ(AttrAfterInit(1100, 1102) & MIA_DISABLED, 0);
    EXPECT_EQ(AttrAfterInit(1200, 1201), MIA_CHECKED);
    EXPECT_TRUE(CommandGivesTitle(1202, "Queue " + Hex(demoQueue)));
    EXPECT_EQ(AttrAfterInit(1200, 1202), MIA_CHECKED);
    EXPECT_EQ(AttrAfterInit(1200, 1201), 0);
    EXPECT_TRUE(CommandGivesTitle(1201, "Window " + Hex(demoClient)));
    // 1102 releases the target, shows the base title and adds its status line.
    EXPECT_TRUE(CommandGivesTitle(1102, "TRAVEX - 1"));
    EXPECT_TRUE(Desktop::WaitUntil([&] { return ListHas("Monitoring stopped."); }));
    EXPECT_EQ(AttrAfterInit(1100, 1102) & MIA_DISABLED, MIA_DISABLED);
    // Without a target, matching changes the flag only; the title stays.
    WinSendMsg(client, WM_COMMAND, MPFROMSHORT(1202), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    EXPECT_EQ(AttrAfterInit(1200, 1202), MIA_CHECKED);
    EXPECT_EQ(TravexDesktop::TextOf(frame), "TRAVEX - 1");
    td.desk().Kill(demo, SIGTERM);
}

TEST_F(TravexTarget, OwnWindowsShowTheIllegalPointerAndAButton2DoubleClickCancels)
{
    ASSERT_TRUE(StartPointing());
    long errorsBefore = au::AlarmCounts()[2];
    HPOINTER illegal = WinQuerySysPointer(HWND_DESKTOP, SPTR_ILLEGAL, FALSE);
    ASSERT_NE(illegal, 0u);
    for (HWND own : {list, menu, WinWindowFromID(frame, FID_TITLEBAR)}) {
        POINTL pt = PointOf(own);
        ASSERT_TRUE(au::InjectMove(pt.x, pt.y));
        ASSERT_TRUE(au::InjectMove(pt.x + 1, pt.y));
        EXPECT_EQ(WinQueryPointer(HWND_DESKTOP), illegal);
        Press({pt.x + 1, pt.y}, 1);
    }
    EXPECT_TRUE(Desktop::WaitUntil([&] { return au::AlarmCounts()[2] == errorsBefore + 3; }));
    EXPECT_EQ(WinQueryCapture(HWND_DESKTOP), client);
    EXPECT_EQ(TravexDesktop::TextOf(frame), "TRAVEX - 1");
    // Over the desktop a window may be chosen; a double click of button 2 cancels all the
    // same, with no target.
    ASSERT_TRUE(au::InjectMove(1000, 740));
    POINTL pt{1000, 740};
    Press(pt, 2);
    HWND under = WinWindowFromPoint(HWND_DESKTOP, &pt, TRUE);
    char cls[64] = "";
    WinQueryClassName(under, sizeof(cls), cls);
    EXPECT_TRUE(WaitTitle(std::string("Pointing: ") + cls + " " + Hex(under) + " queue " +
                          Hex(WinQueryWindowULong(under, QWL_HMQ))));
    ASSERT_TRUE(au::InjectClick(pt.x, pt.y, 2, true));
    EXPECT_TRUE(WaitTitle("TRAVEX - 1"));
    EXPECT_TRUE(Desktop::WaitUntil([&] { return WinQueryCapture(HWND_DESKTOP) != client; }));
    EXPECT_EQ(AttrAfterInit(1100, 1102) & MIA_DISABLED, MIA_DISABLED);
}

TEST_F(TravexTarget, AllQueuesAfterYesAndNothingChangesAfterNo)
{
    StartPmdemo();
    // A window target first.
    ASSERT_TRUE(StartPointing());
    POINTL pt = PointOf(demoClient);
    ASSERT_TRUE(au::InjectMove(pt.x, pt.y));
    ASSERT_TRUE(au::InjectMove(pt.x + 1, pt.y));
    Press({pt.x + 1, pt.y}, 1);
    ASSERT_TRUE(WaitTitle("Window " + Hex(demoClient)));
    // Answered No, the question leaves target and title.
    Command(1104);
    HWND box = TravexDesktop::WaitForBox(travex, "Monitor all queues\\?");
    ASSERT_NE(box, 0u);
    EXPECT_EQ(WinQueryWindowUShort(box, QWS_ID), 88);
    EXPECT_EQ(TravexDesktop::TextOf(box), "TRAVEX - 1");
    ASSERT_TRUE(TravexDesktop::Click(TravexDesktop::BoxButton(box, "No")));
    ASSERT_TRUE(Desktop::WaitUntil([&] { return !WinIsWindow(0, box); }));
    EXPECT_EQ(TravexDesktop::TextOf(frame), "Window " + Hex(demoClient));
    EXPECT_EQ(AttrAfterInit(1200, 1201), MIA_CHECKED);
    // Answered Yes: all queues, matched by queue, and the matching items are disabled.
    Command(1104);
    box = TravexDesktop::WaitForBox(travex, "Monitor all queues\\?");
    ASSERT_NE(box, 0u);
    ASSERT_TRUE(TravexDesktop::Click(TravexDesktop::BoxButton(box, "Yes")));
    EXPECT_TRUE(WaitTitle("All queues"));
    EXPECT_EQ(AttrAfterInit(1200, 1202), MIA_CHECKED | MIA_DISABLED);
    EXPECT_EQ(AttrAfterInit(1200, 1201), MIA_DISABLED);
    EXPECT_EQ(AttrAfterInit(1100, 1102) & MIA_DISABLED, 0);
    // The flag stays with the library: the next pointing gives the queue title.
    ASSERT_TRUE(StartPointing());
    EXPECT_TRUE(WaitTitle("TRAVEX - 1"));
    ASSERT_TRUE(au::InjectMove(pt.x, pt.y));
    Press(pt, 1);
    EXPECT_TRUE(WaitTitle("Queue " + Hex(demoQueue)));
    EXPECT_EQ(AttrAfterInit(1200, 1201) & MIA_DISABLED, 0);
    td.desk().Kill(demo, SIGTERM);
}

TEST_F(TravexTarget, MenuStatesFollowTheListState)
{
    struct Case {
        const char *name;
        USHORT command;  // 0: none, the state right after start
        USHORT submenu, id, attr;
    } cases[] = {
        {"start: point enabled", 0, 1100, 1101, 0},
        {"start: stop disabled", 0, 1100, 1102, MIA_DISABLED},
        {"start: window list enabled", 0, 1100, 1103, 0},
        {"start: all queues enabled", 0, 1100, 1104, 0},
        {"start: by window checked", 0, 1200, 1201, MIA_CHECKED},
        {"start: by queue unchecked", 0, 1200, 1202, 0},
        {"start: thawed checked", 0, 1300, 1313, MIA_CHECKED},
        {"start: frozen unchecked", 0, 1300, 1312, 0},
        {"start: log start disabled without a file", 0, 1300, 1321, MIA_DISABLED},
        {"start: log stop disabled without a file", 0, 1300, 1322, MIA_DISABLED},
        {"start: auto-scroll checked", 0, 1300, 1314, MIA_CHECKED},
        {"start: undefined user", 0, 1400, 1406, 0},
        {"start: undefined system", 0, 1400, 1407, 0},
        {"start: new log unchecked and enabled", 0, 1500, 1511, 0},
        {"start: new log with list enabled", 0, 1500, 1512, 0},
        {"start: close log checked and disabled", 0, 1500, 1513, MIA_CHECKED | MIA_DISABLED},
        {"frozen: frozen checked", 1312, 1300, 1312, MIA_CHECKED},
        {"frozen: thawed unchecked", 1312, 1300, 1313, 0},
        {"thawed again", 1313, 1300, 1313, MIA_CHECKED},
        {"auto-scroll off", 1314, 1300, 1314, 0},
        {"undefined user on", 1406, 1400, 1406, MIA_CHECKED},
        {"undefined system on", 1407, 1400, 1407, MIA_CHECKED},
        {"auto-scroll on again", 1314, 1300, 1314, MIA_CHECKED},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.command != 0)
            WinSendMsg(client, WM_COMMAND, MPFROMSHORT(c.command),
                       MPFROM2SHORT(CMDSRC_MENU, FALSE));
        EXPECT_EQ(AttrAfterInit(c.submenu, c.id), c.attr);
    }
    EXPECT_TRUE(ListHas("List frozen."));
    EXPECT_TRUE(ListHas("List thawed."));
    // The real menu sends the same WM_INITMENU when it opens a submenu.
    WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(1102, TRUE), MPFROM2SHORT(MIA_DISABLED, 0));
    std::string err;
    ASSERT_EQ(au::ChooseMenuPath(frame, "Target", err), au::MenuPathResult::kOpened) << err;
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(1102, TRUE),
                                      MPFROMSHORT(MIA_DISABLED))),
              MIA_DISABLED);
    ASSERT_TRUE(au::InjectKey("esc", err)) << err;
    ASSERT_TRUE(au::InjectKey("esc", err)) << err;
    // An unknown command does nothing, and the program still answers.
    WinSendMsg(client, WM_COMMAND, MPFROMSHORT(4321), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    EXPECT_EQ(TravexDesktop::TextOf(frame), "TRAVEX - 1");
}

}  // namespace
