// Hooks on a private desktop: installed by one process, run inside the hooked process with
// the message's fields; HK_INPUT can discard; system-wide hooks cover every queue;
// recursion within one hook type is cut; hooks go with their queue and their installer.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include "core_protocol.h"
#include "core_test_hooks.h"
#include "pm/testing/desktop.h"

using pm::testing::Desktop;

namespace {

// Whether a process has a file of that name mapped.
bool MapsMention(pid_t pid, const char *file) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(file) != std::string::npos) return true;
    return false;
}

MRESULT EXPENTRY OwnProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == HM_ADD) return MRFROMLONG(LONGFROMMP(mp1) + 1);
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class HookTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(desk.ok()) << desk.error();
        hab = desk.Join();
        ASSERT_NE(hab, 0u);
        PVOID p = nullptr;
        ASSERT_EQ(DosAllocSharedMem(&p, CORE_HOOK_MEM, sizeof(CoreHookRecord),
                                    PAG_COMMIT | PAG_READ | PAG_WRITE),
                  NO_ERROR);
        rec = static_cast<CoreHookRecord *>(p);
        std::memset(rec, 0, sizeof *rec);
        char fail[80];
        ASSERT_EQ(DosLoadModule(fail, sizeof fail, "core_test_hooks", &hmod), NO_ERROR);
        ASSERT_EQ(DosQueryProcAddr(hmod, 0, "CoreInputHook", &inputHook), NO_ERROR);
        ASSERT_EQ(DosQueryProcAddr(hmod, 0, "CoreSendHook", &sendHook), NO_ERROR);
        ASSERT_TRUE(WinRegisterClass(hab, "HookOwn", OwnProc, 0, 0));
        own = WinCreateWindow(HWND_OBJECT, "HookOwn", "own", 0, 0, 0, 0, 0, 0, HWND_TOP, 1, nullptr,
                              nullptr);
        ASSERT_NE(own, 0u);
    }
    HWND StartHelper(const std::string &name, pid_t *pid = nullptr) {
        pid_t p = desk.Start({"pm_core_helper", name});
        if (pid) *pid = p;
        return desk.WaitForWindow(name);
    }
    ULONG CountIn(pid_t pid) const {
        for (int i = 0; i < 16; ++i)
            if (rec->pids[i] == pid) return rec->countOf[i];
        return 0;
    }
    Desktop desk;
    HAB hab = 0;
    HWND own = 0;
    HMODULE hmod = 0;
    PFN inputHook = nullptr, sendHook = nullptr;
    CoreHookRecord *rec = nullptr;
};

TEST_F(HookTest, SendHookOnAnotherProcessesQueueRunsThereAndSeesTheMessage) {
    pid_t pid;
    HWND h = StartHelper("hooked", &pid);
    ASSERT_NE(h, 0u);
    HMQ hmq = WinQueryWindowULong(h, QWL_HMQ);
    ASSERT_TRUE(WinSetHook(hab, hmq, HK_SENDMSG, sendHook, hmod));
    EXPECT_EQ(LONGFROMMR(WinSendMsg(h, HM_ADD, MPFROMLONG(5), MPFROMLONG(9))), 6u);
    EXPECT_EQ(rec->sendCount, 1u);
    EXPECT_EQ(rec->sendPid, pid);
    EXPECT_EQ(rec->sendHwnd, h);
    EXPECT_EQ(rec->sendMsg, HM_ADD + 0u);
    EXPECT_EQ(LONGFROMMP(rec->sendMp1), 5u);
    EXPECT_EQ(LONGFROMMP(rec->sendMp2), 9u);
    EXPECT_EQ(rec->sendInterTask, TRUE + 0u);
    EXPECT_EQ(rec->sendModel, ULONG(PM_MODEL_2X));        // sent through the 32-bit interface
    EXPECT_TRUE(MapsMention(pid, "core_test_hooks.so"));  // the module was loaded there
    // Not this process's queue: its own sends do not reach the hook.
    WinSendMsg(own, HM_ADD, 0, 0);
    EXPECT_EQ(rec->sendCount, 1u);
    ASSERT_TRUE(WinReleaseHook(hab, hmq, HK_SENDMSG, sendHook, hmod));
    EXPECT_FALSE(WinReleaseHook(hab, hmq, HK_SENDMSG, sendHook, hmod));
    WinSendMsg(h, HM_ADD, MPFROMLONG(5), 0);
    EXPECT_EQ(rec->sendCount, 1u);
}

