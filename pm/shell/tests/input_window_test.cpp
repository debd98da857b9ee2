// Input routing on a private headless desktop: injected mouse and key input reaches the
// windows of real helper processes as posted messages with the right parameters; capture,
// disabled windows, click activation and the window list behave as on the platform.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input_log.h"
#include "automation/automation.h"
#include "core/handles.h"
#include "pm/testing/desktop.h"

using inputtest::HelperLog;
using inputtest::LogEntry;
using pm::testing::Desktop;
namespace at = pm::automation;

namespace {

// Two processes: A (100,100 200x150) with a child A.child at A's (10,10) 40x40, and B
// (250,200 200x150) above A, overlapping A's upper right corner. Both add window list entries.
class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(desk.ok()) << desk.error();
        ASSERT_NE(desk.Join(), 0u);
        desk.Start({"pm_input_helper", log.path(), "A:100,100,200,150:child,switch"});
        a = desk.WaitForWindow("A");
        child = desk.WaitForWindow("A.child");
        ASSERT_TRUE(Desktop::WaitUntil([] { return at::SwitchEntries().size() == 1; }));
        desk.Start({"pm_input_helper", log.path(), "B:250,200,200,150:switch"});
        b = desk.WaitForWindow("B");
        ASSERT_TRUE(a && b && child);
        ASSERT_TRUE(Desktop::WaitUntil([] { return at::SwitchEntries().size() == 2; }));
    }

    std::vector<ULONG> Msgs(const std::string &window, std::vector<ULONG> which = {}) {
        std::vector<ULONG> out;
        for (const LogEntry &e : log.Of(window, which)) out.push_back(e.msg);
        return out;
    }

    Desktop desk;
    HelperLog log;
    HWND a = 0, b = 0, child = 0;
};

const std::vector<ULONG> kButtons1 = {WM_BUTTON1DOWN, WM_BUTTON1UP, WM_BUTTON1DBLCLK};

TEST_F(InputTest, ButtonsArriveAsDownAndUpInWindowCoordinatesWithTimeAndPointer) {
    struct Case {
        int button;
        ULONG down, up;
    };
    const Case cases[] = {{1, WM_BUTTON1DOWN, WM_BUTTON1UP},
                          {2, WM_BUTTON2DOWN, WM_BUTTON2UP},
                          {3, WM_BUTTON3DOWN, WM_BUTTON3UP}};
    for (const Case &c : cases) {
        uint32_t before = at::InputClockMs();
        ASSERT_TRUE(at::InjectClick(200, 180, c.button));
        ASSERT_TRUE(log.WaitFor("A", c.up));
        uint32_t after = at::InputClockMs();
        std::vector<LogEntry> got = log.Of("A", {c.down, c.up});
        ASSERT_EQ(got.size(), 2u) << "button " << c.button;
        for (const LogEntry &e : got) {
            EXPECT_TRUE(e.posted);
            EXPECT_EQ(e.px(), 100);  // 200,180 on the screen is 100,80 in A
            EXPECT_EQ(e.py(), 80);
            EXPECT_EQ(e.mp2, 0u);  // normal hit, no shift keys
            EXPECT_EQ(e.x, 200);   // QMSG ptl: the pointer on the screen
            EXPECT_EQ(e.y, 180);
            EXPECT_GE(e.time, before);
            EXPECT_LE(e.time, after);
        }
        EXPECT_EQ(got[0].msg, c.down);
        EXPECT_EQ(got[1].msg, c.up);
    }
    // Each click was preceded by a move to the point.
    std::vector<LogEntry> moves = log.Of("A", {WM_MOUSEMOVE});
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back().px(), 100);
    EXPECT_EQ(moves.back().py(), 80);
}

