// pmctl's automation commands end to end on a private desktop: output formats, exit codes
// and error messages of find, listbox, click, move, key, type, alarms, switchlist, switch,
// wait, run, screenshot and shutdown, with real helper processes receiving the input.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "shell/tests/input_log.h"
#include "automation/automation.h"
#include "pm/testing/desktop.h"
#include "tools/pmctl/tests/pmctl_runner.h"

using inputtest::HelperLog;
using inputtest::LogEntry;
using pm::testing::Desktop;
using pmctltest::Pmctl;
using pmctltest::PmctlProcess;
using pmctltest::PmctlRun;
namespace at = pm::automation;

namespace {

std::string Slurp(const std::string &path) {
    std::ifstream f(path);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

std::string Hex(ULONG h) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08x", h);
    return buf;
}

std::set<std::string> Lines(const std::string &s) {
    std::set<std::string> out;
    std::istringstream in(s);
    for (std::string line; std::getline(in, line);) out.insert(line);
    return out;
}

// One process with "alpha" (100,100 200x100, a window list entry) and the list box "beta";
// another with "gamma" (500,400 100x100, a window list entry).
class PmctlAutomationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(desk.ok()) << desk.error();
        ASSERT_NE(desk.Join(), 0u);
        pid1 = desk.Start({"pm_input_helper", log.path(), "alpha:100,100,200,100:switch",
                           "beta:600,100,100,100:listbox"});
        alpha = desk.WaitForWindow("alpha");
        beta = desk.WaitForWindow("beta");
        ASSERT_TRUE(Desktop::WaitUntil([] { return at::SwitchEntries().size() == 1; }));
        pid2 = desk.Start({"pm_input_helper", log.path(), "gamma:500,400,100,100:switch"});
        gamma = desk.WaitForWindow("gamma");
        ASSERT_TRUE(alpha && beta && gamma);
        ASSERT_TRUE(Desktop::WaitUntil([] { return at::SwitchEntries().size() == 2; }));
    }
    Desktop desk;
    HelperLog log;
    pid_t pid1 = 0, pid2 = 0;
    HWND alpha = 0, beta = 0, gamma = 0;
};

TEST_F(PmctlAutomationTest, FindSelectsWindowsByClassTextAndProcess) {
    struct Case {
        std::string args;
        std::set<std::string> expected;
    };
    const Case cases[] = {
        {"--class InputHelper", {Hex(alpha), Hex(gamma)}},
        {"--class InputHelperList", {Hex(beta)}},
        {"--text '^(alpha|gamma)$'", {Hex(alpha), Hex(gamma)}},
        {"--text 'et'", {Hex(beta)}},
        {"--class InputHelper --pid " + std::to_string(pid1), {Hex(alpha)}},
        {"--pid " + std::to_string(pid2), {Hex(gamma)}},
    };
    for (const Case &c : cases) {
        PmctlRun r = Pmctl(desk, "find " + c.args);
        EXPECT_EQ(r.status, 0) << c.args << ": " << r.err;
        EXPECT_EQ(Lines(r.out), c.expected) << c.args;
    }
    PmctlRun none = Pmctl(desk, "find --text '^nothing here$'");
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "");
}

