// pmdemo on a headless desktop: its four windows in their threads and trees, what its menu
// choices, keys, clicks, mouse moves and timer do to the state its client shows, and its
// end by WM_QUIT, by its own Exit and by the end of the session (after saving its settings).
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#define INCL_WIN
#include <os2.h>

#include "automation/automation.h"
#include "pm/testing/desktop.h"
#include "pmdemo_ids.h"
#include "tools/pmctl/tests/pmctl_runner.h"

namespace {

using pm::testing::Desktop;
namespace automation = pm::automation;

std::string TextOf(HWND hwnd)
{
    char buf[512] = {};
    WinQueryWindowText(hwnd, sizeof buf, buf);
    return buf;
}

std::string ClassOf(HWND hwnd)
{
    char buf[64] = {};
    WinQueryClassName(hwnd, sizeof buf, buf);
    return buf;
}

// The fields of a status text "name=value name=value ...".
std::map<std::string, std::string> Fields(const std::string &text)
{
    std::map<std::string, std::string> f;
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        auto eq = word.find('=');
        if (eq != std::string::npos)
            f[word.substr(0, eq)] = word.substr(eq + 1);
    }
    return f;
}

// A private profile folder for the settings pmdemo saves.
class ProfileDir {
  public:
    ProfileDir()
    {
        char tmpl[] = "/tmp/pmdemo_test_XXXXXX";
        path_ = mkdtemp(tmpl) ? tmpl : "";
        setenv("PM_PROFILE_DIR", path_.c_str(), 1);
    }
    ~ProfileDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string &path() const { return path_; }

  private:
    std::string path_;
};

class PmdemoTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(desk.ok()) << desk.error();
        hab = desk.Join();
        ASSERT_NE(hab, 0u);
        pid = desk.Start({"pmdemo"});
        // The title bars hold the titles too: the clients are found by class.
        client = desk.WaitForWindowOfClass("PmDemoClient");
        ASSERT_NE(client, 0u);
        frame = WinQueryWindow(client, QW_PARENT);
        worker = desk.WaitForWindowOfClass("PmDemoWorker");
        ASSERT_NE(worker, 0u);
        workerFrame = WinQueryWindow(worker, QW_PARENT);
        object = desk.WaitForWindow("pmdemo object");
        ASSERT_NE(object, 0u);
        // The client has taken the keyboard once the frame is active.
        ASSERT_TRUE(Desktop::WaitUntil([&] { return WinQueryFocus(HWND_DESKTOP) == client; }));
    }

    std::map<std::string, std::string> Status() { return Fields(TextOf(client)); }
    std::string Field(const std::string &name) { return Status()[name]; }
    long Number(const std::string &name) { return std::atol(Field(name).c_str()); }
    bool WaitField(const std::string &name, const std::string &value)
    {
        return Desktop::WaitUntil([&] { return Field(name) == value; }, 5000);
    }
    bool Checked(USHORT id)
    {
        std::vector<automation::MenuEntry> items;
        std::string error;
        if (!automation::ReadMenu(automation::MenuOfWindow(frame), items, error))
            return false;
        for (const auto &e : items)
            if (e.id == id)
                return (e.attr & MIA_CHECKED) != 0;
        return false;
    }
    void Key(const std::string &name)
    {
        std::string error;
        ASSERT_TRUE(automation::InjectKey(name, error)) << name << ": " << error;
    }
    // A dialog or message box of pmdemo by its window id, once it shows and has the focus:
    // keys go to the focus window of the moment they are pressed.
    HWND WaitForDialog(USHORT id)
    {
        HWND found = 0;
        Desktop::WaitUntil([&] {
            found = pm::testing::FindWindow([&](HWND h) {
                return h != frame && ClassOf(h) == "#1" && WinQueryWindowUShort(h, QWS_ID) == id &&
                       WinIsWindowVisible(h);
            });
            HWND focus = WinQueryFocus(HWND_DESKTOP);
            return found != 0 && (focus == found || WinIsChild(focus, found));
        });
        return found;
    }
    bool WaitForFocus(HWND hwnd)
    {
        return Desktop::WaitUntil([&] { return WinQueryFocus(HWND_DESKTOP) == hwnd; });
    }
    POINTL ClientToScreen(LONG x, LONG y)
    {
        POINTL pt{x, y};
        WinMapWindowPoints(client, HWND_DESKTOP, &pt, 1);
        return pt;
    }

    ProfileDir profile;
    Desktop desk;
    HAB hab = 0;
    pid_t pid = -1;
    HWND frame = 0, client = 0, workerFrame = 0, worker = 0, object = 0;
};

