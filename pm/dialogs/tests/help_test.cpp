// The help manager on headless desktops, with pm_help_helper as the application: F1 on a
// menu item and on a control shows the panel of the help table, the help window follows
// links and goes back, the requests and the faults the application hears of (HM_ERROR for a
// missing panel, HM_HELPSUBITEM_NOT_FOUND, HM_QUERY_KEYS_HELP), a window owned by the
// associated frame found by its id, the window answering while the application is busy, and
// instance creation failing cleanly for a missing or damaged help file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "automation/automation.h"
#include "pm/testing/desktop.h"

#define INCL_WIN
#include <os2.h>

namespace {

using pm::testing::Desktop;
namespace au = pm::automation;

constexpr ULONG kBusy = WM_USER + 10, kRequest = WM_USER + 11, kFocus = WM_USER + 12,
                kOwned = WM_USER + 13, kOwnedPlain = WM_USER + 14, kDestroy = WM_USER + 15,
                kMessageBox = WM_USER + 16;

std::string ReadFile(const std::string &path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

size_t Count(const std::string &s, const std::string &what) {
    size_t n = 0;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
    return n;
}

std::string TextOf(HWND hwnd) {
    char buf[256] = "";
    WinQueryWindowText(hwnd, sizeof buf, buf);
    return buf;
}

class HelpTest : public ::testing::Test {
  protected:
    // Starts the helper on `helpFile` and waits for its frame.
    void Start(const std::string &helpFile, const std::string &option = "") {
        ASSERT_TRUE(desk.ok()) << desk.error();
        hab = desk.Join();
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char &c : name)
            if (c == '/') c = '_';
        log = ::testing::TempDir() + "help_" + std::to_string(getpid()) + "_" + name + ".log";
        std::vector<std::string> argv{"pm_help_helper", log, helpFile};
        if (!option.empty()) argv.push_back(option);
        pid = desk.Start(argv);
        client = desk.WaitForWindowOfClass("HelpApp");
        ASSERT_NE(client, 0u);
        frame = WinQueryWindow(client, QW_PARENT);
        ASSERT_EQ(TextOf(frame), "Help App");
    }
    void StartWithHelp(const std::string &option = "") {
        Start("help_helper.hlp", option);
        ASSERT_TRUE(WaitLog("create 0"));
        helpFrame = desk.WaitForWindow("Help App Help");
        ASSERT_NE(helpFrame, 0u);
        view = WinWindowFromID(helpFrame, FID_CLIENT);
        ASSERT_NE(view, 0u);
    }
    bool WaitLog(const std::string &line) {
        return Desktop::WaitUntil(
            [&] { return ReadFile(log).find(line + "\n") != std::string::npos; }, 5000);
    }
    // Waits for the help window to show the page titled `title`, visible, with the focus.
    bool Showing(const std::string &title) {
        return Desktop::WaitUntil(
            [&] {
                return WinIsWindowVisible(helpFrame) && TextOf(view) == title &&
                       WinQueryFocus(HWND_DESKTOP) == view;
            },
            5000);
    }
    bool Key(const std::string &name) {
        std::string error;
        return au::InjectKey(name, error);
    }
    // Alt+F, and a wait until the menu has the focus, so that the keys after it go to it.
    bool OpenFileMenu() {
        if (!Key("alt+f")) return false;
        return Desktop::WaitUntil(
            [] {
                char cls[8] = "";
                HWND f = WinQueryFocus(HWND_DESKTOP);
                return f && WinQueryClassName(f, sizeof cls, cls) && std::string(cls) == "#4";
            },
            5000);
    }
    bool FocusOn(ULONG id) {
        if (!LONGFROMMR(WinSendMsg(client, kFocus, MPFROMLONG(id), 0))) return false;
        return Desktop::WaitUntil([&] { return WinQueryActiveWindow(HWND_DESKTOP) == frame; },
                                  5000);
    }
    ULONG Request(ULONG msg, ULONG arg = 0) {
        return LONGFROMMR(WinSendMsg(client, kRequest, MPFROMLONG(msg), MPFROMLONG(arg)));
    }

    Desktop desk{{"--size", "800x600"}};
    HAB hab = 0;
    pid_t pid = 0;
    std::string log;
    HWND frame = 0, client = 0, helpFrame = 0, view = 0;
};

TEST_F(HelpTest, F1OnAControlShowsItsPanelAndOnTheClientTheExtendedHelp) {
    StartWithHelp();
    EXPECT_FALSE(WinIsWindowVisible(helpFrame));
    EXPECT_EQ(TextOf(helpFrame), "Help App Help");
    ASSERT_TRUE(FocusOn(1101));
    ASSERT_TRUE(Key("f1"));
    EXPECT_TRUE(Showing("The name field"));
    ASSERT_TRUE(FocusOn(0));
    ASSERT_TRUE(Key("f1"));
    EXPECT_TRUE(Showing("Help App"));
}

TEST_F(HelpTest, F1OnAMenuItemShowsTheItemsPanel) {
    StartWithHelp();
    ASSERT_TRUE(FocusOn(1101));
    ASSERT_TRUE(OpenFileMenu());
    ASSERT_TRUE(Key("f1"));
    EXPECT_TRUE(Showing("Opening files"));
    ASSERT_TRUE(FocusOn(1101));
    ASSERT_TRUE(OpenFileMenu());
    ASSERT_TRUE(Key("down"));
    ASSERT_TRUE(Key("f1"));
    EXPECT_TRUE(Showing("Saving files"));
    // An item without a subtable entry: the application hears of it, then the extended help.
    ASSERT_TRUE(FocusOn(1101));
    ASSERT_TRUE(OpenFileMenu());
    ASSERT_TRUE(Key("down"));
    ASSERT_TRUE(Key("down"));
    ASSERT_TRUE(Key("f1"));
    EXPECT_TRUE(WaitLog("subitem fffd 3e8 67"));
    EXPECT_TRUE(Showing("Help App"));
}

TEST_F(HelpTest, MissingPanelSendsHmErrorAndShowsNothing) {
    StartWithHelp();
    EXPECT_EQ(Request(HM_DISPLAY_HELP, 999), HMERR_PANEL_NOT_FOUND);
    EXPECT_TRUE(WaitLog("error 2010"));
    EXPECT_EQ(Request(HM_DISPLAY_HELP, 0x10001), HMERR_PANEL_NOT_FOUND);
    // A subtable entry naming a panel the file lacks.
    ASSERT_TRUE(FocusOn(1102));
    ASSERT_TRUE(Key("f1"));
    EXPECT_TRUE(
        Desktop::WaitUntil([&] { return Count(ReadFile(log), "error 2010\n") == 3; }, 5000));
    EXPECT_FALSE(WinIsWindowVisible(helpFrame));
}

TEST_F(HelpTest, RequestsShowPanelsByNumberNameKeysIndexAndContents) {
    StartWithHelp("showids");
    EXPECT_EQ(Request(HM_DISPLAY_HELP, 130), 0u);
    EXPECT_TRUE(Showing("[130] Saving files"));
    EXPECT_EQ(Request(HM_DISPLAY_HELP, 0x10000), 0u);
    EXPECT_TRUE(Showing("[300] Keys help"));
    EXPECT_EQ(Request(HM_HELP_INDEX), 0u);
    EXPECT_TRUE(Showing("Index"));
    EXPECT_EQ(Request(HM_HELP_CONTENTS), 0u);
    EXPECT_TRUE(Showing("Contents"));
    EXPECT_EQ(Request(HM_EXT_HELP), 0u);
    EXPECT_TRUE(Showing("[100] Help App"));
    EXPECT_EQ(Request(HM_KEYS_HELP), 0u);
    EXPECT_TRUE(WaitLog("keys"));
    EXPECT_TRUE(Showing("[300] Keys help"));
    // The frame's help commands.
    WinPostMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(SC_HELPINDEX), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    EXPECT_TRUE(Showing("Index"));
    WinPostMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(SC_HELPEXTENDED),
               MPFROM2SHORT(CMDSRC_MENU, FALSE));
    EXPECT_TRUE(Showing("[100] Help App"));
    WinPostMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(SC_HELPKEYS), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    EXPECT_TRUE(Showing("[300] Keys help"));
    EXPECT_EQ(Count(ReadFile(log), "keys\n"), 2u);
    // Esc hides the window.
    ASSERT_TRUE(Key("esc"));
    EXPECT_TRUE(Desktop::WaitUntil([&] { return !WinIsWindowVisible(helpFrame); }, 5000));
}