TEST_F(PmctlAutomationTest, FindAndWaitRejectBadArguments) {
    struct Case {
        const char *args;
        const char *message;
    };
    const Case cases[] = {
        {"find", "find needs --class, --text or --pid"},
        {"find --text '('", "bad regular expression"},
        {"find --pid abc", "bad process id"},
        {"find --class", "needs a value"},
        {"find --colour red", "unexpected '--colour'"},
        {"wait", "wait needs --title REGEX or --class C"},
        {"wait --title x --timeout soon", "bad timeout"},
    };
    for (const Case &c : cases) {
        PmctlRun r = Pmctl(desk, c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(PmctlAutomationTest, ListboxPrintsIndexSelectionHandleAndTextOfEachItem) {
    PmctlRun r = Pmctl(desk, "listbox " + Hex(beta));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "0 - 00000100 \"alpha\"\n"
              "1 selected 00000101 \"beta\"\n"
              "2 - 00000102 \"gamma\"\n"
              "3 selected 00000103 \"say \\\"hi\\\"\"\n");
    EXPECT_EQ(Pmctl(desk, "listbox 80017777").status, 1);
    EXPECT_EQ(Pmctl(desk, "listbox zz").status, 2);
}

TEST_F(PmctlAutomationTest, ClickAndMoveReachTheWindowUnderThePoint) {
    PmctlRun r = Pmctl(desk, "click " + Hex(alpha));  // the centre: 200,150 on the screen
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(log.WaitFor("alpha", WM_BUTTON1UP));
    std::vector<LogEntry> down = log.Of("alpha", {WM_BUTTON1DOWN});
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].px(), 100);
    EXPECT_EQ(down[0].py(), 50);

    r = Pmctl(desk, "click 550,450 --button 2 --double");
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(log.WaitFor("gamma", WM_BUTTON2UP, 2));
    std::vector<ULONG> seq;
    for (const LogEntry &e : log.Of("gamma", {WM_BUTTON2DOWN, WM_BUTTON2UP, WM_BUTTON2DBLCLK}))
        seq.push_back(e.msg);
    EXPECT_EQ(seq,
              (std::vector<ULONG>{WM_BUTTON2DOWN, WM_BUTTON2UP, WM_BUTTON2DBLCLK, WM_BUTTON2UP}));

    r = Pmctl(desk, "move 210,160");
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(Desktop::WaitUntil([&] {
        std::vector<LogEntry> m = log.Of("alpha", {WM_MOUSEMOVE});
        return !m.empty() && m.back().px() == 110 && m.back().py() == 60;
    }));
}

TEST_F(PmctlAutomationTest, ClickOnAPartlyCoveredWindowLandsOnItsVisiblePart) {
    // "cover" lies over the middle of alpha (200,150).
    desk.Start({"pm_input_helper", log.path(), "cover:150,120,100,60"});
    ASSERT_NE(desk.WaitForWindow("cover"), 0u);
    PmctlRun r = Pmctl(desk, "click " + Hex(alpha));
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(log.WaitFor("alpha", WM_BUTTON1UP));
    EXPECT_TRUE(log.Of("cover", {WM_BUTTON1DOWN}).empty());
}

// A window of which nothing shows has no point to click: the click would land on whatever
// lies below it.
TEST_F(PmctlAutomationTest, ClickOnAWindowOfWhichNothingShowsFails) {
    HAB hab = WinQueryAnchorBlock(HWND_DESKTOP);
    ASSERT_TRUE(WinRegisterClass(hab, "Hidden", WinDefWindowProc, 0, 0));
    // A hidden window over alpha, and one entirely under gamma.
    HWND hidden = WinCreateWindow(HWND_DESKTOP, "Hidden", "hidden", 0, 100, 100, 200, 100, 0,
                                  HWND_TOP, 1, nullptr, nullptr);
    HWND buried = WinCreateWindow(HWND_DESKTOP, "Hidden", "buried", WS_VISIBLE, 520, 420, 50, 50, 0,
                                  HWND_BOTTOM, 2, nullptr, nullptr);
    ASSERT_TRUE(hidden && buried);
    for (HWND h : {hidden, buried}) {
        PmctlRun r = Pmctl(desk, "click " + Hex(h));
        EXPECT_EQ(r.status, 1) << Hex(h);
        EXPECT_NE(r.err.find("nothing of it shows"), std::string::npos) << r.err;
    }
    EXPECT_TRUE(log.Of("alpha", {WM_BUTTON1DOWN}).empty());
    EXPECT_TRUE(log.Of("gamma", {WM_BUTTON1DOWN}).empty());
}

TEST_F(PmctlAutomationTest, ClickAndMoveRejectBadArguments) {
    struct Case {
        std::string args;
        int status;
        const char *message;
    };
    const Case cases[] = {
        {"click", 2, "click needs a window or a point"},
        {"click 1,2,3", 2, "bad point"},
        {"click 10,10 --button 4", 2, "unexpected '--button'"},
        {"click 10,10 --triple", 2, "unexpected '--triple'"},
        {"click xyz", 2, "bad window handle"},
        {"click 80017777", 1, "is not a window"},
        {"move", 2, "move needs one point"},
        {"move '5;6'", 2, "move needs one point"},
        {"key", 2, "key needs at least one key name"},
        {"key ctrl+nosuchkey", 2, "unknown key 'nosuchkey'"},
        {"key hyper+a", 2, "unknown modifier 'hyper'"},
        {"type", 2, "type needs one text"},
    };
    for (const Case &c : cases) {
        PmctlRun r = Pmctl(desk, c.args);
        EXPECT_EQ(r.status, c.status) << c.args;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << ": " << r.err;
    }
}