TEST_F(PmdemoTest, ItsWindowsAreInTheirThreadsAndTrees)
{
    EXPECT_EQ(ClassOf(frame), "#1");
    EXPECT_EQ(TextOf(frame), "pmdemo");
    EXPECT_EQ(TextOf(workerFrame), "pmdemo worker");
    EXPECT_EQ(WinWindowFromID(frame, FID_CLIENT), client);
    EXPECT_EQ(ClassOf(client), "PmDemoClient");
    EXPECT_EQ(ClassOf(WinWindowFromID(frame, FID_MENU)), "#4");
    EXPECT_NE(WinWindowFromID(frame, FID_TITLEBAR), 0u);
    EXPECT_NE(WinWindowFromID(frame, FID_SYSMENU), 0u);
    EXPECT_NE(WinWindowFromID(frame, FID_MINMAX), 0u);
    EXPECT_NE(WinSendMsg(frame, WM_QUERYICON, 0, 0), nullptr);
    EXPECT_EQ(ClassOf(worker), "PmDemoWorker");
    EXPECT_EQ(ClassOf(object), "PmDemoObject");
    EXPECT_EQ(WinQueryWindow(object, QW_PARENT), WinQueryObjectWindow(HWND_DESKTOP));
    EXPECT_EQ(WinQueryWindow(frame, QW_PARENT), WinQueryDesktopWindow(hab, 0));

    PID pidFrame = 0, pidWorker = 0, pidObject = 0;
    TID tidFrame = 0, tidWorker = 0, tidObject = 0;
    ASSERT_TRUE(WinQueryWindowProcess(client, &pidFrame, &tidFrame));
    ASSERT_TRUE(WinQueryWindowProcess(worker, &pidWorker, &tidWorker));
    ASSERT_TRUE(WinQueryWindowProcess(object, &pidObject, &tidObject));
    EXPECT_EQ(pidFrame, static_cast<PID>(pid));
    EXPECT_EQ(pidWorker, pidFrame);
    EXPECT_EQ(pidObject, pidFrame);
    // The worker's window is of another thread, with a queue of its own.
    EXPECT_NE(tidWorker, tidFrame);
    EXPECT_EQ(tidObject, tidFrame);
    EXPECT_NE(WinQueryWindowULong(worker, QWL_HMQ), WinQueryWindowULong(client, QWL_HMQ));
    EXPECT_EQ(WinQueryWindowULong(object, QWL_HMQ), WinQueryWindowULong(client, QWL_HMQ));
    EXPECT_TRUE(WinIsWindowVisible(frame));
    EXPECT_TRUE(WinIsWindowVisible(workerFrame));
    // It starts as its resources say.
    EXPECT_EQ(Field("shape"), "box");
    EXPECT_EQ(Field("color"), "red");
    EXPECT_TRUE(Checked(IDM_BOX));
    EXPECT_TRUE(Checked(IDM_RED));
}