TEST_F(InputTest, SecondPressSoonAndNearIsADoubleClickAndThePressAfterStartsOver) {
    uint32_t t = at::InputClockMs();
    auto click = [&](LONG x, uint32_t when) {
        EXPECT_TRUE(at::InjectButton(x, 180, 1, true, when));
        EXPECT_TRUE(at::InjectButton(x, 180, 1, false, when));
    };
    click(200, t);
    click(200, t + 100);  // double click
    click(200, t + 200);  // starts over
    click(200, t + 1000);
    click(200, t + 1600);  // too late for a double click
    click(200, t + 3000);
    click(210, t + 3000);  // too far for a double click
    ASSERT_TRUE(log.WaitFor("A", WM_BUTTON1UP, 7));
    std::vector<ULONG> expected = {WM_BUTTON1DOWN, WM_BUTTON1UP, WM_BUTTON1DBLCLK, WM_BUTTON1UP,
                                   WM_BUTTON1DOWN, WM_BUTTON1UP, WM_BUTTON1DOWN,   WM_BUTTON1UP,
                                   WM_BUTTON1DOWN, WM_BUTTON1UP, WM_BUTTON1DOWN,   WM_BUTTON1UP,
                                   WM_BUTTON1DOWN, WM_BUTTON1UP};
    EXPECT_EQ(Msgs("A", kButtons1), expected);
    std::vector<LogEntry> dbl = log.Of("A", {WM_BUTTON1DBLCLK});
    ASSERT_EQ(dbl.size(), 1u);
    EXPECT_EQ(dbl[0].px(), 100);
    EXPECT_EQ(dbl[0].py(), 80);
}

TEST_F(InputTest, DoubleClickOfPmctlStyleClickTwice) {
    ASSERT_TRUE(at::InjectClick(200, 180, 2, true));
    ASSERT_TRUE(log.WaitFor("A", WM_BUTTON2UP, 2));
    std::vector<ULONG> expected = {WM_BUTTON2DOWN, WM_BUTTON2UP, WM_BUTTON2DBLCLK, WM_BUTTON2UP};
    EXPECT_EQ(Msgs("A", {WM_BUTTON2DOWN, WM_BUTTON2UP, WM_BUTTON2DBLCLK}), expected);
}

TEST_F(InputTest, CaptureWindowGetsMovesOutsideItWithNegativeCoordinates) {
    ASSERT_TRUE(WinSetCapture(HWND_DESKTOP, a));
    ASSERT_TRUE(at::InjectMove(40, 60));  // left of and below A
    // A takes the first move before the second comes (else the two would be combined).
    ASSERT_TRUE(log.WaitFor("A", WM_MOUSEMOVE));
    ASSERT_TRUE(at::InjectMove(400, 300));  // over B
    ASSERT_TRUE(at::InjectButton(40, 60, 1, true));
    ASSERT_TRUE(log.WaitFor("A", WM_BUTTON1DOWN));
    std::vector<LogEntry> moves = log.Of("A", {WM_MOUSEMOVE});
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0].px(), -60);
    EXPECT_EQ(moves[0].py(), -40);
    EXPECT_EQ(moves[1].px(), 300);
    EXPECT_EQ(moves[1].py(), 200);
    std::vector<LogEntry> down = log.Of("A", {WM_BUTTON1DOWN});
    EXPECT_EQ(down[0].px(), -60);
    EXPECT_EQ(down[0].py(), -40);
    EXPECT_TRUE(log.Of("B").empty());

    ASSERT_TRUE(WinSetCapture(HWND_DESKTOP, 0));
    ASSERT_TRUE(at::InjectMove(400, 300));
    ASSERT_TRUE(log.WaitFor("B", WM_MOUSEMOVE));
    std::vector<LogEntry> bMoves = log.Of("B", {WM_MOUSEMOVE});
    ASSERT_EQ(bMoves.size(), 1u);
    EXPECT_EQ(bMoves[0].px(), 150);
    EXPECT_EQ(bMoves[0].py(), 100);
    EXPECT_EQ(log.Of("A", {WM_MOUSEMOVE}).size(), 2u);
}

TEST_F(InputTest, DisabledWindowGetsNoInput) {
    ASSERT_TRUE(WinEnableWindow(b, FALSE));
    EXPECT_FALSE(at::InjectClick(400, 300));
    EXPECT_FALSE(at::InjectMove(420, 320));
    // A later click on A arrives; everything before it has been routed by then.
    ASSERT_TRUE(at::InjectClick(200, 180));
    ASSERT_TRUE(log.WaitFor("A", WM_BUTTON1UP));
    EXPECT_TRUE(log.Of("B").empty());
    EXPECT_NE(WinQueryActiveWindow(HWND_DESKTOP), b);
}

