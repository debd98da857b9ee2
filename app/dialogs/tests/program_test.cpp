// The dialogs opened by the program TRAVEX itself, with its resource module and built-in
// profile, on a headless desktop: the filter dialogs over the whole built-in profile, the
// note that reaches the message list, the window list that gives the monitor its target,
// and the About dialog.
#include "dialog_ids.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "automation/automation.h"
#include "shell/strings.h"
#include "travex_testing.h"

namespace au = pm::automation;
using pm::testing::Desktop;
using travex_testing::Hex;
using travex_testing::TravexDesktop;

namespace {

// A string of the module TRAVEX formatted with its arguments, as the program shows it.
template <typename... Args>
std::string ModuleText(HMODULE hmod, ULONG id, Args... args)
{
    static PSZ table[100];
    if (table[0] == NULL)
        LoadStringTable(hmod, 100, table);
    char buf[256] = "";
    if (table[id] != NULL)
        snprintf(buf, sizeof buf, table[id], args...);
    return buf;
}

class TravexDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(td.ok()) << td.error();
        td.UseModules({});  // the module TRAVEX of the build, with its dialog templates
        ASSERT_EQ(DosLoadModule(NULL, 0, "TRAVEX", &hmod), 0u);
        travex = td.StartTravex();
        frame = TravexDesktop::WaitForFrame(
            ModuleText(hmod, IDS_BASETITLE, ModuleText(hmod, IDS_TITLE).c_str(), 1));
        ASSERT_NE(frame, 0u);
        client = WinWindowFromID(frame, FID_CLIENT);
        list = WinWindowFromID(client, 1001);
    }
    void TearDown() override { td.desk().Kill(travex, SIGTERM); }

    void Command(USHORT id)
    {
        WinPostMsg(client, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    }
    // The dialog titled `title` once it is shown with the focus in it: keys typed then reach it.
    HWND Dialog(const std::string &title) { return td.desk().WaitForFocusedWindow(title); }
    static std::vector<au::ListBoxItem> Items(HWND hwnd)
    {
        std::vector<au::ListBoxItem> items;
        std::string error;
        EXPECT_TRUE(au::QueryListBox(hwnd, items, error)) << error;
        return items;
    }
    static void Press(HWND dlg, USHORT id)
    {
        POINTL pt;
        ASSERT_TRUE(au::WindowClickPoint(WinWindowFromID(dlg, id), pt)) << id;
        ASSERT_TRUE(au::InjectClick(pt.x, pt.y));
        // The button posts WM_COMMAND as it goes up; input is routed to a thread only once
        // it asks for a message again, so when this move has been taken the command has been
        // handled. (When the command ended the dialog, the move may find no taker.)
        au::InjectMove(pt.x + 1, pt.y);
    }
    static void ExpectCentred(HWND dlg)
    {
        SWP swp;
        ASSERT_TRUE(WinQueryWindowPos(dlg, &swp));
        EXPECT_EQ(swp.x, (WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN) - swp.cx) / 2);
        EXPECT_EQ(swp.y, (WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN) - swp.cy) / 2);
    }
    static bool Gone(HWND dlg)
    {
        return Desktop::WaitUntil([&] { return !WinIsWindow(0, dlg); }, 10000);
    }

    TravexDesktop td;
    HMODULE hmod = 0;
    pid_t travex = 0;
    HWND frame = 0, client = 0, list = 0;
};

TEST_F(TravexDialogs, FilterDialogsListTheWholeBuiltInProfile)
{
    Command(1403);
    HWND dlg = Dialog("Message Filter");
    ASSERT_NE(dlg, 0u);
    ExpectCentred(dlg);
    std::vector<au::ListBoxItem> lines = Items(WinWindowFromID(dlg, IDL_MESSAGES));
    EXPECT_EQ(lines.size(), 403u);
    bool create = false;
    for (const au::ListBoxItem &l : lines) {
        EXPECT_NE(l.handle, 0u) << l.text;
        if (l.text.rfind("WM_CREATE ", 0) == 0)
            create = l.text.find("0x0001") != std::string::npos;
    }
    EXPECT_TRUE(create) << "WM_CREATE's line shows its number";
    EXPECT_EQ(Items(WinWindowFromID(dlg, IDL_COLORS)).size(), 9u);
    Press(dlg, DID_CANCEL);
    ASSERT_TRUE(Gone(dlg));

    Command(1404);
    dlg = Dialog("Group Filter");
    ASSERT_NE(dlg, 0u);
    ExpectCentred(dlg);
    EXPECT_EQ(Items(WinWindowFromID(dlg, IDL_GROUPS)).size(), 32u);
    Press(dlg, DID_CANCEL);
    ASSERT_TRUE(Gone(dlg));
}