TEST_F(HookTest, InputHookSeesPostedMessagesInTheHookedProcess) {
    pid_t pid;
    HWND h = StartHelper("input-hooked", &pid);
    ASSERT_NE(h, 0u);
    HMQ hmq = WinQueryWindowULong(h, QWL_HMQ);
    ASSERT_TRUE(WinSetHook(hab, hmq, HK_INPUT, inputHook, hmod));
    ASSERT_TRUE(WinPostMsg(h, WM_USER + 50, MPFROMLONG(11), MPFROMLONG(12)));
    ASSERT_TRUE(Desktop::WaitUntil([&] { return rec->inputCount >= 1; }));
    EXPECT_EQ(rec->inputPid, pid);
    EXPECT_EQ(rec->lastInput.hwnd, h);
    EXPECT_EQ(rec->lastInput.msg, WM_USER + 50u);
    EXPECT_EQ(LONGFROMMP(rec->lastInput.mp1), 11u);
    EXPECT_EQ(LONGFROMMP(rec->lastInput.mp2), 12u);
    EXPECT_NE(rec->lastInput.time, 0u);
}

// The input hook sees every message WinGetMsg is about to return, the ones the queue makes
// itself included.
TEST_F(HookTest, InputHookSeesWmPaintAndWmTimerInTheHookedProcess) {
    pid_t pid;
    HWND h = StartHelper("paint-and-timer", &pid);
    ASSERT_NE(h, 0u);
    ASSERT_TRUE(WinSetHook(hab, WinQueryWindowULong(h, QWL_HMQ), HK_INPUT, inputHook, hmod));
    struct Case {
        const char *name;
        std::function<HWND()> cause;  // gives the window the message is for
        volatile ULONG &count;
        HWND &seenFor;
    };
    const Case cases[] = {
        {"WM_PAINT of a window that is shown",
         [&] { return static_cast<HWND>(LONGFROMMR(WinSendMsg(h, HM_SHOW_WINDOW, 0, 0))); },
         rec->paintCount, rec->paintHwnd},
        {"WM_TIMER of a timer that is due",
         [&] { return WinSendMsg(h, HM_START_TIMER, MPFROMLONG(1), 0) ? h : HWND(0); },
         rec->timerCount, rec->timerHwnd},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HWND to = c.cause();
        ASSERT_NE(to, 0u);
        ASSERT_TRUE(Desktop::WaitUntil([&] { return c.count >= 1; }));
        EXPECT_EQ(c.seenFor, to);
        EXPECT_EQ(rec->inputPid, pid);
    }
    EXPECT_EQ(rec->timerId, 1u);
}

// A WM_PAINT that the input hook discards does not reach the window: its update region
// stays until a WM_PAINT gets through.
TEST_F(HookTest, InputHookDiscardingWmPaintLeavesTheWindowToPaint) {
    HWND h = StartHelper("paint-discard");
    ASSERT_NE(h, 0u);
    ASSERT_TRUE(WinSetHook(hab, WinQueryWindowULong(h, QWL_HMQ), HK_INPUT, inputHook, hmod));
    rec->discardMsg = WM_PAINT;
    HWND shown = static_cast<HWND>(LONGFROMMR(WinSendMsg(h, HM_SHOW_WINDOW, 0, 0)));
    ASSERT_NE(shown, 0u);
    ASSERT_TRUE(Desktop::WaitUntil([&] { return rec->paintCount >= 1; }));
    EXPECT_TRUE(WinQueryUpdateRect(shown, nullptr));
    // Once the hook lets it through (a posted message wakes the helper's loop), it paints.
    rec->discardMsg = 0;
    ASSERT_TRUE(WinPostMsg(h, WM_USER + 80, 0, 0));
    EXPECT_TRUE(Desktop::WaitUntil([&] { return !WinQueryUpdateRect(shown, nullptr); }));
}

TEST_F(HookTest, InputHookReturningTrueDiscardsTheMessage) {
    HWND h = StartHelper("discard");
    ASSERT_NE(h, 0u);
    HMQ hmq = WinQueryWindowULong(h, QWL_HMQ);
    ASSERT_TRUE(WinSetHook(hab, hmq, HK_INPUT, inputHook, hmod));
    rec->discardMsg = HM_DESTROY;
    ASSERT_TRUE(WinPostMsg(h, HM_DESTROY, 0, 0));
    ASSERT_TRUE(WinPostMsg(h, WM_USER + 60, 0, 0));
    ASSERT_TRUE(Desktop::WaitUntil([&] { return rec->lastInput.msg == WM_USER + 60u; }));
    EXPECT_TRUE(WinIsWindow(hab, h));  // HM_DESTROY never reached the window
    rec->discardMsg = 0;
    ASSERT_TRUE(WinPostMsg(h, HM_DESTROY, 0, 0));
    EXPECT_TRUE(Desktop::WaitUntil([&] { return !WinIsWindow(hab, h); }));
}