TEST_F(InputTest, DeepestChildGetsTheClickAndNothingInADisabledWindowGetsOne) {
    ASSERT_TRUE(at::InjectClick(120, 120));
    ASSERT_TRUE(log.WaitFor("A.child", WM_BUTTON1UP));
    std::vector<LogEntry> got = log.Of("A.child", {WM_BUTTON1DOWN});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].px(), 10);
    EXPECT_EQ(got[0].py(), 10);

    // A disabled child takes no clicks, and neither does its parent in its place.
    ASSERT_TRUE(WinEnableWindow(child, FALSE));
    EXPECT_FALSE(at::InjectButton(125, 120, 1, true, at::InputClockMs() + 5000));
    // A disabled top-level window: nothing inside it gets input, enabled children included.
    ASSERT_TRUE(WinEnableWindow(child, TRUE));
    ASSERT_TRUE(WinEnableWindow(a, FALSE));
    EXPECT_FALSE(at::InjectButton(125, 120, 1, true, at::InputClockMs() + 10000));
    EXPECT_FALSE(at::InjectButton(200, 180, 1, true, at::InputClockMs() + 15000));
    // Everything before a click that arrives has been routed by then.
    ASSERT_TRUE(at::InjectClick(400, 300));
    ASSERT_TRUE(log.WaitFor("B", WM_BUTTON1UP));
    EXPECT_TRUE(log.Of("A", {WM_BUTTON1DOWN}).empty());
    EXPECT_EQ(log.Of("A.child", {WM_BUTTON1DOWN}).size(), 1u);
}

TEST_F(InputTest, ClickActivatesAndRaisesTheTopLevelWindowBeforeTheButtonMessage) {
    HWND desktop = WinQueryDesktopWindow(0, 0);
    ASSERT_EQ(WinQueryWindow(desktop, QW_TOP), b);
    ASSERT_TRUE(at::InjectClick(200, 130));
    ASSERT_TRUE(log.WaitFor("A", WM_BUTTON1UP));
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), a);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), a);
    EXPECT_EQ(WinQueryWindow(desktop, QW_TOP), a);
    std::vector<LogEntry> seq = log.Of("A", {WM_ACTIVATE, WM_SETFOCUS, WM_BUTTON1DOWN});
    ASSERT_EQ(seq.size(), 3u);
    EXPECT_EQ(seq[0].msg, static_cast<ULONG>(WM_ACTIVATE));
    EXPECT_FALSE(seq[0].posted);
    EXPECT_EQ(seq[0].mp1, 1u);  // active
    EXPECT_EQ(seq[1].msg, static_cast<ULONG>(WM_SETFOCUS));
    EXPECT_EQ(seq[1].mp2, 1u);  // receiving the focus
    EXPECT_EQ(seq[2].msg, static_cast<ULONG>(WM_BUTTON1DOWN));

    // A now lies above B where they overlap, so a click there is A's.
    ASSERT_TRUE(at::InjectClick(275, 225));
    ASSERT_TRUE(log.WaitFor("A", WM_BUTTON1UP, 2));
    EXPECT_TRUE(log.Of("B", {WM_BUTTON1DOWN}).empty());
    EXPECT_EQ(log.Of("A", {WM_ACTIVATE}).size(), 1u);  // already active: no second activation

    ASSERT_TRUE(at::InjectClick(400, 300));
    ASSERT_TRUE(log.WaitFor("B", WM_BUTTON1UP));
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), b);
    EXPECT_EQ(WinQueryWindow(desktop, QW_TOP), b);
    std::vector<LogEntry> aAct = log.Of("A", {WM_ACTIVATE});
    ASSERT_EQ(aAct.size(), 2u);
    EXPECT_EQ(aAct[1].mp1, 0u);  // A deactivated
    std::vector<LogEntry> bAct = log.Of("B", {WM_ACTIVATE});
    ASSERT_EQ(bAct.size(), 1u);
    EXPECT_EQ(bAct[0].mp1, 1u);
}

