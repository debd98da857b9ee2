// Help and message boxes of the real program on headless desktops: F1 on a menu item, a
// box's Help button, the keys help, the commands 1330 and 1610 each showing their panel;
// box 85 at start-up with an empty title when there is no help file, and boxes without a
// Help button after it; and box 84 for a release of no block, with the counts.
#include <gtest/gtest.h>

#include <stdio.h>

#include <filesystem>
#include <thread>

#include "automation/automation.h"
#include "shell/memory.h"
#include "shell/shell.h"
#include "shell/strings.h"
#include "travex_testing.h"

namespace au = pm::automation;
namespace fs = std::filesystem;
using pm::testing::Desktop;
using travex_testing::TravexDesktop;

namespace {

// The help window's view, once it shows the panel titled `title`.
HWND WaitForPanel(const std::string &title, int timeoutMs = 5000)
{
    au::WindowQuery q;
    q.text = "^" + title + "$";
    q.hasText = true;
    HWND found = 0;
    Desktop::WaitUntil(
        [&] {
            std::vector<HWND> v;
            std::string err;
            au::FindWindows(q, v, err);
            for (HWND h : v)
                if (WinIsWindowVisible(h))
                    found = h;
            return found != 0;
        },
        timeoutMs);
    return found;
}

class TravexHelp : public ::testing::Test {
protected:
    void Start()
    {
        ASSERT_TRUE(td.ok()) << td.error();
        travex = td.StartTravex();
        frame = TravexDesktop::WaitForFrame("TRAVEX - 1");
        ASSERT_NE(frame, 0u);
        client = WinWindowFromID(frame, FID_CLIENT);
    }
    void TearDown() override
    {
        if (travex != 0)
            td.desk().Kill(travex, SIGTERM);
    }
    void Command(USHORT id)
    {
        WinPostMsg(client, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    }
    TravexDesktop td;
    pid_t travex = 0;
    HWND frame = 0, client = 0;
};

TEST_F(TravexHelp, F1OnAMenuItemShowsThePanelOfItsId)
{
    Start();
    std::string err;
    ASSERT_EQ(au::ChooseMenuPath(frame, "Target", err), au::MenuPathResult::kOpened) << err;
    // The pointer over the item selects it; F1 then asks for the item's help.
    HWND menu = WinWindowFromID(frame, FID_MENU);
    MENUITEM mi = {};
    ASSERT_TRUE(
        SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEM, MPFROM2SHORT(1100, FALSE), MPFROMP(&mi))));
    POINTL pt;
    ASSERT_TRUE(au::MenuItemPoint(mi.hwndSubMenu, 1101, pt));
    ASSERT_TRUE(au::InjectMove(pt.x, pt.y));
    ASSERT_TRUE(au::InjectKey("f1", err)) << err;
    HWND view = WaitForPanel("Panel 1101");
    ASSERT_NE(view, 0u);
    // The help window's title is string 1.
    HWND helpFrame = view;
    while (WinQueryWindow(helpFrame, QW_PARENT) != WinQueryDesktopWindow(0, 0) &&
           WinQueryWindow(helpFrame, QW_PARENT) != 0)
        helpFrame = WinQueryWindow(helpFrame, QW_PARENT);
    EXPECT_EQ(TravexDesktop::TextOf(helpFrame), "TRAVEX Help");
}