TEST_F(HelpTest, LinksAreFollowedByTabAndEnterAndByClicksAndBackReturns) {
    StartWithHelp();
    EXPECT_EQ(Request(HM_DISPLAY_HELP, 100), 0u);
    ASSERT_TRUE(Showing("Help App"));
    // The second link of the main panel leads to the name field.
    ASSERT_TRUE(Key("tab"));
    ASSERT_TRUE(Key("tab"));
    ASSERT_TRUE(Key("enter"));
    EXPECT_TRUE(Showing("The name field"));
    ASSERT_TRUE(Key("backtab"));
    ASSERT_TRUE(Key("enter"));
    EXPECT_TRUE(Showing("Help App"));
    ASSERT_TRUE(Key("backspace"));
    EXPECT_TRUE(Showing("The name field"));
    ASSERT_TRUE(Key("backspace"));
    EXPECT_TRUE(Showing("Help App"));
    // The main panel is taller than the window: Page Down and End scroll it, Home back.
    HWND sb = WinWindowFromID(helpFrame, FID_VERTSCROLL);
    auto pos = [&] { return SHORT1FROMMR(WinSendMsg(sb, SBM_QUERYPOS, 0, 0)); };
    EXPECT_EQ(pos(), 0);
    ASSERT_TRUE(Key("pagedown"));
    EXPECT_TRUE(Desktop::WaitUntil([&] { return pos() > 0; }, 5000));
    ASSERT_TRUE(Key("home"));
    EXPECT_TRUE(Desktop::WaitUntil([&] { return pos() == 0; }, 5000));
    // The contents list every panel as a link: a click on the first item's text follows it.
    EXPECT_EQ(Request(HM_HELP_CONTENTS), 0u);
    ASSERT_TRUE(Showing("Contents"));
    SWP swp;
    ASSERT_TRUE(WinQueryWindowPos(view, &swp));
    POINTL pt{30, swp.cy - 8 - 16 * 2 - 8};  // the first list line, below the title
    WinMapWindowPoints(view, HWND_DESKTOP, &pt, 1);
    ASSERT_TRUE(au::InjectClick(pt.x, pt.y));
    EXPECT_TRUE(Showing("Help App"));
}