TEST_F(InputTest, KeysGoToTheFocusWindowAsWmCharWithFlagsCharacterVirtualKeyAndScanCode) {
    struct Case {
        const char *name;
        USHORT flags;
        USHORT ch;
        USHORT vk;
        UCHAR scancode;
    };
    const Case cases[] = {
        {"a", KC_CHAR | KC_SCANCODE, 'a', 0, 0x1E},
        {"A", KC_CHAR | KC_SCANCODE | KC_SHIFT, 'A', 0, 0x1E},
        {"b", KC_CHAR | KC_SCANCODE, 'b', 0, 0x30},  // shift released again
        {"enter", KC_CHAR | KC_VIRTUALKEY | KC_SCANCODE, '\r', VK_NEWLINE, 0x1C},
        {"f5", KC_VIRTUALKEY | KC_SCANCODE, 0, VK_F5, 0x3F},
        {"ctrl+c", KC_SCANCODE | KC_CTRL, 'c', 0, 0x2E},
        {"alt+x", KC_SCANCODE | KC_ALT, 'x', 0, 0x2D},
        // The back tab types no character.
        {"shift+tab", KC_VIRTUALKEY | KC_SCANCODE | KC_SHIFT, 0, VK_BACKTAB, 0x0F},
        // The cursor block's own scan code, not the keypad's.
        {"left", KC_VIRTUALKEY | KC_SCANCODE, 0, VK_LEFT, 0x63},
    };
    ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, b));
    std::string error;
    for (const Case &c : cases)
        ASSERT_TRUE(at::InjectKey(c.name, error)) << c.name << ": " << error;
    ASSERT_TRUE(at::InjectKey("alt", error));  // alone: its release is a lone key
    ASSERT_TRUE(at::InjectKey("z", error));
    ASSERT_TRUE(Desktop::WaitUntil([&] {
        for (const LogEntry &e : log.Of("B", {WM_CHAR}))
            if ((e.mp2 & 0xffff) == 'z' && (e.mp1 & KC_KEYUP)) return true;
        return false;
    }));
    std::vector<LogEntry> chars = log.Of("B", {WM_CHAR});
    EXPECT_TRUE(log.Of("A", {WM_CHAR}).empty());
    size_t from = 0;
    for (const Case &c : cases) {
        // The key's press, after the presses of its modifiers, then its release.
        size_t i = from;
        while (i < chars.size() && !(((chars[i].mp2 & 0xffff) == c.ch) &&
                                     ((chars[i].mp2 >> 16) == c.vk) && !(chars[i].mp1 & KC_KEYUP)))
            ++i;
        ASSERT_LT(i, chars.size()) << c.name;
        const LogEntry &down = chars[i];
        EXPECT_TRUE(down.posted);
        EXPECT_EQ(down.mp1 & 0xffff, c.flags) << c.name;
        EXPECT_EQ((down.mp1 >> 16) & 0xff, 1u) << c.name;  // repeat count
        EXPECT_EQ((down.mp1 >> 24) & 0xff, c.scancode) << c.name;
        ASSERT_LT(i + 1, chars.size());
        const LogEntry &up = chars[i + 1];
        EXPECT_EQ(up.mp2, down.mp2) << c.name;
        // Nothing else went down or up meanwhile: a lone key.
        EXPECT_EQ(up.mp1 & 0xffff, c.flags | KC_KEYUP | KC_PREVDOWN | KC_LONEKEY) << c.name;
        from = i + 2;
    }
    // A modifier released after another key went down is no lone key; Alt on its own is.
    int altUps = 0, loneAltUps = 0;
    for (const LogEntry &e : chars) {
        USHORT vk = static_cast<USHORT>(e.mp2 >> 16);
        if (!(e.mp1 & KC_KEYUP)) continue;
        if (vk == VK_CTRL) {
            EXPECT_FALSE(e.mp1 & KC_LONEKEY);
        }
        if (vk == VK_ALT) {
            ++altUps;
            if (e.mp1 & KC_LONEKEY) ++loneAltUps;
        }
    }
    EXPECT_EQ(altUps, 2);  // alt+x and alt alone
    EXPECT_EQ(loneAltUps, 1);
}

TEST_F(InputTest, TypedTextArrivesAsCharactersInOrder) {
    ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, a));
    const std::string text = "Hi there, A-1!";
    ASSERT_TRUE(at::InjectText(text));
    std::string got;
    ASSERT_TRUE(Desktop::WaitUntil([&] {
        got.clear();
        for (const LogEntry &e : log.Of("A", {WM_CHAR}))
            if ((e.mp1 & KC_CHAR) && !(e.mp1 & KC_KEYUP)) got += static_cast<char>(e.mp2 & 0xff);
        return got.size() >= text.size();
    }));
    EXPECT_EQ(got, text);
}

