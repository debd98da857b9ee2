// Input routing on a private desktop: injected clicks, double clicks, moves under capture
// (points left of and below the window included) and keys arrive as the right messages
// with the right parameters; disabled windows get none; a click activates its frame.
#include <gtest/gtest.h>

#define INCL_WIN
#define INCL_GPI
#include <os2.h>

#include "input/routing.h"
#include "pm/testing/desktop.h"

namespace {

MRESULT EXPENTRY Proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(desk.ok()) << desk.error();
        hab = desk.Join();
        ASSERT_TRUE(WinRegisterClass(hab, "InputTest", Proc, 0, 0));
        lower = Make("lower", 100, 100, 200, 150);
        upper = Make("upper", 250, 150, 200, 150);
    }
    HWND Make(const char *text, LONG x, LONG y, LONG cx, LONG cy) {
        HWND h = WinCreateWindow(HWND_DESKTOP, "InputTest", text, WS_VISIBLE, x, y, cx, cy, 0,
                                 HWND_TOP, 1, nullptr, nullptr);
        EXPECT_NE(h, 0u);
        return h;
    }
    // The next posted message in [first, last] (any window), or msg 0 when none is queued.
    QMSG Next(ULONG first = WM_MOUSEMOVE, ULONG last = WM_BUTTON3DBLCLK) {
        QMSG q{};
        if (!WinPeekMsg(hab, &q, 0, first, last, PM_REMOVE)) q.msg = 0;
        return q;
    }
    // A press or release at a time of its own (milliseconds; 0: now).
    HWND Click(int button, LONG x, LONG y, bool down, uint32_t time = 0) {
        pm::InputEvent e;
        e.kind = down ? pm::InputKind::ButtonDown : pm::InputKind::ButtonUp;
        e.button = button;
        e.x = x;
        e.y = y;
        e.time = time;
        return pm::RouteInput(e);
    }
    HWND Move(LONG x, LONG y) {
        pm::InputEvent e;
        e.x = x;
        e.y = y;
        return pm::RouteInput(e);
    }
    pm::testing::Desktop desk{{"--size", "640x480"}};
    HAB hab = 0;
    HWND lower = 0, upper = 0;
};

TEST_F(InputTest, ClickGoesToTheWindowUnderThePointerInWindowCoordinates) {
    // Where the windows overlap the upper one gets the click.
    EXPECT_EQ(Click(1, 260, 160, true), upper);
    QMSG q = Next();
    EXPECT_EQ(q.msg, ULONG(WM_BUTTON1DOWN));
    EXPECT_EQ(q.hwnd, upper);
    EXPECT_EQ(SHORT(SHORT1FROMMP(q.mp1)), 10);
    EXPECT_EQ(SHORT(SHORT2FROMMP(q.mp1)), 10);
    EXPECT_EQ(q.ptl.x, 260);
    EXPECT_EQ(q.ptl.y, 160);
    EXPECT_EQ(Click(1, 260, 160, false), upper);
    EXPECT_EQ(Next().msg, ULONG(WM_BUTTON1UP));
    EXPECT_EQ(Click(1, 120, 130, true), lower);
    q = Next();
    EXPECT_EQ(q.hwnd, lower);
    EXPECT_EQ(SHORT(SHORT1FROMMP(q.mp1)), 20);
    EXPECT_EQ(SHORT(SHORT2FROMMP(q.mp1)), 30);
    // Buttons 2 and 3 have their own messages.
    EXPECT_EQ(Click(2, 130, 130, true), lower);
    EXPECT_EQ(Next().msg, ULONG(WM_BUTTON2DOWN));
    EXPECT_EQ(Click(3, 130, 130, false), lower);
    EXPECT_EQ(Next().msg, ULONG(WM_BUTTON3UP));
    // The desktop itself is below everything.
    HWND desktop = WinQueryDesktopWindow(hab, 0);
    EXPECT_EQ(Move(10, 10), desktop);
}

TEST_F(InputTest, SecondQuickPressOfTheSameButtonIsADoubleClick) {
    // Event times decide: SV_DBLCLKTIME is 500 ms.
    Click(1, 120, 130, true, 10000);
    Click(1, 120, 130, false, 10050);
    Click(1, 121, 131, true, 10100);
    Click(1, 121, 131, false, 10150);
    Click(1, 121, 131, true, 10200);  // a third press starts a new pair
    ULONG want[] = {WM_BUTTON1DOWN, WM_BUTTON1UP, WM_BUTTON1DBLCLK, WM_BUTTON1UP, WM_BUTTON1DOWN};
    for (ULONG m : want) EXPECT_EQ(Next().msg, m);
    // Too late, far apart, or another button, is no double click.
    Click(1, 121, 131, true, 10800);
    Click(1, 150, 130, true, 10900);
    Click(1, 120, 130, true, 11000);
    Click(2, 120, 130, true, 11100);
    EXPECT_EQ(Next().msg, ULONG(WM_BUTTON1DOWN));
    EXPECT_EQ(Next().msg, ULONG(WM_BUTTON1DOWN));
    EXPECT_EQ(Next().msg, ULONG(WM_BUTTON1DOWN));
    EXPECT_EQ(Next().msg, ULONG(WM_BUTTON2DOWN));
}

