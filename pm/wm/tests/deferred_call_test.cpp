// Work a thread puts off (DeferCall): it runs from the thread's own message loop once due,
// waking a loop that waits with nothing in its queue; asked for twice it runs once; a call
// made by a running call waits for a later look. A list box that scrolls in a burst puts
// its drawing off so, and may be destroyed before the drawing comes.
#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "pm/testing/desktop.h"
#include "wm/deferred_call.h"

using pm::testing::Desktop;

namespace {

std::vector<HWND> g_ran;

void Record(HWND hwnd) {
    g_ran.push_back(hwnd);
}

void PostUser(HWND hwnd) {
    g_ran.push_back(hwnd);
    WinPostMsg(hwnd, WM_USER, 0, 0);
}

void PutOffAnother(HWND hwnd) {
    g_ran.push_back(hwnd);
    pm::DeferCall(hwnd, 0, Record);
}

class DeferredCallTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(desk.ok()) << desk.error();
        hab = desk.Join();
        ASSERT_NE(hab, 0u);
        ASSERT_TRUE(WinRegisterClass(hab, "DeferTest", WinDefWindowProc, 0, 0));
        w = WinCreateWindow(HWND_OBJECT, "DeferTest", "w", 0, 0, 0, 0, 0, 0, HWND_TOP, 1, nullptr,
                            nullptr);
        ASSERT_NE(w, 0u);
        g_ran.clear();
    }
    // Lets the message loop look for messages for `ms` milliseconds.
    void Pump(int ms) {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        QMSG q;
        while (std::chrono::steady_clock::now() < end) {
            while (WinPeekMsg(hab, &q, 0, 0, 0, PM_REMOVE)) WinDispatchMsg(hab, &q);
            usleep(1000);
        }
    }
    Desktop desk;
    HAB hab = 0;
    HWND w = 0;
};

TEST_F(DeferredCallTest, ACallRunsWhenDueFromAWaitingGetMsg) {
    auto start = std::chrono::steady_clock::now();
    pm::DeferCall(w, 30, PostUser);
    QMSG q;
    // The queue is empty: the wait ends when the call is due, the call posts WM_USER.
    ASSERT_TRUE(WinGetMsg(hab, &q, 0, 0, 0));
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                  std::chrono::steady_clock::now() - start)
                  .count();
    EXPECT_EQ(q.msg, WM_USER + 0u);
    EXPECT_EQ(q.hwnd, w);
    EXPECT_GE(ms, 30);
    EXPECT_LT(ms, 800) << "the wait did not end when the call was due";
    EXPECT_EQ(g_ran, std::vector<HWND>{w});
}

TEST_F(DeferredCallTest, NotBeforeItsTimeAndOnceWhenAskedTwice) {
    pm::DeferCall(w, 200, Record);
    pm::DeferCall(w, 5, Record);  // the first time asked for stays
    Pump(20);
    EXPECT_TRUE(g_ran.empty());
    Pump(400);
    EXPECT_EQ(g_ran, std::vector<HWND>{w});
    Pump(30);
    EXPECT_EQ(g_ran.size(), 1u) << "a call runs once";
}

TEST_F(DeferredCallTest, ACallPutOffByARunningCallWaitsForALaterLook) {
    pm::DeferCall(w, 0, PutOffAnother);
    QMSG q;
    EXPECT_FALSE(WinPeekMsg(hab, &q, 0, 0, 0, PM_REMOVE));
    ASSERT_EQ(g_ran.size(), 1u) << "one look runs the due call, not the one it made";
    usleep(1000);
    EXPECT_FALSE(WinPeekMsg(hab, &q, 0, 0, 0, PM_REMOVE));
    EXPECT_EQ(g_ran.size(), 2u);
}

TEST_F(DeferredCallTest, AListBoxDestroyedWhileItsDrawingIsPutOffIsLeftAlone) {
    HWND list = WinCreateWindow(HWND_DESKTOP, WC_LISTBOX, "", WS_VISIBLE, 10, 10, 200, 200, 0,
                                HWND_TOP, 5, nullptr, nullptr);
    ASSERT_NE(list, 0u);
    for (int i = 0; i < 60; ++i)
        WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP("x"));
    // Scrolls close together: the second and later ones put the drawing off.
    for (int top = 1; top <= 10; ++top) WinSendMsg(list, LM_SETTOPINDEX, MPFROMSHORT(top), 0);
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(list, LM_QUERYTOPINDEX, 0, 0)), 10);
    ASSERT_TRUE(WinDestroyWindow(list));
    Pump(60);  // the put-off drawing comes for a window that is gone
    EXPECT_FALSE(WinIsWindow(hab, list));
}

}  // namespace
