// Input routing on a private desktop: injected clicks, double clicks, moves under capture
// (points left of and below the window included) and keys arrive as the right messages
// with the right parameters; moves waiting in the queue are combined; disabled windows get
// none; a click activates its frame.
#include <gtest/gtest.h>

#define INCL_WIN
#define INCL_GPI
#include <os2.h>

#include <algorithm>
#include <tuple>
#include <vector>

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

TEST_F(InputTest, MovesWaitingInTheQueueAreCombinedButNeverAcrossOtherInput) {
    // Nothing is taken until the end: the queue holds what the routing posted.
    struct Event {
        char what;  // 'm' move, 'd' press, 'u' release, 'p' a WM_USER posted by the program
        LONG x, y;
    };
    struct Case {
        const char *name;
        std::vector<Event> events;
        // What the queue then holds (mouse messages, clicks and WM_USER), with the points.
        std::vector<std::tuple<HWND *, ULONG, SHORT, SHORT>> queued;
    };
    const Case cases[] = {
        {"moves over one window: one move at the last point",
         {{'m', 110, 110}, {'m', 120, 115}, {'m', 130, 120}},
         {{&lower, WM_MOUSEMOVE, 30, 20}}},
        {"a program's own message is no input: the moves are still combined",
         {{'m', 110, 110}, {'p', 0, 0}, {'m', 130, 120}},
         {{&lower, WM_MOUSEMOVE, 30, 20}, {&lower, WM_USER, 0, 0}}},
        {"a press between moves keeps them apart",
         {{'m', 110, 110}, {'d', 110, 110}, {'m', 111, 111}, {'m', 112, 113}},
         {{&lower, WM_MOUSEMOVE, 10, 10},
          {&lower, WM_BUTTON1DOWN, 10, 10},
          {&lower, WM_MOUSEMOVE, 12, 13}}},
        {"a move over another window keeps them apart",
         {{'m', 110, 110}, {'m', 400, 200}, {'m', 120, 120}, {'m', 121, 122}},
         {{&lower, WM_MOUSEMOVE, 10, 10},
          {&upper, WM_MOUSEMOVE, 150, 50},
          {&lower, WM_MOUSEMOVE, 21, 22}}},
    };
    for (const Case &c : cases) {
        for (const Event &e : c.events) {
            if (e.what == 'm') Move(e.x, e.y);
            if (e.what == 'd' || e.what == 'u') Click(1, e.x, e.y, e.what == 'd');
            if (e.what == 'p') WinPostMsg(lower, WM_USER, 0, 0);
        }
        std::vector<QMSG> got;
        QMSG q;
        while (WinPeekMsg(hab, &q, 0, 0, 0, PM_REMOVE)) {
            if (q.msg == WM_USER || (q.msg >= WM_MOUSEMOVE && q.msg <= WM_BUTTON3DBLCLK))
                got.push_back(q);
            else
                WinDispatchMsg(hab, &q);  // painting, clicks and gestures
        }
        ASSERT_EQ(got.size(), c.queued.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i) {
            auto [hwnd, msg, x, y] = c.queued[i];
            EXPECT_EQ(got[i].hwnd, *hwnd) << c.name << " " << i;
            EXPECT_EQ(got[i].msg, msg) << c.name << " " << i;
            if (msg == WM_USER) continue;
            EXPECT_EQ(SHORT(SHORT1FROMMP(got[i].mp1)), x) << c.name << " " << i;
            EXPECT_EQ(SHORT(SHORT2FROMMP(got[i].mp1)), y) << c.name << " " << i;
        }
        // The last move carries the pointer where it was last.
        const Event &last = c.events.back();
        auto move = std::find_if(got.rbegin(), got.rend(),
                                 [](const QMSG &m) { return m.msg == WM_MOUSEMOVE; });
        ASSERT_NE(move, got.rend()) << c.name;
        EXPECT_EQ(move->ptl.x, last.x) << c.name;
        EXPECT_EQ(move->ptl.y, last.y) << c.name;
    }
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
    EXPECT_EQ(CHAR3FROMMP(q.mp1), 1);     // repeat count
    EXPECT_EQ(CHAR4FROMMP(q.mp1), 0x1E);  // scan code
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

TEST_F(InputTest, AKeyGivenByItsScanCodeIsTranslatedInTheShiftStateOfTheMoment) {
    ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, lower));
    auto key = [](UCHAR scancode, bool up) {
        pm::InputEvent e;
        e.kind = pm::InputKind::Key;
        e.scancode = scancode;
        if (up) e.flags = KC_KEYUP | KC_PREVDOWN;
        return pm::RouteInput(e);
    };
    struct Case {
        UCHAR scancode;
        bool up;
        USHORT flags, ch, vk;
    };
    const Case cases[] = {
        {0x1E, false, KC_CHAR | KC_SCANCODE, 'a', 0},
        {0x1E, true, KC_CHAR | KC_SCANCODE | KC_KEYUP | KC_PREVDOWN | KC_LONEKEY, 'a', 0},
        {0x2A, false, KC_VIRTUALKEY | KC_SCANCODE | KC_SHIFT, 0, VK_SHIFT},
        {0x1E, false, KC_CHAR | KC_SCANCODE | KC_SHIFT, 'A', 0},
        {0x0F, false, KC_VIRTUALKEY | KC_SCANCODE | KC_SHIFT, 0, VK_BACKTAB},
        {0x2A, true, KC_VIRTUALKEY | KC_SCANCODE | KC_KEYUP | KC_PREVDOWN, 0, VK_SHIFT},
        // Released after Shift: the key's own character again.
        {0x1E, true, KC_CHAR | KC_SCANCODE | KC_KEYUP | KC_PREVDOWN, 'a', 0},
        {0x54, false, KC_SCANCODE, 0, 0},  // a code the layout has no key for
    };
    for (const Case &c : cases) {
        EXPECT_EQ(key(c.scancode, c.up), lower) << int(c.scancode);
        QMSG q = Next(WM_CHAR, WM_CHAR);
        ASSERT_EQ(q.msg, ULONG(WM_CHAR)) << int(c.scancode);
        EXPECT_EQ(SHORT1FROMMP(q.mp1), c.flags) << int(c.scancode);
        EXPECT_EQ(CHAR4FROMMP(q.mp1), c.scancode);
        EXPECT_EQ(SHORT1FROMMP(q.mp2), c.ch) << int(c.scancode);
        EXPECT_EQ(SHORT2FROMMP(q.mp2), c.vk) << int(c.scancode);
    }
    key(0x0F, true);
    EXPECT_EQ(WinGetKeyState(HWND_DESKTOP, VK_BACKTAB) & 0x8000, 0);  // what its press set down
    EXPECT_EQ(WinGetKeyState(HWND_DESKTOP, VK_SHIFT) & 0x8000, 0);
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