TEST_F(PmctlAutomationTest, KeyAndTypeReachTheFocusWindow) {
    ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, gamma));
    PmctlRun r = Pmctl(desk, "key f1 shift+x");
    EXPECT_EQ(r.status, 0) << r.err;
    r = Pmctl(desk, "type 'ok?'");
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<USHORT> vks;
    std::string chars;
    ASSERT_TRUE(Desktop::WaitUntil([&] {
        vks.clear();
        chars.clear();
        for (const LogEntry &e : log.Of("gamma", {WM_CHAR})) {
            if (e.mp1 & KC_KEYUP) continue;
            if (e.mp1 & KC_VIRTUALKEY) vks.push_back(static_cast<USHORT>(e.mp2 >> 16));
            if (e.mp1 & KC_CHAR) chars += static_cast<char>(e.mp2 & 0xff);
        }
        return chars.size() >= 4;
    }));
    EXPECT_EQ(chars, "Xok?");
    ASSERT_FALSE(vks.empty());
    EXPECT_EQ(vks.front(), VK_F1);
    EXPECT_TRUE(log.Of("alpha", {WM_CHAR}).empty());
}

TEST_F(PmctlAutomationTest, AlarmsPrintsTheCountOfEachKind) {
    EXPECT_EQ(Pmctl(desk, "alarms").out, "warning 0\nnote 0\nerror 0\n");
    WinAlarm(HWND_DESKTOP, WA_WARNING);
    WinAlarm(HWND_DESKTOP, WA_ERROR);
    WinAlarm(HWND_DESKTOP, WA_ERROR);
    PmctlRun r = Pmctl(desk, "alarms");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "warning 1\nnote 0\nerror 2\n");
    EXPECT_EQ(Pmctl(desk, "alarms now").status, 2);
}

TEST_F(PmctlAutomationTest, SwitchlistListsTheEntriesAndSwitchActivatesOne) {
    PmctlRun r = Pmctl(desk, "switchlist");
    EXPECT_EQ(r.status, 0) << r.err;
    std::regex line(R"re(^([0-9a-f]{8}) ([0-9a-f]{8}) pid=(\d+) visible jumpable "(\w+)"$)re");
    std::istringstream in(r.out);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    ASSERT_EQ(lines.size(), 2u) << r.out;
    std::smatch m1, m2;
    ASSERT_TRUE(std::regex_match(lines[0], m1, line)) << lines[0];
    ASSERT_TRUE(std::regex_match(lines[1], m2, line)) << lines[1];
    EXPECT_EQ(m1[2].str(), Hex(alpha));
    EXPECT_EQ(m1[3].str(), std::to_string(pid1));
    EXPECT_EQ(m1[4].str(), "alpha");
    EXPECT_EQ(m2[2].str(), Hex(gamma));
    EXPECT_EQ(m2[4].str(), "gamma");

    r = Pmctl(desk, "switch " + m1[1].str());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), alpha);
    EXPECT_EQ(WinQueryWindow(WinQueryDesktopWindow(0, 0), QW_TOP), alpha);
    r = Pmctl(desk, "switch 0c00ffff");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("no such window list entry"), std::string::npos) << r.err;
}

TEST_F(PmctlAutomationTest, WaitPrintsTheWindowOnceItExistsAndFailsAfterTheTimeout) {
    PmctlProcess waiting(desk, "wait --title '^la.e$' --timeout 30");
    desk.Start({"pm_input_helper", log.path(), "late:10,10,50,50"});
    PmctlRun r = waiting.Finish();
    HWND late = desk.WaitForWindow("late");
    ASSERT_NE(late, 0u);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, Hex(late) + "\n");

    EXPECT_EQ(Pmctl(desk, "wait --class InputHelperList").out, Hex(beta) + "\n");
    r = Pmctl(desk, "wait --class NoSuchClass --timeout 0.1");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("no such window within 0.1 s"), std::string::npos) << r.err;
}

