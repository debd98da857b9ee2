// The session's process handling on a private desktop: programs killed outright lose their
// windows and queues, stale handles are refused, pmshell --run starts programs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>

#include <sys/wait.h>

#include "core/handles.h"
#include "wm/layer_tools.h"
#include "core_protocol.h"
#include "pm/testing/desktop.h"

using pm::testing::Desktop;

namespace {

TEST(ProcessTest, KilledProcessLosesItsWindowsAndLeavesTheSession) {
    Desktop desk;
    ASSERT_TRUE(desk.ok()) << desk.error();
    HAB hab = desk.Join();
    ASSERT_NE(hab, 0u);
    pid_t pid = desk.Start({"pm_core_helper", "victim"});
    HWND h = desk.WaitForWindow("victim");
    ASSERT_NE(h, 0u);
    HMQ hmq = WinQueryWindowULong(h, QWL_HMQ);
    EXPECT_NE(hmq, 0u);
    auto joined = [&] {
        auto pids = pm::JoinedProcesses();
        return std::find(pids.begin(), pids.end(), pid) != pids.end();
    };
    EXPECT_TRUE(joined());
    desk.Kill(pid);
    ASSERT_EQ(desk.WaitExit(pid), -9);
    EXPECT_TRUE(Desktop::WaitUntil([&] { return !WinIsWindow(hab, h); }, 5000));
    EXPECT_FALSE(joined());
    EXPECT_FALSE(WinPostQueueMsg(hmq, WM_USER, 0, 0));
    EXPECT_EQ(WinQueryWindowULong(h, QWL_HMQ), 0u);
}

TEST(ProcessTest, ExitListRoutinesStillSeeTheWindowsAtNormalEnd) {
    Desktop desk;
    ASSERT_TRUE(desk.ok()) << desk.error();
    HAB hab = desk.Join();
    std::string cmd = "PM_SESSION=" + desk.name() + " " + Desktop::BinPath("pm_core_helper") +
                      " exit-user 0 exitlist";
    FILE *p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    HWND h = desk.WaitForWindow("exit-user");
    ASSERT_NE(h, 0u);
    ASSERT_TRUE(WinPostMsg(h, WM_QUIT, 0, 0));
    std::string out;
    char buf[256];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    EXPECT_EQ(pclose(p), 0);
    EXPECT_EQ(out, "exit list: window alive, text \"exit-user\"\n");
    // And after the routine the layer released the window.
    EXPECT_FALSE(WinIsWindow(hab, h));
}

TEST(ProcessTest, ChildWindowsOfOtherProcessesGoWithAKilledParent) {
    Desktop desk;
    ASSERT_TRUE(desk.ok()) << desk.error();
    HAB hab = desk.Join();
    ASSERT_TRUE(WinRegisterClass(hab, "Orphan", WinDefWindowProc, 0, 0));
    pid_t pid = desk.Start({"pm_core_helper", "parent-process"});
    HWND parent = desk.WaitForWindow("parent-process");
    ASSERT_NE(parent, 0u);
    HWND child =
        WinCreateWindow(parent, "Orphan", "child", 0, 0, 0, 1, 1, 0, HWND_TOP, 1, nullptr, nullptr);
    ASSERT_NE(child, 0u);
    ASSERT_NE(WinStartTimer(hab, child, 1, 1), 0u);
    ASSERT_TRUE(WinPostMsg(child, WM_USER, 0, 0));
    desk.Kill(pid);
    ASSERT_EQ(desk.WaitExit(pid), -9);
    ASSERT_TRUE(Desktop::WaitUntil([&] { return !WinIsWindow(hab, child); }, 5000));
    // Its posted message and its timer went with it.
    usleep(5000);
    QMSG q;
    EXPECT_FALSE(WinPeekMsg(hab, &q, 0, 0, 0, PM_REMOVE)) << "message " << q.msg;
}

TEST(ProcessTest, ProgramThatEndsNormallyLeavesNothingBehind) {
    Desktop desk;
    ASSERT_TRUE(desk.ok()) << desk.error();
    HAB hab = desk.Join();
    pid_t pid = desk.Start({"pm_core_helper", "leaver"});
    HWND h = desk.WaitForWindow("leaver");
    ASSERT_NE(h, 0u);
    ASSERT_TRUE(WinPostMsg(h, WM_QUIT, 0, 0));
    EXPECT_EQ(desk.WaitExit(pid), 0);
    // Gone at once: the program released its own entries on the way out.
    EXPECT_FALSE(WinIsWindow(hab, h));
    auto pids = pm::JoinedProcesses();
    EXPECT_EQ(std::find(pids.begin(), pids.end(), pid), pids.end());
}

TEST(ProcessTest, StaleWindowHandleIsRefusedAfterItsSlotIsReused) {
    Desktop desk;
    ASSERT_TRUE(desk.ok()) << desk.error();
    HAB hab = desk.Join();
    ASSERT_TRUE(WinRegisterClass(hab, "Stale", WinDefWindowProc, 0, 8));
    HWND old = WinCreateWindow(HWND_OBJECT, "Stale", "old", 0, 0, 0, 0, 0, 0, HWND_TOP, 1, nullptr,
                               nullptr);
    ASSERT_NE(old, 0u);
    ASSERT_TRUE(WinDestroyWindow(old));
    HWND fresh = WinCreateWindow(HWND_OBJECT, "Stale", "fresh", 0, 0, 0, 0, 0, 0, HWND_TOP, 2,
                                 nullptr, nullptr);
    ASSERT_NE(fresh, 0u);
    ASSERT_EQ(pm::HandleIndex(old), pm::HandleIndex(fresh))
        << "the new window should reuse the slot";
    EXPECT_NE(old, fresh);
    EXPECT_FALSE(WinIsWindow(hab, old));
    EXPECT_EQ(WinQueryWindowUShort(old, QWS_ID), 0u);
    EXPECT_EQ(WinQueryWindowULong(old, QWL_HMQ), 0u);
    EXPECT_FALSE(WinSetWindowText(old, "hijack"));
    EXPECT_FALSE(WinSetWindowULong(old, 0, 5));
    EXPECT_FALSE(WinPostMsg(old, WM_USER, 0, 0));
    EXPECT_EQ(WinSendMsg(old, WM_QUERYWINDOWPARAMS, 0, 0), nullptr);
    char buf[16];
    EXPECT_EQ(WinQueryWindowText(fresh, sizeof buf, buf), 5);
    EXPECT_STREQ(buf, "fresh");
    EXPECT_EQ(WinQueryWindowUShort(fresh, QWS_ID), 2u);
    EXPECT_EQ(WinQueryWindowULong(fresh, 0), 0u);
}

TEST(ProcessTest, ThreadThatEndsWithoutTerminatingLosesItsQueueAndWindows) {
    Desktop desk;
    ASSERT_TRUE(desk.ok()) << desk.error();
    HAB hab = desk.Join();
    ASSERT_TRUE(WinRegisterClass(hab, "Worker", WinDefWindowProc, 0, 0));
    HWND w = 0;
    HMQ q = 0;
    std::thread worker([&] {
        HAB th = WinInitialize(0);
        q = WinCreateMsgQueue(th, 0);
        w = WinCreateWindow(HWND_OBJECT, "Worker", "worker", 0, 0, 0, 0, 0, 0, HWND_TOP, 1, nullptr,
                            nullptr);
    });
    worker.join();
    ASSERT_NE(q, 0u);
    ASSERT_NE(w, 0u);
    EXPECT_FALSE(WinIsWindow(hab, w));
    EXPECT_FALSE(WinPostQueueMsg(q, WM_USER, 0, 0));
    EXPECT_EQ(WinSendMsg(w, WM_USER, 0, 0), nullptr);
}

TEST(ProcessTest, StaleQueueAndAnchorHandlesAreRefused) {
    Desktop desk;
    ASSERT_TRUE(desk.ok()) << desk.error();
    HAB hab = desk.Join();
    HMQ first = desk.hmq();
    ASSERT_TRUE(WinDestroyMsgQueue(first));
    HMQ second = WinCreateMsgQueue(hab, 0);
    ASSERT_NE(second, 0u);
    EXPECT_NE(first, second);
    EXPECT_FALSE(WinPostQueueMsg(first, WM_USER, 0, 0));
    EXPECT_TRUE(WinPostQueueMsg(second, WM_USER, 0, 0));
    EXPECT_FALSE(WinDestroyMsgQueue(first));
    EXPECT_TRUE(WinDestroyMsgQueue(second));
    EXPECT_TRUE(WinTerminate(hab));
    EXPECT_FALSE(WinTerminate(hab));
}

TEST(ProcessTest, ShellRunsTheProgramsGivenWithRun) {
    std::string cmd = Desktop::BinPath("pm_core_helper") + " started-by-shell";
    Desktop desk({"--run", cmd});
    ASSERT_TRUE(desk.ok()) << desk.error();
    ASSERT_NE(desk.Join(), 0u);
    HWND h = desk.WaitForWindow("started-by-shell");
    ASSERT_NE(h, 0u);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(h, HM_ADD, MPFROMLONG(1), 0)), 2u);
}

TEST(ProcessTest, ShutdownEndsTheProgramsOfTheSession) {
    Desktop desk;  // this process only maps the session: the shutdown ends joined programs
    ASSERT_TRUE(desk.ok()) << desk.error();
    pid_t pid = desk.Start({"pm_core_helper", "ended-by-shutdown"});
    ASSERT_TRUE(Desktop::WaitUntil([&] {
        auto pids = pm::JoinedProcesses();
        return std::find(pids.begin(), pids.end(), pid) != pids.end();
    }));
    pm::RequestShutdown();
    EXPECT_EQ(desk.WaitExit(pid), -15);
}

TEST(ProcessTest, WinInitializeWithoutASessionFailsAndSaysHowToStartOne) {
    std::string session = "absent-" + std::to_string(getpid());
    std::string cmd =
        "PM_SESSION=" + session + " " + Desktop::BinPath("pm_core_helper") + " nobody 2>&1";
    FILE *p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[512];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    int status = pclose(p);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);  // the helper's "WinInitialize failed"
    EXPECT_NE(out.find(session), std::string::npos) << out;
    EXPECT_NE(out.find("pmshell --headless --session \"" + session + "\""), std::string::npos)
        << out;
}

}  // namespace
