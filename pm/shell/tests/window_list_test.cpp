// The desktop's window list on a private desktop, driven from the test's own process (whose
// windows are in the list): Ctrl+Esc shows it, drawn over everything; Down and Enter switch
// to the chosen program's window; Esc closes it without switching.
#include <gtest/gtest.h>

#define INCL_WIN
#define INCL_GPI
#define INCL_WINSWITCHLIST
#include <os2.h>

#include "automation/automation.h"
#include "gpi/screen.h"
#include "pm/testing/desktop.h"

using pm::testing::Desktop;

namespace {

MRESULT EXPENTRY Proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class WindowListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(desk.ok()) << desk.error();
        hab = desk.Join();
        ASSERT_TRUE(WinRegisterClass(hab, "ListTest", Proc, 0, 0));
        a = WinCreateWindow(HWND_DESKTOP, "ListTest", "alpha", WS_VISIBLE, 10, 10, 100, 100, 0,
                            HWND_TOP, 1, nullptr, nullptr);
        b = WinCreateWindow(HWND_DESKTOP, "ListTest", "beta", WS_VISIBLE, 50, 50, 100, 100, 0,
                            HWND_TOP, 2, nullptr, nullptr);
        for (HWND h : {a, b}) {
            SWCNTRL c{};
            c.hwnd = h;
            std::snprintf(c.szSwtitle, sizeof c.szSwtitle, "%s", h == a ? "Alpha" : "Beta");
            ASSERT_NE(WinAddSwitchEntry(&c), 0u);
        }
        WinSetActiveWindow(HWND_DESKTOP, a);
        screen = pm::Screen();
        ASSERT_NE(screen, nullptr);
        pm::automation::WindowQuery q;
        q.cls = "PmWindowList";
        std::vector<HWND> found;
        std::string error;
        ASSERT_TRUE(pm::automation::FindWindows(q, found, error));
        ASSERT_EQ(found.size(), 1u);
        list = found[0];
    }
    // Injects a key while this thread goes on handling its messages (pmshell sends it
    // WM_ACTIVATE and WM_SETFOCUS meanwhile).
    bool Key(const char *name) {
        std::string error;
        bool ok = pm::automation::InjectKey(name, error);
        Pump();
        return ok;
    }
    bool Shown() { return WinIsWindowVisible(list) != FALSE; }
    void Pump() {
        QMSG q;
        while (WinPeekMsg(hab, &q, 0, 0, 0, PM_REMOVE)) WinDispatchMsg(hab, &q);
    }
    // Waits for `pred` while this thread goes on handling its messages.
    bool Wait(const std::function<bool()> &pred) {
        return Desktop::WaitUntil([&] {
            Pump();
            return pred();
        });
    }
    Desktop desk{{"--size", "640x480"}};
    HAB hab = 0;
    HWND a = 0, b = 0, list = 0;
    pm::ScreenState *screen = nullptr;
};

TEST_F(WindowListTest, CtrlEscShowsTheListAndEnterSwitchesToTheChosenProgram) {
    ASSERT_TRUE(Key("Ctrl+Esc"));
    ASSERT_TRUE(Wait([&] { return Shown(); }));
    // It is drawn in the middle of the screen, on top, with its title bar.
    ASSERT_TRUE(Wait([&] {
        uint32_t p = screen->framebuffer[size_t(480 - 1 - (240 + 20)) * 640 + 320] & 0xFFFFFF;
        return p != 0x808080;
    }));
    EXPECT_EQ(WinQueryWindow(WinQueryDesktopWindow(hab, 0), QW_TOP), list);
    ASSERT_TRUE(Wait([&] { return WinQueryFocus(HWND_DESKTOP) == list; }));  // keys go to it
    ASSERT_TRUE(Key("Down"));
    ASSERT_TRUE(Key("Enter"));
    EXPECT_TRUE(Wait([&] { return WinQueryActiveWindow(HWND_DESKTOP) == b; }));
    EXPECT_TRUE(Wait([&] { return !Shown(); }));
    EXPECT_EQ(WinQueryWindow(WinQueryDesktopWindow(hab, 0), QW_TOP), b);
}

TEST_F(WindowListTest, EscClosesTheListWithoutSwitching) {
    ASSERT_TRUE(WinSetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_ZORDER));
    ASSERT_TRUE(Key("Ctrl+Esc"));
    ASSERT_TRUE(Wait([&] { return Shown(); }));
    ASSERT_TRUE(Wait([&] { return WinQueryFocus(HWND_DESKTOP) == list; }));
    ASSERT_TRUE(Key("Esc"));
    EXPECT_TRUE(Wait([&] { return !Shown(); }));
    EXPECT_EQ(WinQueryWindow(WinQueryDesktopWindow(hab, 0), QW_TOP), a);  // nothing was raised
}

}  // namespace