TEST_F(PmctlAutomationTest, RunStartsAProgramInTheSession) {
    PmctlRun r = Pmctl(desk, "run " + Desktop::BinPath("pm_input_helper") + " " + log.path() +
                                 " started:10,10,50,50");
    EXPECT_EQ(r.status, 0) << r.err;
    pid_t pid = std::atoi(r.out.c_str());
    ASSERT_GT(pid, 0) << r.out;
    HWND started = desk.WaitForWindow("started");
    ASSERT_NE(started, 0u);
    PID owner = 0;
    TID tid = 0;
    WinQueryWindowProcess(started, &owner, &tid);
    EXPECT_EQ(static_cast<pid_t>(owner), pid);
    kill(pid, SIGTERM);

    r = Pmctl(desk, "run /nonexistent/program");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot start \"/nonexistent/program\""), std::string::npos) << r.err;
    EXPECT_EQ(Pmctl(desk, "run").status, 2);
}

// Width and height from a PNG file's header; false when it is not a PNG.
bool PngSize(const std::string &path, uint32_t &w, uint32_t &h) {
    std::string d = Slurp(path);
    if (d.size() < 24 || d.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || d.compare(12, 4, "IHDR") != 0)
        return false;
    auto be = [&](size_t o) {
        return (uint32_t(uint8_t(d[o])) << 24) | (uint32_t(uint8_t(d[o + 1])) << 16) |
               (uint32_t(uint8_t(d[o + 2])) << 8) | uint32_t(uint8_t(d[o + 3]));
    };
    w = be(16);
    h = be(20);
    return true;
}

TEST_F(PmctlAutomationTest, ScreenshotWritesTheScreenOrOneWindowAsPng) {
    std::string full = log.path() + ".full.png", win = log.path() + ".win.png";
    PmctlRun r = Pmctl(desk, "screenshot " + full);
    EXPECT_EQ(r.status, 0) << r.err;
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(PngSize(full, w, h));
    EXPECT_EQ(w, 1024u);
    EXPECT_EQ(h, 768u);
    r = Pmctl(desk, "screenshot " + win + " --window " + Hex(alpha));
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(PngSize(win, w, h));
    EXPECT_EQ(w, 200u);
    EXPECT_EQ(h, 100u);
    unlink(full.c_str());
    unlink(win.c_str());

    EXPECT_EQ(Pmctl(desk, "screenshot /nonexistent/dir/x.png").status, 1);
    EXPECT_EQ(Pmctl(desk, "screenshot x.png --window 80017777").status, 1);
    EXPECT_EQ(Pmctl(desk, "screenshot").status, 2);
}

TEST_F(PmctlAutomationTest, UsageListsTheCommandsOnBadInput) {
    PmctlRun r = Pmctl(desk, "frobnicate");
    EXPECT_EQ(r.status, 2);
    for (const char *cmd : {"tree", "find", "listbox", "click", "move", "key", "type", "alarms",
                            "switchlist", "wait", "run", "screenshot", "shutdown"})
        EXPECT_NE(r.err.find(cmd), std::string::npos) << cmd;
}

TEST(PmctlShutdownSaveTest, ShutdownTellsEachFrameClientToSaveThenEndsTheSession) {
    Desktop desk;
    ASSERT_TRUE(desk.ok()) << desk.error();
    HelperLog log;
    // This process stays out of the session: pmshell ends the programs that joined it.
    desk.Start({"pm_input_helper", log.path(), "F:10,10,100,100:frame", "plain:200,10,50,50"});
    ASSERT_EQ(Pmctl(desk, "wait --title '^plain$'").status, 0);
    pid_t shell = desk.shellPid();
    PmctlRun r = Pmctl(desk, "shutdown");
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<LogEntry> saves = log.Of("", {WM_SAVEAPPLICATION});
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].window, "F.client");
    EXPECT_FALSE(saves[0].posted);
    // The shell has ended (left for the desktop's teardown to reap).
    EXPECT_TRUE(Desktop::WaitUntil([&] {
        siginfo_t info{};
        return waitid(P_PID, static_cast<id_t>(shell), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
               info.si_pid == shell;
    }));
}

}  // namespace