TEST_F(InputTest, WindowListOpensOnCtrlEscAndSwitchesToTheChosenEntry) {
    std::vector<SWENTRY> entries = at::SwitchEntries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_STREQ(entries[0].swctl.szSwtitle, "A");
    EXPECT_STREQ(entries[1].swctl.szSwtitle, "B");
    std::string error;
    at::WindowQuery q;
    q.cls = "PmWindowList";
    std::vector<HWND> found;
    ASSERT_TRUE(at::FindWindows(q, found, error));
    ASSERT_EQ(found.size(), 1u);
    HWND list = found[0];
    HWND desktop = WinQueryDesktopWindow(0, 0);

    // Ctrl+Esc, Down, Enter: the second entry.
    ASSERT_TRUE(at::InjectKey("ctrl+esc", error)) << error;
    EXPECT_TRUE(WinIsWindowVisible(list));
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), list);
    EXPECT_EQ(WinQueryWindow(desktop, QW_TOP), list);
    ASSERT_TRUE(at::InjectKey("down", error));
    ASSERT_TRUE(at::InjectKey("enter", error));
    // The keys are posted to the list: their effect follows soon after.
    EXPECT_TRUE(Desktop::WaitUntil([&] { return WinQueryActiveWindow(HWND_DESKTOP) == b; }));
    EXPECT_FALSE(WinIsWindowVisible(list));
    EXPECT_EQ(WinQueryWindow(desktop, QW_TOP), b);

    // Ctrl+Esc, Enter: the first entry, raised above B.
    ASSERT_TRUE(at::InjectKey("ctrl+esc", error));
    ASSERT_TRUE(at::InjectKey("enter", error));
    EXPECT_TRUE(Desktop::WaitUntil([&] { return WinQueryActiveWindow(HWND_DESKTOP) == a; }));
    EXPECT_EQ(WinQueryWindow(desktop, QW_TOP), a);

    // Ctrl+Esc, Esc: nothing chosen, A stays active.
    // Input waits its turn while pmshell still switches: the list opens when it comes.
    ASSERT_TRUE(at::InjectKey("ctrl+esc", error));
    EXPECT_TRUE(Desktop::WaitUntil([&] { return WinQueryActiveWindow(HWND_DESKTOP) == list; }));
    ASSERT_TRUE(at::InjectKey("esc", error));
    EXPECT_TRUE(Desktop::WaitUntil([&] { return WinQueryActiveWindow(HWND_DESKTOP) == a; }));
    EXPECT_FALSE(WinIsWindowVisible(list));
    // The presses of Down, Enter and Esc went to the list, never to the windows behind it
    // (releases after a switch go to the new focus window, as they should).
    for (const LogEntry &e : log.Of("", {WM_CHAR})) {
        USHORT vk = static_cast<USHORT>(e.mp2 >> 16);
        if (!(e.mp1 & KC_KEYUP)) {
            EXPECT_TRUE(vk != VK_DOWN && vk != VK_NEWLINE && vk != VK_ESC) << e.window << " " << vk;
        }
    }
}

TEST_F(InputTest, ClickOnAWindowListRowSwitchesToThatEntry) {
    std::string error;
    ASSERT_TRUE(at::ShowWindowList());
    HWND list = WinQueryActiveWindow(HWND_DESKTOP);
    SWP swp;
    ASSERT_TRUE(WinQueryWindowPos(list, &swp));
    ASSERT_EQ(swp.cy, 2 * 20 + 8);  // two rows of 20 and a margin of 4 around them
    // The second row from the top: B.
    LONG x = swp.x + swp.cx / 2, y = swp.y + swp.cy - 4 - 20 - 10;
    ASSERT_TRUE(at::InjectClick(x, y));
    EXPECT_TRUE(Desktop::WaitUntil([&] { return WinQueryActiveWindow(HWND_DESKTOP) == b; }));
    EXPECT_FALSE(WinIsWindowVisible(list));
    EXPECT_TRUE(log.Of("B", {WM_BUTTON1DOWN}).empty());  // the click was the list's
}

TEST_F(InputTest, SwitchRequestActivatesTheEntrysWindow) {
    std::vector<SWENTRY> entries = at::SwitchEntries();
    ASSERT_EQ(entries.size(), 2u);
    ASSERT_TRUE(at::SwitchTo(entries[0].hswitch));
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), a);
    EXPECT_EQ(WinQueryWindow(WinQueryDesktopWindow(0, 0), QW_TOP), a);
    ASSERT_TRUE(log.WaitFor("A", WM_ACTIVATE));
    EXPECT_FALSE(at::SwitchTo(pm::MakeHandle(pm::HandleKind::Switch, 1, 0xFFFF)));  // no such entry
}

}  // namespace
