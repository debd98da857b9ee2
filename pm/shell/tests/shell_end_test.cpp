// pmshell and the programs of its desktop when things go wrong: a program that does not
// respond cannot freeze the desktop or its end, every end signal ends the session, a second
// one ends it at once, and programs notice when pmshell itself was killed.
#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstdio>
#include <string>

#include <sys/wait.h>

#include "automation/automation.h"
#include "input_log.h"
#include "pm/testing/desktop.h"
#include "wm/layer_tools.h"
#include "wm/tests/core_protocol.h"

using inputtest::HelperLog;
using pm::testing::Desktop;
namespace at = pm::automation;

namespace {

// Runs a command line to its end; its standard error and exit status.
struct CommandRun {
    int status = -1;
    std::string err;
};
CommandRun RunCommand(const std::string &cmd) {
    CommandRun r;
    FILE *p = popen((cmd + " 2>&1 >/dev/null").c_str(), "r");
    if (!p) return r;
    char buf[256];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.err.append(buf, n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// Waits for a window of that text, from this process joined for the while: a process of
// the session would be ended with it, and these tests watch the session end.
bool WindowAppears(Desktop &desk, const std::string &text) {
    HAB hab = desk.Join();
    bool found = hab && desk.WaitForWindow(text) != 0;
    if (desk.hmq()) WinDestroyMsgQueue(desk.hmq());
    if (hab) WinTerminate(hab);
    pm::LeaveSession();
    return found;
}

// Waits for pmshell to end; its exit status, or INT_MIN.
int ShellExit(Desktop &desk) {
    int status = 0;
    bool ended = Desktop::WaitUntil(
        [&] { return waitpid(desk.shellPid(), &status, WNOHANG) == desk.shellPid(); }, 30000);
    if (!ended) return INT_MIN;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

TEST(ShellEnd, AProgramThatDoesNotRespondCannotFreezeTheDesktop) {
    Desktop desk;
    ASSERT_TRUE(desk.ok()) << desk.error();
    ASSERT_NE(desk.Join(), 0u);
    HelperLog log;
    desk.Start({"pm_input_helper", log.path(), "A:100,100,200,150"});
    desk.Start({"pm_input_helper", log.path(), "H:400,100,200,150:hang"});
    ASSERT_NE(desk.WaitForWindow("A"), 0u);
    ASSERT_NE(desk.WaitForWindow("H"), 0u);
    // Clicking the hung program's window activates it: pmshell tells it and goes on.
    ASSERT_TRUE(at::InjectClick(500, 170));
    ASSERT_TRUE(at::InjectClick(500, 170));
    // The desktop still routes input to the others.
    ASSERT_TRUE(at::InjectClick(200, 170));
    EXPECT_TRUE(Desktop::WaitUntil([&] { return !log.Of("A", {WM_BUTTON1DOWN}).empty(); }));
    EXPECT_TRUE(at::ShowWindowList());
}

TEST(ShellEnd, ShutdownEndsASessionWithAProgramThatDoesNotRespondAndNamesIt) {
    Desktop desk;
    ASSERT_TRUE(desk.ok()) << desk.error();
    HelperLog log;
    desk.Start({"pm_input_helper", log.path(), "Stuck:100,100,200,150:frame,hang"});
    ASSERT_TRUE(WindowAppears(desk, "Stuck.client"));
    CommandRun r =
        RunCommand("PM_SESSION=" + desk.name() + " " + Desktop::BinPath("pmctl") + " shutdown");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("not responding"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("\"Stuck\""), std::string::npos) << r.err;
    EXPECT_EQ(ShellExit(desk), 0);
}

TEST(ShellEnd, EveryEndSignalEndsTheSession) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(sig));
        Desktop desk;
        ASSERT_TRUE(desk.ok()) << desk.error();
        desk.Start({"pm_core_helper", "bystander"});
        ASSERT_TRUE(WindowAppears(desk, "bystander"));
        kill(desk.shellPid(), sig);
        EXPECT_EQ(ShellExit(desk), 0);
    }
}

TEST(ShellEnd, ASecondSignalEndsTheSessionAtOnce) {
    Desktop desk;
    ASSERT_TRUE(desk.ok()) << desk.error();
    // A program that ignores SIGTERM holds the clean end up until it is killed.
    desk.Start({"pm_core_helper", "stubborn", "0", "ignoreterm"});
    ASSERT_TRUE(WindowAppears(desk, "stubborn"));
    kill(desk.shellPid(), SIGTERM);
    usleep(300000);
    kill(desk.shellPid(), SIGTERM);
    EXPECT_EQ(ShellExit(desk), 1);
}

TEST(ShellEnd, ProgramsEndTheirLoopsWhenPmshellIsKilled) {
    Desktop desk;
    ASSERT_TRUE(desk.ok()) << desk.error();
    pid_t helper = desk.Start({"pm_core_helper", "orphan", "0", "exitlist"});
    ASSERT_TRUE(WindowAppears(desk, "orphan"));
    kill(desk.shellPid(), SIGKILL);
    EXPECT_EQ(ShellExit(desk), -SIGKILL);
    // Its WinGetMsg returns FALSE: it ends normally, running its exit list.
    EXPECT_EQ(desk.WaitExit(helper, 10000), 0);
}

}  // namespace