TEST_F(InputTest, CaptureGetsMovesLeftOfAndBelowItAsNegativeCoordinates) {
    ASSERT_TRUE(WinSetCapture(HWND_DESKTOP, upper));
    EXPECT_EQ(Move(240, 140), upper);  // over the lower window, left of and below the upper
    QMSG q = Next();
    EXPECT_EQ(q.msg, ULONG(WM_MOUSEMOVE));
    EXPECT_EQ(q.hwnd, upper);
    EXPECT_EQ(SHORT(SHORT1FROMMP(q.mp1)), -10);
    EXPECT_EQ(SHORT(SHORT2FROMMP(q.mp1)), -10);
    EXPECT_EQ(Click(1, 5, 5, true), upper);
    q = Next();
    EXPECT_EQ(SHORT(SHORT1FROMMP(q.mp1)), -245);
    EXPECT_EQ(SHORT(SHORT2FROMMP(q.mp1)), -145);
    ASSERT_TRUE(WinSetCapture(HWND_DESKTOP, 0));
    EXPECT_EQ(Move(240, 140), lower);
    POINTL p{};
    WinQueryPointerPos(HWND_DESKTOP, &p);
    EXPECT_EQ(p.x, 240);
    EXPECT_EQ(p.y, 140);
}

TEST_F(InputTest, DisabledWindowGetsNoMouseInput) {
    ASSERT_TRUE(WinEnableWindow(lower, FALSE));
    EXPECT_EQ(Click(1, 120, 130, true), 0u);
    EXPECT_EQ(Move(120, 130), 0u);
    EXPECT_EQ(Next().msg, 0u);
    ASSERT_TRUE(WinEnableWindow(lower, TRUE));
    EXPECT_EQ(Click(1, 120, 130, true), lower);
}

TEST_F(InputTest, KeysGoToTheFocusWindowAsWmChar) {
    ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, lower));
    pm::InputEvent e;
    e.kind = pm::InputKind::Key;
    e.flags = KC_CHAR | KC_SCANCODE | KC_SHIFT;
    e.ch = 'A';
    e.scancode = 0x1E;
    EXPECT_EQ(pm::RouteInput(e), lower);
    QMSG q = Next(WM_CHAR, WM_CHAR);
    EXPECT_EQ(q.msg, ULONG(WM_CHAR));
    EXPECT_EQ(q.hwnd, lower);
    EXPECT_EQ(SHORT1FROMMP(q.mp1), USHORT(KC_CHAR | KC_SCANCODE | KC_SHIFT));
    EXPECT_EQ(CHAR3FROMMP(q.mp1), 1);      // repeat count
    EXPECT_EQ(CHAR4FROMMP(q.mp1), 0x1E);   // scan code
    EXPECT_EQ(SHORT1FROMMP(q.mp2), 'A');
    EXPECT_EQ(SHORT2FROMMP(q.mp2), 0);
    e = pm::InputEvent{};
    e.kind = pm::InputKind::Key;
    e.flags = KC_VIRTUALKEY | KC_SCANCODE | KC_KEYUP | KC_PREVDOWN;
    e.vk = VK_F1;
    e.scancode = 0x3B;
    pm::RouteInput(e);
    q = Next(WM_CHAR, WM_CHAR);
    EXPECT_EQ(SHORT2FROMMP(q.mp2), VK_F1);
    EXPECT_TRUE(SHORT1FROMMP(q.mp1) & KC_KEYUP);
    // The modifier state shows in mouse messages.
    e = pm::InputEvent{};
    e.kind = pm::InputKind::Key;
    e.flags = KC_VIRTUALKEY;
    e.vk = VK_CTRL;
    pm::RouteInput(e);
    Click(1, 120, 130, true);
    EXPECT_EQ(SHORT2FROMMP(Next().mp2), USHORT(KC_CTRL));
}

TEST_F(InputTest, MouseOverAWindowWithoutAPointerOfItsOwnShowsTheArrow) {
    ASSERT_TRUE(WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_TEXT, FALSE)));
    Move(120, 130);
    QMSG q = Next();
    ASSERT_EQ(q.msg, ULONG(WM_MOUSEMOVE));
    WinDispatchMsg(hab, &q);  // the default processing
    EXPECT_EQ(WinQueryPointer(HWND_DESKTOP), WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE));
}

bool g_listShown = false;
HWND ShowList() {
    g_listShown = true;
    return HWND_DESKTOP;
}

TEST_F(InputTest, CtrlEscOpensTheWindowListInsteadOfReachingAWindow) {
    WinSetFocus(HWND_DESKTOP, lower);
    pm::SetWindowListHandler(ShowList);
    pm::InputEvent e;
    e.kind = pm::InputKind::Key;
    e.flags = KC_VIRTUALKEY | KC_CTRL | KC_CHAR;
    e.vk = VK_ESC;
    e.ch = 27;
    EXPECT_EQ(pm::RouteInput(e), HWND(HWND_DESKTOP));  // what the window list handler says
    EXPECT_TRUE(g_listShown);
    EXPECT_EQ(Next(WM_CHAR, WM_CHAR).msg, 0u);
    pm::SetWindowListHandler(nullptr);
}

TEST_F(InputTest, ClickActivatesAndRaisesItsFrame) {
    WinSetActiveWindow(HWND_DESKTOP, upper);
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), upper);
    EXPECT_EQ(Click(1, 120, 130, true), lower);
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), lower);
    EXPECT_EQ(WinQueryWindow(WinQueryDesktopWindow(hab, 0), QW_TOP), lower);
    // Now on top, it gets the clicks where the two overlap.
    EXPECT_EQ(Click(1, 260, 160, true), lower);
}

}  // namespace