TEST_F(TravexDialogs, AnAcceptedNoteIsAddedToTheMessageList)
{
    const size_t before = Items(list).size();
    Command(1340);
    HWND dlg = Dialog("Note");
    ASSERT_NE(dlg, 0u);
    ExpectCentred(dlg);
    ASSERT_TRUE(au::InjectText("a note of mine"));
    std::string error;
    ASSERT_TRUE(au::InjectKey("enter", error)) << error;
    ASSERT_TRUE(Gone(dlg));
    EXPECT_TRUE(Desktop::WaitUntil(
        [&] {
            std::vector<au::ListBoxItem> items = Items(list);
            return items.size() == before + 1 &&
                   items.back().text.find("a note of mine") != std::string::npos;
        },
        5000));
}

TEST_F(TravexDialogs, TheWindowListGivesTheMonitorItsTargetWindow)
{
    pid_t demo = td.desk().Start({"pmdemo"});
    HWND demoFrame = TravexDesktop::WaitForFrame("pmdemo");
    ASSERT_NE(demoFrame, 0u);
    HWND demoClient = WinWindowFromID(demoFrame, FID_CLIENT);
    const std::string demoQueue = Hex(WinQueryWindowULong(demoClient, QWL_HMQ));
    const std::string ownQueue = Hex(WinQueryWindowULong(client, QWL_HMQ));

    Command(1103);
    HWND dlg = Dialog("Window List");
    ASSERT_NE(dlg, 0u);
    ExpectCentred(dlg);
    HWND windows = WinWindowFromID(dlg, IDL_WINDOWS);
    int line = -1;
    for (const au::ListBoxItem &i : Items(windows)) {
        EXPECT_EQ(i.text.find("Hmq: " + ownQueue), std::string::npos)
            << "the monitor's own window is listed: " << i.text;
        if (i.text.rfind("Hmq: " + demoQueue + " Hwnd: " + Hex(demoClient), 0) == 0)
            line = i.index;
    }
    ASSERT_GE(line, 0) << "pmdemo's client is listed";
    WinSendMsg(windows, LM_SELECTITEM, MPFROMSHORT(line), MPFROMSHORT(TRUE));
    Press(dlg, IDB_TRACEWINDOW);
    ASSERT_TRUE(Gone(dlg));
    EXPECT_TRUE(Desktop::WaitUntil(
        [&] {
            return TravexDesktop::TextOf(frame) ==
                   ModuleText(hmod, IDS_WINDOW, (unsigned long)demoClient);
        },
        5000))
        << TravexDesktop::TextOf(frame);
    td.desk().Kill(demo, SIGTERM);
}

// F1 in a dialog shows the extended help panel of its template id (help table 1600); the
// dialogs leave it to the help manager through their default handling.
TEST_F(TravexDialogs, FOneInADialogShowsThePanelOfItsTemplate)
{
    struct Case {
        USHORT command;
        const char *title;
        const char *panel;
    };
    const Case cases[] = {{1403, "Message Filter", "Panel 2000"},
                          {1404, "Group Filter", "Panel 3000"},
                          {1103, "Window List", "Panel 6000"},
                          {1340, "Note", "Panel 7000"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title);
        Command(c.command);
        HWND dlg = Dialog(c.title);
        ASSERT_NE(dlg, 0u);
        std::string error;
        ASSERT_TRUE(au::InjectKey("f1", error)) << error;
        au::WindowQuery q;
        q.text = std::string("^") + c.panel + "$";
        q.hasText = true;
        EXPECT_TRUE(Desktop::WaitUntil(
            [&] {
                std::vector<HWND> found;
                au::FindWindows(q, found, error);
                for (HWND h : found)
                    if (WinIsWindowVisible(h))
                        return true;
                return false;
            },
            5000));
        WinPostMsg(dlg, WM_CLOSE, 0, 0);
        ASSERT_TRUE(Gone(dlg));
    }
}

TEST_F(TravexDialogs, AboutShowsTheModulesIcon)
{
    Command(1615);
    HWND dlg = Dialog("About TRAVEX");
    ASSERT_NE(dlg, 0u);
    ExpectCentred(dlg);
    HWND icon = WinWindowFromID(dlg, IDT_ABOUTICON);
    EXPECT_EQ(WinQueryWindowULong(icon, QWL_STYLE) & 0x000F, SS_ICON);
    EXPECT_NE(LONGFROMMR(WinSendMsg(icon, SM_QUERYHANDLE, 0, 0)), 0u);
    Press(dlg, DID_OK);
    EXPECT_TRUE(Gone(dlg));
}

}  // namespace