TEST_F(PmdemoTest, MenuChoicesChangeWhatTheClientShows)
{
    struct Case {
        const char *path;
        const char *field, *value;
        USHORT checked;  // an item checked afterwards, or 0
    };
    const Case cases[] = {
        {"Shape/Rounded box", "shape", "roundbox", IDM_ROUNDBOX},
        {"Shape/Star", "shape", "star", IDM_STAR},
        {"Shape/Next shape", "shape", "box", IDM_BOX},
        {"Shape/Colour/Green", "color", "green", IDM_GREEN},
        {"Shape/Colour/Blue", "color", "blue", IDM_BLUE},
        {"Shape/Colour/Next colour", "color", "red", IDM_RED},
        {"File/Pause timer", "paused", "yes", IDM_PAUSE},
        {"File/Pause timer", "paused", "no", 0},
        {"Windows/Ping the worker", "pings", "1", 0},
        {"Windows/Ping the worker", "pings", "2", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        ASSERT_EQ(automation::ChooseMenuPath(frame, c.path, error),
                  automation::MenuPathResult::kChosen)
            << error;
        EXPECT_TRUE(WaitField(c.field, c.value)) << TextOf(client);
        if (c.checked) {
            EXPECT_TRUE(Checked(c.checked));
        }
    }
    EXPECT_FALSE(Checked(IDM_PAUSE));
    EXPECT_FALSE(Checked(IDM_STAR));
    // The worker counted the pings in its own thread.
    EXPECT_EQ(Fields(TextOf(worker))["pings"], "2");
    // The object window has counted the commands (and whatever else happened).
    std::string error;
    ASSERT_EQ(automation::ChooseMenuPath(frame, "Windows/Ask the object window", error),
              automation::MenuPathResult::kChosen);
    EXPECT_TRUE(Desktop::WaitUntil([&] { return Number("notes") >= 10; })) << TextOf(client);

    // pmctl chooses the same way.
    char args[64];
    std::snprintf(args, sizeof args, "menu %08lx 'Shape/Star'", static_cast<unsigned long>(frame));
    EXPECT_EQ(pmctltest::Pmctl(desk, args).status, 0);
    EXPECT_TRUE(WaitField("shape", "star"));
}

// Help for the main window, a menu item, a dialog item and a message box, each found through
// the help table by the window's or item's id.
TEST_F(PmdemoTest, HelpShowsThePanelOfWhatItIsAskedFor)
{
    std::vector<automation::MenuEntry> items;
    std::string error;
    ASSERT_TRUE(automation::ReadMenu(automation::MenuOfWindow(frame), items, error)) << error;
    for (USHORT id : {IDM_HELPGENERAL, IDM_HELPKEYS, IDM_HELPINDEX, IDM_HELPCONTENTS})
        for (const auto &e : items)
            if (e.id == id) {
                EXPECT_EQ(e.attr & MIA_DISABLED, 0) << id;
            }

    auto view = [&] {
        return pm::testing::FindWindow([](HWND h) { return ClassOf(h) == "PM_HelpView"; });
    };
    auto showing = [&](const std::string &title) {
        return Desktop::WaitUntil([&] {
            HWND v = view();
            return v && WinIsWindowVisible(v) && TextOf(v) == title;
        });
    };
    // Esc hides the help window; a click gives the client the keyboard again.
    auto dismiss = [&] {
        // The help window takes the keyboard on its own thread: Esc goes to it once it has.
        // Its frame has the focus for a moment as it is activated, then passes it on.
        EXPECT_TRUE(Desktop::WaitUntil([&] {
            HWND v = view();
            return v && WinQueryFocus(HWND_DESKTOP) == v;
        }));
        Key("esc");
        EXPECT_TRUE(Desktop::WaitUntil([&] { return !WinIsWindowVisible(view()); }));
        POINTL pt = ClientToScreen(300, 300);
        ASSERT_TRUE(automation::InjectClick(pt.x, pt.y));
        ASSERT_TRUE(WaitForFocus(client));
    };

    struct Case {
        const char *path;
        const char *title;
    };
    const Case menuCases[] = {
        {"Help/General help", "Using pmdemo"},
        {"Help/Keys help", "pmdemo keys"},  // the client answers HM_QUERY_KEYS_HELP
        {"Help/Help index", "Index"},
        {"Help/Help contents", "Contents"},
    };
    for (const Case &c : menuCases) {
        SCOPED_TRACE(c.path);
        ASSERT_EQ(automation::ChooseMenuPath(frame, c.path, error),
                  automation::MenuPathResult::kChosen)
            << error;
        EXPECT_TRUE(showing(c.title)) << TextOf(view());
        dismiss();
    }
    HWND help = WinQueryWindow(view(), QW_PARENT);
    EXPECT_EQ(TextOf(help), "pmdemo Help");

    // F1 on a menu item: the panel of the item under the menu cursor.
    ASSERT_EQ(automation::ChooseMenuPath(frame, "Windows", error),
              automation::MenuPathResult::kOpened)
        << error;
    Key("down");
    Key("f1");
    EXPECT_TRUE(showing("The worker and the object window")) << TextOf(view());
    Key("esc");
    EXPECT_TRUE(Desktop::WaitUntil([&] { return !WinIsWindowVisible(view()); }));
    Key("esc");
    Key("esc");
    POINTL pt = ClientToScreen(300, 300);
    ASSERT_TRUE(automation::InjectClick(pt.x, pt.y));
    ASSERT_TRUE(WaitForFocus(client));

    // F1 in the settings dialog: the panel of the focus item, the entry field.
    Key("ctrl+d");
    HWND dlg = WaitForDialog(IDD_SETTINGS);
    ASSERT_NE(dlg, 0u);
    ASSERT_TRUE(WaitForFocus(WinWindowFromID(dlg, IDE_LABEL)));
    Key("f1");
    EXPECT_TRUE(showing("The label")) << TextOf(view());
    Key("esc");
    EXPECT_TRUE(Desktop::WaitUntil([&] { return !WinIsWindowVisible(view()); }));
    ASSERT_TRUE(automation::WindowClickPoint(WinWindowFromID(dlg, DID_CANCEL), pt));
    ASSERT_TRUE(automation::InjectClick(pt.x, pt.y));
    EXPECT_TRUE(Desktop::WaitUntil([&] { return WinIsWindowEnabled(frame); }));

    // The message box's Help button: the box's panel, and the box stays open.
    pt = ClientToScreen(300, 300);
    ASSERT_TRUE(automation::InjectClick(pt.x, pt.y));
    ASSERT_TRUE(WaitForFocus(client));
    Key("ctrl+m");
    HWND box = WaitForDialog(IDD_CLEARBOX);
    ASSERT_NE(box, 0u);
    HWND helpButton = WinWindowFromID(box, MBID_HELP);
    ASSERT_NE(helpButton, 0u);
    ASSERT_TRUE(automation::WindowClickPoint(helpButton, pt));
    ASSERT_TRUE(automation::InjectClick(pt.x, pt.y));
    EXPECT_TRUE(showing("Clearing the marks")) << TextOf(view());
    EXPECT_TRUE(WinIsWindowVisible(box));
    ASSERT_TRUE(automation::WindowClickPoint(WinWindowFromID(box, MBID_NO), pt));
    ASSERT_TRUE(automation::InjectClick(pt.x, pt.y));
    EXPECT_TRUE(WaitField("answer", "no")) << TextOf(client);
    EXPECT_EQ(Field("helperror"), "-");
}

// The settings dialog, driven by keys and clicks: what OK takes, what Cancel and Esc leave.
TEST_F(PmdemoTest, TheSettingsDialogChangesLabelShapeAndWhatShows)
{
    Key("ctrl+d");
    HWND dlg = WaitForDialog(IDD_SETTINGS);
    ASSERT_NE(dlg, 0u);
    EXPECT_EQ(TextOf(dlg), "pmdemo Settings");
    // Modal: the owner's frame is disabled while it runs, and the program keeps working.
    EXPECT_TRUE(Desktop::WaitUntil([&] { return !WinIsWindowEnabled(frame); }));
    long ticks = Number("ticks");
    EXPECT_TRUE(Desktop::WaitUntil([&] { return Number("ticks") > ticks; }));
    EXPECT_GT(LONGFROMMR(WinSendMsg(object, WM_USER + 3, MPFROMSHORT(0xFFFF), 0)), 0);

    // The entry field has the focus first (given once the dialog shows).
    ASSERT_TRUE(WaitForFocus(WinWindowFromID(dlg, IDE_LABEL)));
    ASSERT_TRUE(automation::InjectText("hello"));
    HWND list = WinWindowFromID(dlg, IDL_SHAPE);
    ASSERT_NE(list, 0u);
    std::vector<automation::ListBoxItem> shapes;
    std::string error;
    ASSERT_TRUE(automation::QueryListBox(list, shapes, error)) << error;
    ASSERT_EQ(shapes.size(), 3u);
    EXPECT_TRUE(shapes[0].selected);
    EXPECT_EQ(shapes[2].text, "Star");
    ASSERT_TRUE(
        Desktop::WaitUntil([&] { return TextOf(WinWindowFromID(dlg, IDE_LABEL)) == "hello"; }));
    Key("tab");  // to the list box
    ASSERT_TRUE(WaitForFocus(list));
    Key("end");
    ASSERT_TRUE(Desktop::WaitUntil([&] {
        std::vector<automation::ListBoxItem> now;
        std::string e;
        return automation::QueryListBox(list, now, e) && now.size() == 3 && now[2].selected;
    }));
    Key("alt+h");  // the mnemonic of Cross hair: unchecked
    EXPECT_TRUE(Desktop::WaitUntil([&] {
        return LONGFROMMR(WinSendMsg(WinWindowFromID(dlg, IDC_CROSSHAIR), BM_QUERYCHECK, 0, 0)) ==
               0;
    }));
    Key("enter");
    EXPECT_TRUE(WaitField("label", "hello")) << TextOf(client);
    EXPECT_EQ(Field("shape"), "star");
    EXPECT_EQ(Field("crosshair"), "no");
    EXPECT_EQ(Field("showmarks"), "yes");
    EXPECT_TRUE(WinIsWindowEnabled(frame));
    EXPECT_TRUE(Checked(IDM_STAR));

    // Reset, then Cancel: nothing changes.
    Key("ctrl+d");
    dlg = WaitForDialog(IDD_SETTINGS);
    ASSERT_NE(dlg, 0u);
    POINTL pt;
    ASSERT_TRUE(automation::WindowClickPoint(WinWindowFromID(dlg, IDB_RESET), pt));
    ASSERT_TRUE(automation::InjectClick(pt.x, pt.y));
    EXPECT_TRUE(
        Desktop::WaitUntil([&] { return TextOf(WinWindowFromID(dlg, IDE_LABEL)).empty(); }));
    ASSERT_TRUE(automation::WindowClickPoint(WinWindowFromID(dlg, DID_CANCEL), pt));
    ASSERT_TRUE(automation::InjectClick(pt.x, pt.y));
    EXPECT_TRUE(Desktop::WaitUntil([&] { return WinIsWindowEnabled(frame); }));
    EXPECT_EQ(Field("label"), "hello");
    EXPECT_EQ(Field("crosshair"), "no");

    // Reset and OK: the defaults.
    Key("ctrl+d");
    dlg = WaitForDialog(IDD_SETTINGS);
    ASSERT_NE(dlg, 0u);
    ASSERT_TRUE(automation::WindowClickPoint(WinWindowFromID(dlg, IDB_RESET), pt));
    ASSERT_TRUE(automation::InjectClick(pt.x, pt.y));
    EXPECT_TRUE(
        Desktop::WaitUntil([&] { return TextOf(WinWindowFromID(dlg, IDE_LABEL)).empty(); }));
    Key("alt+o");
    EXPECT_TRUE(WaitField("crosshair", "yes")) << TextOf(client);
    EXPECT_EQ(Field("shape"), "box");
    EXPECT_EQ(Field("label"), "");

    // Esc leaves everything as it was.
    Key("ctrl+d");
    ASSERT_NE(WaitForDialog(IDD_SETTINGS), 0u);
    ASSERT_TRUE(automation::InjectText("lost"));
    Key("esc");
    EXPECT_TRUE(Desktop::WaitUntil([&] { return WinIsWindowEnabled(frame); }));
    EXPECT_EQ(Field("label"), "");
}

TEST_F(PmdemoTest, TheMessageBoxAsksBeforeClearingTheMarks)
{
    POINTL pt = ClientToScreen(200, 150);
    ASSERT_TRUE(automation::InjectClick(pt.x, pt.y));
    ASSERT_TRUE(automation::InjectClick(pt.x + 20, pt.y));
    ASSERT_TRUE(WaitField("marks", "2"));
    struct Case {
        const char *open;  // a key or a menu path
        const char *answerKey;
        const char *answer, *marks;
    };
    const Case cases[] = {
        {"ctrl+m", "n", "no", "2"},
        {"Dialogs/Message box...", "enter", "no", "2"},  // No is the default button
        {"ctrl+m", "y", "yes", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.open);
        if (std::string(c.open).find('/') != std::string::npos) {
            std::string error;
            ASSERT_EQ(automation::ChooseMenuPath(frame, c.open, error),
                      automation::MenuPathResult::kChosen)
                << error;
        } else {
            Key(c.open);
        }
        HWND box = WaitForDialog(IDD_CLEARBOX);
        ASSERT_NE(box, 0u);
        EXPECT_EQ(TextOf(box), "pmdemo");
        EXPECT_FALSE(WinIsWindowEnabled(frame));
        Key(c.answerKey);
        // The box goes before WinMessageBox returns its answer to the client.
        EXPECT_TRUE(Desktop::WaitUntil([&] { return !WinIsWindow(hab, box); }));
        EXPECT_TRUE(WaitField("answer", c.answer)) << TextOf(client);
        EXPECT_TRUE(WaitField("marks", c.marks)) << TextOf(client);
        EXPECT_TRUE(Desktop::WaitUntil([&] { return WinIsWindowEnabled(frame); }));
        ASSERT_TRUE(WaitForFocus(client));
    }

    std::string error;
    ASSERT_EQ(automation::ChooseMenuPath(frame, "Help/About pmdemo...", error),
              automation::MenuPathResult::kChosen)
        << error;
    HWND about = WaitForDialog(IDD_ABOUTBOX);
    ASSERT_NE(about, 0u);
    EXPECT_EQ(TextOf(about), "About pmdemo");
    Key("enter");
    EXPECT_TRUE(WaitField("answer", "ok")) << TextOf(client);
}

TEST_F(PmdemoTest, KeysMoveSizeAndChangeTheShape)
{
    struct Case {
        const char *key;
        const char *field, *value;
    };
    const Case cases[] = {
        {"right", "pos", "110,100"}, {"right", "pos", "120,100"}, {"up", "pos", "120,110"},
        {"left", "pos", "110,110"},  {"down", "pos", "110,100"},  {"+", "size", "70"},
        {"-", "size", "60"},         {"-", "size", "50"},         {"space", "color", "green"},
        {"space", "color", "blue"},  {"s", "shape", "roundbox"},  {"x", "key", "x"},
        {"ctrl+p", "paused", "yes"}, {"ctrl+p", "paused", "no"},  {"ctrl+w", "pings", "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        Key(c.key);
        EXPECT_TRUE(WaitField(c.field, c.value)) << TextOf(client);
    }
    // The colour and shape keys move the menu's check marks too.
    EXPECT_TRUE(Checked(IDM_BLUE));
    EXPECT_TRUE(Checked(IDM_ROUNDBOX));
    // The keys the client does not take reach the frame: Ctrl+O asks the object window.
    Key("ctrl+o");
    EXPECT_TRUE(Desktop::WaitUntil([&] { return Number("notes") >= 15; })) << TextOf(client);
}

TEST_F(PmdemoTest, TheMouseIsFollowedAndClicksLeaveMarks)
{
    POINTL pt = ClientToScreen(50, 60);
    ASSERT_TRUE(automation::InjectMove(pt.x, pt.y));
    EXPECT_TRUE(WaitField("mouse", "50,60")) << TextOf(client);
    pt = ClientToScreen(200, 150);
    ASSERT_TRUE(automation::InjectMove(pt.x, pt.y));
    EXPECT_TRUE(WaitField("mouse", "200,150")) << TextOf(client);
    ASSERT_TRUE(automation::InjectClick(pt.x, pt.y));
    EXPECT_TRUE(WaitField("marks", "1"));
    ASSERT_TRUE(automation::InjectClick(pt.x + 10, pt.y));
    EXPECT_TRUE(WaitField("marks", "2"));
    Key("ctrl+l");
    EXPECT_TRUE(WaitField("marks", "0"));
}

TEST_F(PmdemoTest, TheTimerTicksUntilPausedAndTheWorkerAsksTheObjectWindow)
{
    ASSERT_TRUE(Desktop::WaitUntil([&] { return Number("ticks") >= 2; })) << TextOf(client);
    // The worker's own timer has it ask the object window of the main thread.
    EXPECT_TRUE(Desktop::WaitUntil([&] { return Fields(TextOf(worker))["notes"] != "0"; }))
        << TextOf(worker);
    Key("ctrl+p");
    ASSERT_TRUE(WaitField("paused", "yes"));
    long ticks = Number("ticks");
    usleep(1300 * 1000);  // more than two periods of the timer
    EXPECT_EQ(Number("ticks"), ticks);
    Key("ctrl+p");
    EXPECT_TRUE(Desktop::WaitUntil([&] { return Number("ticks") > ticks; }));
}

TEST_F(PmdemoTest, EndsCleanlyOnQuitOnExitAndOnF3)
{
    // WM_QUIT posted to its main queue.
    ASSERT_TRUE(WinPostMsg(client, WM_QUIT, 0, 0));
    EXPECT_EQ(desk.WaitExit(pid), 0);
    EXPECT_FALSE(WinIsWindow(hab, frame));
    EXPECT_FALSE(WinIsWindow(hab, worker));
    EXPECT_FALSE(WinIsWindow(hab, object));

    struct Way {
        const char *name;
        bool menu;
        const char *what;
    };
    const Way ways[] = {{"File/Exit", true, "File/Exit"}, {"F3", false, "f3"}};
    for (const Way &w : ways) {
        SCOPED_TRACE(w.name);
        pid_t again = desk.Start({"pmdemo"});
        HWND c = desk.WaitForWindowOfClass("PmDemoClient");
        ASSERT_NE(c, 0u);
        HWND f = WinQueryWindow(c, QW_PARENT);
        ASSERT_TRUE(Desktop::WaitUntil([&] { return WinQueryFocus(HWND_DESKTOP) == c; }));
        if (w.menu) {
            std::string error;
            ASSERT_EQ(automation::ChooseMenuPath(f, w.what, error),
                      automation::MenuPathResult::kChosen)
                << error;
        } else {
            Key(w.what);
        }
        EXPECT_EQ(desk.WaitExit(again), 0);
        EXPECT_FALSE(WinIsWindow(hab, f));
    }
}

// The end of the session: pmctl shutdown has pmdemo save its settings, which the next start
// shows. This process stays out of the session, whose end ends the programs in it.
TEST(PmdemoShutdownTest, SessionEndSavesTheSettingsTheNextStartShows)
{
    ProfileDir profile;
    {
        Desktop desk;
        ASSERT_TRUE(desk.ok()) << desk.error();
        pid_t pid = desk.Start({"pmdemo"});
        pmctltest::PmctlRun w = pmctltest::Pmctl(desk, "wait --class PmDemoClient");
        ASSERT_EQ(w.status, 0) << w.err;
        w = pmctltest::Pmctl(desk, "find --class '#1' --text '^pmdemo$'");
        ASSERT_EQ(w.status, 0) << w.err;
        unsigned long frame = std::strtoul(w.out.c_str(), nullptr, 16);
        char args[64];
        std::snprintf(args, sizeof args, "menu %08lx 'Shape/Star'", frame);
        ASSERT_EQ(pmctltest::Pmctl(desk, args).status, 0);
        std::snprintf(args, sizeof args, "menu %08lx 'Shape/Colour/Blue'", frame);
        ASSERT_EQ(pmctltest::Pmctl(desk, args).status, 0);
        // The choices are made before the session is told to end.
        ASSERT_TRUE(Desktop::WaitUntil([&] {
            pmctltest::PmctlRun t = pmctltest::Pmctl(desk, "find --text 'shape=star color=blue'");
            return t.status == 0;
        }));
        pmctltest::PmctlRun r = pmctltest::Pmctl(desk, "shutdown");
        EXPECT_EQ(r.status, 0) << r.err;
        int status = desk.WaitExit(pid);
        EXPECT_TRUE(status == 0 || status == -SIGTERM) << status;
    }
    std::ifstream ini(profile.path() + "/pmdemo.ini");
    ASSERT_TRUE(ini.good());

    Desktop desk;
    ASSERT_TRUE(desk.ok()) << desk.error();
    ASSERT_NE(desk.Join(), 0u);
    desk.Start({"pmdemo"});
    HWND client = desk.WaitForWindowOfClass("PmDemoClient");
    ASSERT_NE(client, 0u);
    auto f = Fields(TextOf(client));
    EXPECT_EQ(f["shape"], "star");
    EXPECT_EQ(f["color"], "blue");
}

// A damaged help file found first on HELP: no help instance, and pmdemo runs on with its
// help items disabled.
TEST(PmdemoHelpFileTest, ADamagedHelpFileLeavesTheHelpItemsDisabled)
{
    ProfileDir profile;
    std::string dir = profile.path() + "/help";
    std::filesystem::create_directories(dir);
    {
        std::ofstream bad(dir + "/pmdemo.hlp");
        bad << ".panel 1000 main Main\nA link to [nowhere](nosuch).\n";
    }
    setenv("HELP", dir.c_str(), 1);
    Desktop desk;
    ASSERT_TRUE(desk.ok()) << desk.error();
    HAB hab = desk.Join();
    ASSERT_NE(hab, 0u);
    pid_t pid = desk.Start({"pmdemo"});
    unsetenv("HELP");
    HWND client = desk.WaitForWindowOfClass("PmDemoClient");
    ASSERT_NE(client, 0u);
    HWND frame = WinQueryWindow(client, QW_PARENT);
    // The menu is read once the program is in its message loop (the timer has ticked).
    ASSERT_TRUE(Desktop::WaitUntil([&] { return Fields(TextOf(client))["ticks"] != "0"; }));
    std::vector<automation::MenuEntry> items;
    std::string error;
    ASSERT_TRUE(automation::ReadMenu(automation::MenuOfWindow(frame), items, error)) << error;
    int disabled = 0;
    for (const auto &e : items)
        if (e.id == IDM_HELPGENERAL || e.id == IDM_HELPKEYS || e.id == IDM_HELPINDEX ||
            e.id == IDM_HELPCONTENTS) {
            EXPECT_NE(e.attr & MIA_DISABLED, 0) << e.id;
            ++disabled;
        }
    EXPECT_EQ(disabled, 4);
    EXPECT_EQ(automation::ChooseMenuPath(frame, "Help/General help", error),
              automation::MenuPathResult::kDisabled);
    // The rest works.
    ASSERT_EQ(automation::ChooseMenuPath(frame, "Shape/Star", error),
              automation::MenuPathResult::kChosen)
        << error;
    EXPECT_TRUE(Desktop::WaitUntil([&] { return Fields(TextOf(client))["shape"] == "star"; }));
    ASSERT_TRUE(WinPostMsg(client, WM_QUIT, 0, 0));
    EXPECT_EQ(desk.WaitExit(pid), 0);
}

}  // namespace