TEST_F(HookTest, DiscardingWorksForPeekedMessagesToo) {
    ASSERT_TRUE(WinSetHook(hab, HMQ_CURRENT, HK_INPUT, inputHook, hmod));
    rec->discardMsg = WM_USER + 1;
    ASSERT_TRUE(WinPostMsg(own, WM_USER + 1, 0, 0));
    ASSERT_TRUE(WinPostMsg(own, WM_USER + 2, 0, 0));
    QMSG q;
    ASSERT_TRUE(WinPeekMsg(hab, &q, 0, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(q.msg, WM_USER + 2u);
    ASSERT_TRUE(WinPeekMsg(hab, &q, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(q.msg, WM_USER + 2u);
    EXPECT_FALSE(WinPeekMsg(hab, &q, 0, 0, 0, PM_REMOVE));
}

TEST_F(HookTest, SystemWideHookCoversEveryQueue) {
    pid_t pa, pb;
    HWND a = StartHelper("sys-a", &pa);
    HWND b = StartHelper("sys-b", &pb);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    ASSERT_TRUE(WinSetHook(hab, 0, HK_SENDMSG, sendHook, hmod));
    WinSendMsg(a, HM_ADD, 0, 0);
    WinSendMsg(b, HM_ADD, 0, 0);
    WinSendMsg(own, HM_ADD, 0, 0);
    EXPECT_EQ(CountIn(pa), 1u);
    EXPECT_EQ(CountIn(pb), 1u);
    EXPECT_EQ(CountIn(getpid()), 1u);
    EXPECT_EQ(rec->sendInterTask, FALSE + 0u);  // the last one was this thread's own
    ASSERT_TRUE(WinReleaseHook(hab, 0, HK_SENDMSG, sendHook, hmod));
    WinSendMsg(a, HM_ADD, 0, 0);
    EXPECT_EQ(CountIn(pa), 1u);
}

// A hook procedure that sends the message it sees again: its send is hooked (a hook sees
// what other hooks send), but the send made while handling that one is not, so the chain
// ends one level deep.
TEST_F(HookTest, WhatAHookSendsIsHookedOneLevelDeep) {
    HWND h = StartHelper("recursive");
    ASSERT_NE(h, 0u);
    ASSERT_TRUE(WinSetHook(hab, WinQueryWindowULong(h, QWL_HMQ), HK_SENDMSG, sendHook, hmod));
    rec->recurse = 1;
    // The hook runs for the send and for its own send, not for the send it makes while
    // handling its own (it would go on five levels deep).
    EXPECT_EQ(LONGFROMMR(WinSendMsg(h, HM_ADD, MPFROMLONG(1), 0)), 2u);
    EXPECT_EQ(rec->sendCount, 2u);
    EXPECT_EQ(LONGFROMMR(WinSendMsg(h, HM_ADD, MPFROMLONG(1), 0)), 2u);
    EXPECT_EQ(rec->sendCount, 4u);
}

TEST_F(HookTest, AProcedureInstalledTwiceRunsOncePerMessageUntilBothAreReleased) {
    pid_t pid;
    HWND h = StartHelper("twice", &pid);
    ASSERT_NE(h, 0u);
    HMQ hmq = WinQueryWindowULong(h, QWL_HMQ);
    HWND inst = StartHelper("second-installer");
    ASSERT_NE(inst, 0u);
    ASSERT_TRUE(WinSetHook(hab, hmq, HK_SENDMSG, sendHook, hmod));
    ASSERT_EQ(
        LONGFROMMR(WinSendMsg(inst, HM_INSTALL_HOOK, MPFROMLONG(hmq), MPFROMLONG(HK_SENDMSG))), 1u);
    WinSendMsg(h, HM_ADD, 0, 0);
    EXPECT_EQ(CountIn(pid), 1u);
    ASSERT_TRUE(WinReleaseHook(hab, hmq, HK_SENDMSG, sendHook, hmod));
    WinSendMsg(h, HM_ADD, 0, 0);
    EXPECT_EQ(CountIn(pid), 2u);  // the other installation still holds
}

TEST_F(HookTest, InputHookPeekingInsideTheHookIsNotHookedAgain) {
    HWND h = StartHelper("peeker");
    ASSERT_NE(h, 0u);
    ASSERT_TRUE(WinSetHook(hab, WinQueryWindowULong(h, QWL_HMQ), HK_INPUT, inputHook, hmod));
    rec->peekInside = 1;
    for (ULONG m = 0; m < 3; ++m) ASSERT_TRUE(WinPostMsg(h, WM_USER + 70 + m, 0, 0));
    ASSERT_TRUE(Desktop::WaitUntil(
        [&] { return rec->inputCount >= 3 && rec->lastInput.msg == WM_USER + 72u; }));
    usleep(50000);
    EXPECT_EQ(rec->inputCount, 3u);  // one call per message, none for the peeks inside
}

TEST_F(HookTest, HooksOfAKilledInstallerAreReleased) {
    pid_t installer;
    HWND inst = StartHelper("installer", &installer);
    pid_t target;
    HWND h = StartHelper("target", &target);
    ASSERT_NE(inst, 0u);
    ASSERT_NE(h, 0u);
    ASSERT_EQ(
        LONGFROMMR(WinSendMsg(inst, HM_INSTALL_HOOK, MPFROMLONG(WinQueryWindowULong(h, QWL_HMQ)),
                              MPFROMLONG(HK_SENDMSG))),
        1u);
    WinSendMsg(h, HM_ADD, 0, 0);
    EXPECT_EQ(CountIn(target), 1u);
    desk.Kill(installer);
    ASSERT_EQ(desk.WaitExit(installer), -9);
    ASSERT_TRUE(Desktop::WaitUntil([&] { return !WinIsWindow(hab, inst); }));
    WinSendMsg(h, HM_ADD, 0, 0);
    EXPECT_EQ(CountIn(target), 1u);
}

TEST_F(HookTest, HookOnAQueueGoesAwayWithTheQueue) {
    pid_t pid;
    HWND h = StartHelper("short-lived", &pid);
    ASSERT_NE(h, 0u);
    HMQ hmq = WinQueryWindowULong(h, QWL_HMQ);
    ASSERT_TRUE(WinSetHook(hab, hmq, HK_SENDMSG, sendHook, hmod));
    ASSERT_TRUE(WinPostMsg(h, WM_QUIT, 0, 0));
    ASSERT_EQ(desk.WaitExit(pid), 0);
    EXPECT_FALSE(WinReleaseHook(hab, hmq, HK_SENDMSG, sendHook, hmod));
    EXPECT_FALSE(WinSetHook(hab, hmq, HK_SENDMSG, sendHook, hmod));
}

ULONG g_localHookCalls = 0;
ULONG g_localModel = 99;
VOID EXPENTRY LocalSendHook(HAB, PSMHSTRUCT psmh, BOOL) {
    if (psmh->msg != HM_ADD) return;
    ++g_localHookCalls;
    g_localModel = psmh->model;
}

TEST_F(HookTest, HookOfTheProgramFileRunsInTheInstallersOwnQueue) {
    PFN pfn = reinterpret_cast<PFN>(reinterpret_cast<void (*)()>(&LocalSendHook));
    ASSERT_TRUE(WinSetHook(hab, HMQ_CURRENT, HK_SENDMSG, pfn, 0));
    g_localHookCalls = 0;
    EXPECT_EQ(LONGFROMMR(WinSendMsg(own, HM_ADD, MPFROMLONG(1), 0)), 2u);
    EXPECT_EQ(g_localHookCalls, 1u);
    EXPECT_EQ(g_localModel, ULONG(PM_MODEL_2X));
    ASSERT_TRUE(WinReleaseHook(hab, HMQ_CURRENT, HK_SENDMSG, pfn, 0));
    WinSendMsg(own, HM_ADD, 0, 0);
    EXPECT_EQ(g_localHookCalls, 1u);
}

TEST_F(HookTest, InvalidHookRequestsAreRefused) {
    EXPECT_FALSE(WinSetHook(hab, 0, 7, sendHook, hmod));
    EXPECT_FALSE(WinSetHook(hab, 0x40017777u, HK_SENDMSG, sendHook, hmod));
    EXPECT_FALSE(WinSetHook(hab, 0, HK_SENDMSG, nullptr, hmod));
    EXPECT_FALSE(WinReleaseHook(hab, 0, HK_INPUT, inputHook, hmod));
}

}  // namespace