TEST_F(TravexHelp, HelpCommandsAndTheKeysHelpShowTheirPanels)
{
    Start();
    struct Case {
        const char *name;
        const char *menuPath;  // nullptr: the command is posted
        USHORT command;
        const char *panel;
    } cases[] = {
        {"product information, 1330", nullptr, 1330, "Panel 20204"},
        {"help for help, 1610", nullptr, 1610, "Panel 20102"},
        {"keys help through HM_QUERY_KEYS_HELP", "Help/Keys help", 0, "Panel 20101"},
        {"general help: the frame's extended help", "Help/General help", 0, "Panel 20100"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string err;
        if (c.menuPath != nullptr)
            ASSERT_EQ(au::ChooseMenuPath(frame, c.menuPath, err), au::MenuPathResult::kChosen)
                << err;
        else
            Command(c.command);
        HWND view = WaitForPanel(c.panel);
        EXPECT_NE(view, 0u);
        // The help window is put away again, so that it covers nothing of the next case.
        HWND helpFrame = view;
        while (view != 0 && WinQueryWindow(helpFrame, QW_PARENT) != WinQueryDesktopWindow(0, 0))
            helpFrame = WinQueryWindow(helpFrame, QW_PARENT);
        if (view != 0)
            WinSetWindowPos(helpFrame, 0, 0, 0, 0, 0, SWP_HIDE);
    }
}

TEST_F(TravexHelp, TheHelpButtonOfABoxShowsThePanelOfTheBoxId)
{
    Start();
    Command(1104);
    HWND box = TravexDesktop::WaitForBox(travex, "Monitor all queues\\?");
    ASSERT_NE(box, 0u);
    HWND help = TravexDesktop::BoxButton(box, "Help");
    ASSERT_NE(help, 0u);
    ASSERT_TRUE(TravexDesktop::Click(help));
    EXPECT_NE(WaitForPanel("Panel 88"), 0u);
    ASSERT_TRUE(TravexDesktop::Click(TravexDesktop::BoxButton(box, "No")));
    EXPECT_TRUE(Desktop::WaitUntil([&] { return !WinIsWindow(0, box); }));
    EXPECT_EQ(TravexDesktop::TextOf(frame), "TRAVEX - 1");
}

TEST_F(TravexHelp, WithoutTheHelpFileBox85ShowsWithAnEmptyTitleAndLaterBoxesHaveNoHelpButton)
{
    ASSERT_TRUE(td.ok()) << td.error();
    // A copy of the program in a directory without TRAVEX.HLP, and no help path.
    fs::path dir = fs::path(td.profileDir()) / "prog";
    fs::create_directories(dir);
    fs::copy_file(Desktop::BinPath("TRAVEX"), dir / "TRAVEX");
    td.UseHelp(false);
    // The copy finds the layer's library in the build's lib/.
    fs::path lib = fs::path(Desktop::BinPath("TRAVEX")).parent_path().parent_path() / "lib";
    setenv("LD_LIBRARY_PATH", lib.c_str(), 1);
    travex = td.desk().Start({(dir / "TRAVEX").string()});
    HWND box = TravexDesktop::WaitForBox(travex,
                                         "No help for window .*, table 1600, code [0-9]+, "
                                         "file TRAVEX.HLP\\.");
    ASSERT_NE(box, 0u);
    EXPECT_EQ(WinQueryWindowUShort(box, QWS_ID), 85);
    EXPECT_EQ(TravexDesktop::TextOf(box), "");
    EXPECT_EQ(TravexDesktop::BoxButton(box, "Help"), 0u);
    ASSERT_TRUE(TravexDesktop::Click(TravexDesktop::BoxButton(box, "Cancel")));
    frame = TravexDesktop::WaitForFrame("TRAVEX - 1");
    ASSERT_NE(frame, 0u);
    client = WinWindowFromID(frame, FID_CLIENT);
    Command(1104);
    box = TravexDesktop::WaitForBox(travex, "Monitor all queues\\?");
    ASSERT_NE(box, 0u);
    EXPECT_EQ(TravexDesktop::BoxButton(box, "Help"), 0u);
    EXPECT_NE(TravexDesktop::BoxButton(box, "Yes"), 0u);
    ASSERT_TRUE(TravexDesktop::Click(TravexDesktop::BoxButton(box, "No")));
    // 1330 without a help instance does nothing.
    Command(1330);
    EXPECT_EQ(WaitForPanel("Panel 20204", 500), 0u);
}

TEST(TravexMemory, ReleasingNoBlockShowsBox84WithTheCountsAndCountsNothing)
{
    TravexDesktop td;
    ASSERT_TRUE(td.ok()) << td.error();
    td.UseModules({"full"}, false);
    HMODULE hmod = 0;
    ASSERT_EQ(DosLoadModule(NULL, 0, "TRAVEX", &hmod), (APIRET)NO_ERROR);
    ASSERT_TRUE(LoadStringTable(hmod, STRING_COUNT, shellState.apszString));
    PVOID pv = CheckedAlloc(24);
    ASSERT_NE(pv, nullptr);
    MemoryCounters before = memoryCounters;
    // The box is modal for the thread that asks for it: a thread of its own with a queue.
    std::thread asker([] {
        HAB hab = WinInitialize(0);
        HMQ hmq = WinCreateMsgQueue(hab, 0);
        CheckedFree(NULL);
        WinDestroyMsgQueue(hmq);
        WinTerminate(hab);
    });
    char szText[200];
    snprintf(szText, sizeof(szText),
             "^Release of block 0 asked \\(%lu allocations, %lu bytes, %lu frees\\)\\.$",
             (unsigned long)before.ulAllocations, (unsigned long)before.ulBytes,
             (unsigned long)before.ulFrees);
    HWND box = TravexDesktop::WaitForBox(getpid(), szText);
    EXPECT_NE(box, 0u);
    if (box != 0) {
        EXPECT_EQ(TravexDesktop::TextOf(box), "TRAVEX");
        EXPECT_EQ(WinQueryWindowUShort(box, QWS_ID), 0);
        EXPECT_TRUE(TravexDesktop::Click(TravexDesktop::BoxButton(box, "Cancel")));
    }
    asker.join();
    EXPECT_EQ(memoryCounters.ulFrees, before.ulFrees);
    EXPECT_EQ(memoryCounters.ulAllocations, before.ulAllocations);
    CheckedFree(pv);
    EXPECT_EQ(memoryCounters.ulFrees, before.ulFrees + 1);
    FreeStringTable(STRING_COUNT, shellState.apszString);
    DosFreeModule(hmod);
}

}  // namespace