TEST_F(HelpTest, HelpWindowAnswersWhileTheApplicationIsBusy) {
    StartWithHelp();
    EXPECT_EQ(Request(HM_DISPLAY_HELP, 120), 0u);
    ASSERT_TRUE(Showing("Opening files"));
    // The application's thread sleeps inside a send for three seconds.
    std::thread busy([&] {
        HAB h = WinInitialize(0);
        HMQ q = WinCreateMsgQueue(h, 0);
        WinSendMsg(client, kBusy, MPFROMLONG(3000), 0);
        WinDestroyMsgQueue(q);
        WinTerminate(h);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(Key("tab"));
    ASSERT_TRUE(Key("enter"));
    EXPECT_TRUE(Showing("Saving files"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
    busy.join();
}

TEST_F(HelpTest, AWindowOwnedByTheFrameFindsItsEntryByItsId) {
    StartWithHelp();
    HWND owned = LONGFROMMR(WinSendMsg(client, kOwned, MPFROMLONG(2000), 0));
    ASSERT_NE(owned, 0u);
    EXPECT_TRUE(Showing("About the message box"));
    // An entry without extended help.
    WinSendMsg(client, kOwned, MPFROMLONG(3000), 0);
    EXPECT_TRUE(WaitLog("extundefined"));
    // An id without an entry.
    WinSendMsg(client, kOwned, MPFROMLONG(3500), 0);
    EXPECT_TRUE(WaitLog("error 100b"));
    // A top-level window that is no frame, its WM_HELP left to the default processing.
    ASSERT_TRUE(FocusOn(0));
    ASSERT_TRUE(Key("f1"));
    ASSERT_TRUE(Showing("Help App"));
    ASSERT_NE(LONGFROMMR(WinSendMsg(client, kOwnedPlain, MPFROMLONG(2000), 0)), 0u);
    EXPECT_TRUE(Showing("About the message box"));
}

struct BadFile {
    const char *name;
    const char *text;  // null: the file does not exist
    const char *rc;
};

class HelpInstanceFailure : public HelpTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(HelpInstanceFailure, CreationFailsWithAReturnCodeAndTheProgramRuns) {
    const BadFile &b = GetParam();
    std::string path = ::testing::TempDir() + "help_bad_" + b.name + ".hlp";
    std::remove(path.c_str());
    if (b.text) std::ofstream(path) << b.text;
    Start(path);
    EXPECT_TRUE(WaitLog(std::string("create ") + b.rc));
    EXPECT_EQ(ReadFile(log).find("inconsistent"), std::string::npos);
    // The program goes on without help: F1 does nothing, the program still answers.
    ASSERT_TRUE(FocusOn(1101));
    ASSERT_TRUE(Key("f1"));
    EXPECT_EQ(LONGFROMMR(WinSendMsg(client, kBusy, MPFROMLONG(1), 0)), 1);
    EXPECT_EQ(desk.WaitExit(pid, 100), INT_MIN);
}

const BadFile kBadFiles[] = {
    {"Missing", nullptr, "2003"},
    {"UnknownLink", ".panel 1 a A\n[x](nowhere)\n", "2006"},
    {"Unterminated", ".panel 1 a A\n[x(a)\n", "2006"},
    {"Binary",
     "\x7f"
     "ELF\x01\x02\x00\x00garbage",
     "2006"},
    {"Empty", "", "2006"},
};

INSTANTIATE_TEST_SUITE_P(Files, HelpInstanceFailure, ::testing::ValuesIn(kBadFiles),
                         [](const auto &param) { return std::string(param.param.name); });

TEST_F(HelpTest, TitleAndPanelIdsChangeAndDestroyEndsTheHelpWindow) {
    StartWithHelp();
    EXPECT_EQ(Request(HM_DISPLAY_HELP, 110), 0u);
    ASSERT_TRUE(Showing("The name field"));
    EXPECT_EQ(Request(HM_SET_SHOW_PANEL_ID, CMIC_TOGGLE_PANEL_ID), 1u);
    EXPECT_TRUE(Showing("[110] The name field"));
    EXPECT_EQ(Request(HM_SET_SHOW_PANEL_ID, CMIC_HIDE_PANEL_ID), 1u);
    EXPECT_TRUE(Showing("The name field"));
    EXPECT_EQ(Request(HM_SET_HELP_WINDOW_TITLE), 1u);
    EXPECT_EQ(TextOf(helpFrame), "Renamed Help");
    EXPECT_EQ(LONGFROMMR(WinSendMsg(client, kDestroy, 0, 0)), 1);
    EXPECT_FALSE(WinIsWindow(hab, helpFrame));
    EXPECT_EQ(LONGFROMMR(WinSendMsg(client, kDestroy, 0, 0)), 0);
    // Without its instance the program goes on: F1 does nothing.
    ASSERT_TRUE(FocusOn(1101));
    ASSERT_TRUE(Key("f1"));
    EXPECT_EQ(LONGFROMMR(WinSendMsg(client, kBusy, MPFROMLONG(1), 0)), 1);
    EXPECT_EQ(desk.WaitExit(pid, 100), INT_MIN);
}

TEST_F(HelpTest, F1InAMessageBoxShowsTheBoxsPanel) {
    StartWithHelp();
    ASSERT_TRUE(WinPostMsg(client, kMessageBox, 0, 0));
    HWND box = desk.WaitForWindow("Question");
    ASSERT_NE(box, 0u);
    ASSERT_TRUE(Desktop::WaitUntil(
        [&] {
            HWND f = WinQueryFocus(HWND_DESKTOP);
            return f && (f == box || WinIsChild(f, box));
        },
        5000));
    ASSERT_TRUE(Key("f1"));
    EXPECT_TRUE(Showing("About the message box"));
    // The box is still open and answers; its Help button asks for the same panel.
    EXPECT_TRUE(WinIsWindow(hab, box));
    ASSERT_TRUE(Key("esc"));
    ASSERT_TRUE(Desktop::WaitUntil([&] { return !WinIsWindowVisible(helpFrame); }, 5000));
    POINTL pt;
    ASSERT_TRUE(au::WindowClickPoint(WinWindowFromID(box, MBID_HELP), pt));
    ASSERT_TRUE(au::InjectClick(pt.x, pt.y));
    EXPECT_TRUE(Showing("About the message box"));
    EXPECT_TRUE(WinIsWindow(hab, box));
}

TEST_F(HelpTest, HelpTableInMemoryServesF1) {
    StartWithHelp("memtable");
    ASSERT_TRUE(FocusOn(1101));
    ASSERT_TRUE(Key("f1"));
    EXPECT_TRUE(Showing("Keys help"));
    ASSERT_TRUE(FocusOn(0));
    ASSERT_TRUE(Key("f1"));
    EXPECT_TRUE(Showing("The name field"));
}

TEST_F(HelpTest, MissingHelpTableResourceFailsTheCreation) {
    Start("help_helper.hlp", "notable");
    EXPECT_TRUE(WaitLog("create 1009"));
    EXPECT_EQ(ReadFile(log).find("inconsistent"), std::string::npos);
}

TEST_F(HelpTest, HelpFileIsFoundOnTheHelpPath) {
    std::string dir = ::testing::TempDir() + "helppath_" + std::to_string(getpid());
    ::mkdir(dir.c_str(), 0700);
    std::ofstream(dir + "/onpath.hlp") << ".panel 100 main On the path\nFound.\n";
    ::setenv("HELP", ("/nonexistent;" + dir).c_str(), 1);
    Start("onpath.hlp");
    ::unsetenv("HELP");
    EXPECT_TRUE(WaitLog("create 0"));
    helpFrame = desk.WaitForWindow("Help App Help");
    ASSERT_NE(helpFrame, 0u);
    view = WinWindowFromID(helpFrame, FID_CLIENT);
    ASSERT_TRUE(FocusOn(0));
    ASSERT_TRUE(Key("f1"));
    EXPECT_TRUE(Showing("On the path"));
}

}  // namespace
