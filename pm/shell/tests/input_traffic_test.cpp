// The message traffic of mouse and keyboard actions on a private headless desktop, as a
// message monitor sees it in a real helper process: for each action the messages in their
// order, to their windows, with their parameters (points, hit-test answers, key flags,
// characters, virtual keys and scan codes). Each step of an action is checked before the
// next is injected, so no pointer move waits in a queue long enough to be combined.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "input_log.h"
#include "automation/automation.h"
#include "pm/testing/desktop.h"
#include "shell/shell_requests.h"

using inputtest::HelperLog;
using inputtest::LogEntry;
using pm::testing::Desktop;
namespace at = pm::automation;

namespace {

// One expected line of the helper's log.
struct Msg {
    std::string kind;  // "post", "send", "got"
    std::string window;
    ULONG msg;
    uintptr_t mp1, mp2;
};

uintptr_t Pack(ULONG lo, ULONG hi) {
    return reinterpret_cast<uintptr_t>(MPFROM2SHORT(lo, hi));
}

// A mouse message at (x, y) of the window with the hit-test answer and key flags in mp2.
Msg Mouse(const std::string &w, ULONG msg, SHORT x, SHORT y, SHORT hit = HT_NORMAL,
          USHORT keys = 0) {
    return Msg{"post", w, msg, Pack(USHORT(x), USHORT(y)), Pack(USHORT(hit), keys)};
}
// A gesture at (x, y) of the window, from the pointing device.
Msg Gesture(const std::string &w, ULONG msg, SHORT x, SHORT y) {
    return Msg{"post", w, msg, Pack(USHORT(x), USHORT(y)), TRUE};
}
Msg HitTest(const std::string &w, SHORT x, SHORT y) {
    return Msg{"send", w, WM_HITTEST, Pack(USHORT(x), USHORT(y)), 0};
}

// A key as WM_CHAR reports it.
struct Key {
    USHORT flags;
    USHORT ch, vk;
    UCHAR scancode;
};
// The WM_CHAR of a key and the WM_TRANSLATEACCEL that offers it to the accelerators.
std::vector<Msg> Char(const std::string &w, const Key &k) {
    uintptr_t mp1 = reinterpret_cast<uintptr_t>(MPFROMSH2CH(k.flags, 1, k.scancode));
    uintptr_t mp2 = Pack(k.ch, k.vk);
    return {Msg{"post", w, WM_CHAR, mp1, mp2}, Msg{"send", w, WM_TRANSLATEACCEL, mp1, mp2}};
}

std::string Show(const std::string &kind, const std::string &window, ULONG msg, uintptr_t mp1,
                 uintptr_t mp2) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%s %s 0x%lx 0x%lx 0x%lx", kind.c_str(), window.c_str(),
                  static_cast<unsigned long>(msg), static_cast<unsigned long>(mp1),
                  static_cast<unsigned long>(mp2));
    return buf;
}
std::string Show(const Msg &m) {
    return Show(m.kind, m.window, m.msg, m.mp1, m.mp2);
}
std::string Show(const LogEntry &e) {
    return Show(e.kind, e.window, e.msg, e.mp1, e.mp2);
}

// Sends one event to pmshell's input window as automation does, a key by its scan code.
bool SendKeyEvent(UCHAR scancode, bool up) {
    pm::InputEvent e;
    e.kind = pm::InputKind::Key;
    e.scancode = scancode;
    if (up) e.flags = KC_KEYUP | KC_PREVDOWN;
    MPARAM mp1, mp2;
    pm::PackInput(e, mp1, mp2);
    HWND input = pm::shell::FindInputWindow();
    return input && SHORT1FROMMR(WinSendMsg(input, pm::shell::kRequestInput, mp1, mp2)) != 0;
}

// Sends a press or release of button 1 at a screen point to pmshell's input window, as the
// display posts its events: the call does not wait until the event was processed.
bool SendButtonEvent(LONG x, LONG y, bool down) {
    pm::InputEvent e;
    e.kind = down ? pm::InputKind::ButtonDown : pm::InputKind::ButtonUp;
    e.button = 1;
    e.x = x;
    e.y = y;
    MPARAM mp1, mp2;
    pm::PackInput(e, mp1, mp2);
    HWND input = pm::shell::FindInputWindow();
    return input && SHORT1FROMMR(WinSendMsg(input, pm::shell::kRequestInput, mp1, mp2)) != 0;
}

// A step of an action: one injected event and the log lines it gives.
struct Step {
    char what;  // 'm' move, 'd' press, 'u' release
    LONG x, y;  // screen point
    int button;
    uint32_t ms;  // time of a press or release after the action began
    std::vector<Msg> expect;
};

// A desktop with one helper process and a way of checking its log line by line.
class TrafficTest : public ::testing::Test {
  protected:
    void StartHelper(std::vector<std::string> windows) {
        ASSERT_TRUE(desk.ok()) << desk.error();
        ASSERT_NE(desk.Join(), 0u);
        std::vector<std::string> args = {"pm_input_helper", log.path()};
        args.insert(args.end(), windows.begin(), windows.end());
        desk.Start(args);
    }

    // The log lines a step is checked against: everything but the activation and focus
    // changes (their traffic is the window manager's).
    std::vector<LogEntry> Lines() {
        std::vector<LogEntry> out;
        for (const LogEntry &e : log.Read())
            if (e.msg != WM_ACTIVATE && e.msg != WM_SETFOCUS) out.push_back(e);
        return out;
    }

    // Waits until the lines after those checked so far hold `expect`, compares them in order
    // and takes them as checked; lines beyond them are left for the next step.
    void ExpectNext(const std::vector<Msg> &expect, const std::string &what) {
        std::vector<LogEntry> lines;
        bool arrived = Desktop::WaitUntil([&] {
            lines = Lines();
            return lines.size() >= checked + expect.size();
        });
        std::string got;
        for (size_t i = checked; i < lines.size(); ++i) got += "\n  " + Show(lines[i]);
        ASSERT_TRUE(arrived) << what << ": expected " << expect.size() << " lines, got" << got;
        for (size_t i = 0; i < expect.size(); ++i) {
            const LogEntry &e = lines[checked + i];
            EXPECT_EQ(Show(e), Show(expect[i])) << what << ", line " << i << "; lines:" << got;
        }
        checked += expect.size();
    }

    // Everything logged so far is taken as checked.
    void SkipLogged() { checked = Lines().size(); }

    // Waits for the marker window's next move after a move to it.
    void MarkerMove(LONG dx = 1) {
        size_t before = log.Of("M", {WM_MOUSEMOVE}).size();
        ASSERT_TRUE(at::InjectMove(kMarker.x + dx, kMarker.y + dx));
        ASSERT_TRUE(log.WaitFor("M", WM_MOUSEMOVE, before + 1));
    }

    // Injects the steps of an action in turn, each checked before the next; with `marker`
    // a move to the marker window then shows that nothing else came of the action.
    void Run(const std::string &name, const std::vector<Step> &steps, bool marker = true) {
        uint32_t t0 = at::InputClockMs() + 100000 * ++actions;  // apart from every other press
        for (size_t i = 0; i < steps.size(); ++i) {
            const Step &s = steps[i];
            // Whether a window took the event shows in the log.
            if (s.what == 'm')
                at::InjectMove(s.x, s.y);
            else
                at::InjectButton(s.x, s.y, s.button, s.what == 'd', t0 + s.ms);
            ExpectNext(s.expect, name + ", step " + std::to_string(i + 1));
        }
        if (marker) ExpectMarker(name);
    }

    // A move to the marker window is the next line: nothing else came of what went before.
    void ExpectMarker(const std::string &what) {
        ASSERT_TRUE(at::InjectMove(kMarker.x + 5, kMarker.y + 5));
        ExpectNext({Mouse("M", WM_MOUSEMOVE, 5, 5)}, what + ", then the marker");
    }

    Desktop desk;
    HelperLog log;
    size_t checked = 0;
    int actions = 0;
    static constexpr POINTL kMarker{900, 600};  // the marker window M, 50x50
};

// Window A at 100,100 (200x150) and the marker window; A is active.
class PointerTraffic : public TrafficTest {
  protected:
    void SetUp() override {
        StartHelper({"A:100,100,200,150", "M:900,600,50,50"});
        ASSERT_NE(desk.WaitForWindow("M"), 0u);
        ASSERT_TRUE(at::InjectClick(290, 240));
        ASSERT_TRUE(log.WaitFor("A", WM_SINGLESELECT));
        MarkerMove();
        SkipLogged();
    }
};

TEST_F(PointerTraffic, EachActionGivesItsMessagesInOrderWithTheirParameters) {
    const std::string A = "A";
    const struct {
        const char *name;
        std::vector<Step> steps;
    } cases[] = {
        {"pointer move", {{'m', 200, 180, 0, 0, {Mouse(A, WM_MOUSEMOVE, 100, 80)}}}},
        {"click with button 1",
         {{'d', 200, 180, 1, 0, {Mouse(A, WM_BUTTON1DOWN, 100, 80)}},
          {'u',
           200,
           180,
           1,
           50,
           {Mouse(A, WM_BUTTON1UP, 100, 80), Mouse(A, WM_BUTTON1CLICK, 100, 80),
            Gesture(A, WM_SINGLESELECT, 100, 80)}}}},
        {"click with button 2",
         {{'d', 200, 180, 2, 0, {Mouse(A, WM_BUTTON2DOWN, 100, 80)}},
          {'u',
           200,
           180,
           2,
           50,
           {Mouse(A, WM_BUTTON2UP, 100, 80), Mouse(A, WM_BUTTON2CLICK, 100, 80),
            Gesture(A, WM_CONTEXTMENU, 100, 80)}}}},
        {"click with button 3",
         {{'d', 200, 180, 3, 0, {Mouse(A, WM_BUTTON3DOWN, 100, 80)}},
          {'u',
           200,
           180,
           3,
           50,
           {Mouse(A, WM_BUTTON3UP, 100, 80), Mouse(A, WM_BUTTON3CLICK, 100, 80)}}}},
        {"double click with button 1",
         {{'d', 200, 180, 1, 0, {Mouse(A, WM_BUTTON1DOWN, 100, 80)}},
          {'u',
           200,
           180,
           1,
           50,
           {Mouse(A, WM_BUTTON1UP, 100, 80), Mouse(A, WM_BUTTON1CLICK, 100, 80),
            Gesture(A, WM_SINGLESELECT, 100, 80)}},
          {'d',
           201,
           181,
           1,
           100,
           {Mouse(A, WM_BUTTON1DBLCLK, 101, 81), Gesture(A, WM_OPEN, 101, 81)}},
          {'u', 201, 181, 1, 150, {Mouse(A, WM_BUTTON1UP, 101, 81)}}}},
        {"double click with button 2",
         {{'d', 200, 180, 2, 0, {Mouse(A, WM_BUTTON2DOWN, 100, 80)}},
          {'u',
           200,
           180,
           2,
           50,
           {Mouse(A, WM_BUTTON2UP, 100, 80), Mouse(A, WM_BUTTON2CLICK, 100, 80),
            Gesture(A, WM_CONTEXTMENU, 100, 80)}},
          {'d', 200, 180, 2, 100, {Mouse(A, WM_BUTTON2DBLCLK, 100, 80)}},
          {'u', 200, 180, 2, 150, {Mouse(A, WM_BUTTON2UP, 100, 80)}}}},
        {"a move within the motion threshold is still a click",
         {{'d', 200, 180, 1, 0, {Mouse(A, WM_BUTTON1DOWN, 100, 80)}},
          {'m', 203, 176, 0, 0, {Mouse(A, WM_MOUSEMOVE, 103, 76)}},
          {'u',
           204,
           176,
           1,
           50,
           {Mouse(A, WM_BUTTON1UP, 104, 76), Mouse(A, WM_BUTTON1CLICK, 104, 76),
            Gesture(A, WM_SINGLESELECT, 104, 76)}}}},
        {"a release beyond the threshold is no click",
         {{'d', 200, 180, 1, 0, {Mouse(A, WM_BUTTON1DOWN, 100, 80)}},
          {'u', 210, 180, 1, 50, {Mouse(A, WM_BUTTON1UP, 110, 80)}}}},
        {"drag with button 1",
         {{'d', 200, 180, 1, 0, {Mouse(A, WM_BUTTON1DOWN, 100, 80)}},
          {'m', 202, 181, 0, 0, {Mouse(A, WM_MOUSEMOVE, 102, 81)}},
          {'m',
           210,
           180,
           0,
           0,
           {Mouse(A, WM_MOUSEMOVE, 110, 80), Mouse(A, WM_BUTTON1MOTIONSTART, 110, 80),
            Gesture(A, WM_BEGINSELECT, 110, 80)}},
          {'m', 230, 190, 0, 0, {Mouse(A, WM_MOUSEMOVE, 130, 90)}},
          {'u',
           230,
           190,
           1,
           500,
           {Mouse(A, WM_BUTTON1UP, 130, 90), Mouse(A, WM_BUTTON1MOTIONEND, 130, 90),
            Gesture(A, WM_ENDSELECT, 130, 90)}}}},
        {"drag with button 2",
         {{'d', 200, 180, 2, 0, {Mouse(A, WM_BUTTON2DOWN, 100, 80)}},
          {'m',
           200,
           190,
           0,
           0,
           {Mouse(A, WM_MOUSEMOVE, 100, 90), Mouse(A, WM_BUTTON2MOTIONSTART, 100, 90),
            Gesture(A, WM_BEGINDRAG, 100, 90)}},
          {'u',
           200,
           195,
           2,
           500,
           {Mouse(A, WM_BUTTON2UP, 100, 95), Mouse(A, WM_BUTTON2MOTIONEND, 100, 95),
            Gesture(A, WM_ENDDRAG, 100, 95)}}}},
        {"drag with button 3",
         {{'d', 200, 180, 3, 0, {Mouse(A, WM_BUTTON3DOWN, 100, 80)}},
          {'m',
           190,
           170,
           0,
           0,
           {Mouse(A, WM_MOUSEMOVE, 90, 70), Mouse(A, WM_BUTTON3MOTIONSTART, 90, 70)}},
          {'u',
           190,
           170,
           3,
           500,
           {Mouse(A, WM_BUTTON3UP, 90, 70), Mouse(A, WM_BUTTON3MOTIONEND, 90, 70)}}}},
        {"a drag out of the window ends where the release goes",
         {{'d', 290, 180, 1, 0, {Mouse(A, WM_BUTTON1DOWN, 190, 80)}},
          {'m',
           298,
           180,
           0,
           0,
           {Mouse(A, WM_MOUSEMOVE, 198, 80), Mouse(A, WM_BUTTON1MOTIONSTART, 198, 80),
            Gesture(A, WM_BEGINSELECT, 198, 80)}},
          {'u',
           905,
           605,
           1,
           500,
           {Mouse("M", WM_BUTTON1UP, 5, 5), Mouse("M", WM_BUTTON1MOTIONEND, 5, 5),
            Gesture("M", WM_ENDSELECT, 5, 5)}}}},
    };
    for (const auto &c : cases) Run(c.name, c.steps);
}

TEST_F(PointerTraffic, TheShiftStateShowsInMouseMessagesAndAShiftedClickIsNoSelection) {
    const std::string A = "A";
    ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, desk.WaitForWindow("A")));
    ASSERT_TRUE(SendKeyEvent(0x2A, false));  // left shift held
    ExpectNext(Char(A, {KC_VIRTUALKEY | KC_SCANCODE | KC_SHIFT, 0, VK_SHIFT, 0x2A}), "shift");
    Run("click with shift",
        {{'d', 200, 180, 1, 0, {Mouse(A, WM_BUTTON1DOWN, 100, 80, HT_NORMAL, KC_SHIFT)}},
         {'u',
          200,
          180,
          1,
          50,
          {Mouse(A, WM_BUTTON1UP, 100, 80, HT_NORMAL, KC_SHIFT),
           Mouse(A, WM_BUTTON1CLICK, 100, 80, HT_NORMAL, KC_SHIFT)}}},
        false);
    ASSERT_TRUE(SendKeyEvent(0x2A, true));
    // No other key went down meanwhile: the shift key is a lone key (buttons are no keys).
    ExpectNext(Char(A, {KC_VIRTUALKEY | KC_SCANCODE | KC_KEYUP | KC_PREVDOWN | KC_LONEKEY, 0,
                        VK_SHIFT, 0x2A}),
               "shift released");
    ExpectMarker("click with shift");
}

// Windows P0..P6 (200x150, in two rows) each with a child Pn.child at (10,10) 40x40 of a
// class with CS_HITTEST, answering WM_HITTEST as kAnswers says; a plain window U under a
// window T of such a class that lets everything through; the marker window.
class HitTestTraffic : public TrafficTest {
  protected:
    void SetUp() override {
        std::vector<std::string> windows;
        for (size_t n = 0; n < std::size(kAnswers); ++n) {
            char layout[80];
            std::snprintf(layout, sizeof layout, "P%zu:%ld,%ld,200,150:childhit=%s", n, long(X(n)),
                          long(Y(n)), kAnswers[n]);
            windows.push_back(layout);
        }
        windows.push_back("U:100,100,200,150");
        windows.push_back("T:150,120,200,150:hit=transparent");
        windows.push_back("M:900,600,50,50");
        StartHelper(windows);
        ASSERT_NE(desk.WaitForWindow("M"), 0u);
    }
    static LONG X(size_t n) { return 20 + 210 * static_cast<LONG>(n % 4); }
    static LONG Y(size_t n) { return n < 4 ? 400 : 580; }

    // Activates Pn with a click beside its child, then takes the log so far as checked.
    void Activate(size_t n) {
        std::string name = "P" + std::to_string(n);
        ASSERT_TRUE(at::InjectClick(X(n) + 150, Y(n) + 100));
        ASSERT_TRUE(log.WaitFor(name, WM_SINGLESELECT));
        MarkerMove();
        SkipLogged();
    }

    static constexpr const char *kAnswers[] = {"normal",  "transparent", "discard", "error",
                                               "default", "default",     "7"};
};

TEST_F(HitTestTraffic, TheAnswerToWmHitTestDecidesWhereEachMouseMessageGoes) {
    const struct {
        size_t window;   // Pn
        bool disabled;   // the child is disabled first
        const char *to;  // where the messages go: "child", "parent" or nothing
        long alarms;     // WA_ERROR alarms the move and click sound
    } cases[] = {
        {0, false, "child", 0},   // HT_NORMAL delivers
        {1, false, "parent", 0},  // HT_TRANSPARENT: to the window below, the parent
        {2, false, nullptr, 0},   // HT_DISCARD drops the message
        {3, false, nullptr, 1},   // HT_ERROR drops it and the press sounds the alarm
        {4, false, "child", 0},   // WinDefWindowProc: an enabled window is HT_NORMAL
        {5, true, nullptr, 1},    // ... and a disabled one HT_ERROR
        {6, false, "child", 0},   // any other answer delivers, and the message carries it
    };
    for (const auto &c : cases) {
        std::string p = "P" + std::to_string(c.window), child = p + ".child";
        if (c.disabled) {
            HWND h = desk.WaitForWindow(child);
            ASSERT_TRUE(WinEnableWindow(h, FALSE));
        }
        Activate(c.window);
        long before = at::AlarmCounts()[WA_ERROR];
        // (20, 20) in the child is (30, 30) in its parent.
        LONG x = X(c.window) + 30, y = Y(c.window) + 30;
        std::string to = c.to ? (std::string(c.to) == "child" ? child : p) : "";
        SHORT lx = to == child ? 20 : 30, ly = lx;
        // The answer the delivered messages carry: the child's own, HT_NORMAL from below.
        SHORT hit = to == child && c.window == 6 ? 7 : HT_NORMAL;
        auto deliver = [&](std::vector<Msg> msgs) {
            std::vector<Msg> out = {HitTest(child, 20, 20)};
            if (!to.empty())
                for (Msg m : msgs) {
                    m.window = to;
                    if (m.msg != WM_SINGLESELECT) m.mp2 = Pack(USHORT(hit), 0);
                    out.push_back(m);
                }
            return out;
        };
        Run(p + " answering " + kAnswers[c.window] + (c.disabled ? " (disabled)" : ""),
            {{'m', x, y, 0, 0, deliver({Mouse("", WM_MOUSEMOVE, lx, ly)})},
             {'d', x, y, 1, 0, deliver({Mouse("", WM_BUTTON1DOWN, lx, ly)})},
             {'u', x, y, 1, 50,
              deliver({Mouse("", WM_BUTTON1UP, lx, ly), Mouse("", WM_BUTTON1CLICK, lx, ly),
                       Gesture("", WM_SINGLESELECT, lx, ly)})}});
        EXPECT_EQ(at::AlarmCounts()[WA_ERROR] - before, c.alarms) << p;
    }
}

TEST_F(HitTestTraffic, ATransparentTopLevelWindowLetsMovesThroughToTheWindowBelow) {
    SkipLogged();
    // (160, 130) lies in T (at 10,10 of it) and in U below it (at 60,30).
    Run("move over a transparent window",
        {{'m', 160, 130, 0, 0, {HitTest("T", 10, 10), Mouse("U", WM_MOUSEMOVE, 60, 30)}},
         {'m', 120, 110, 0, 0, {Mouse("U", WM_MOUSEMOVE, 20, 10)}}});  // U alone
}

TEST_F(HitTestTraffic, TheCaptureWindowIsNotAsked) {
    Activate(0);
    HWND child = desk.WaitForWindow("P0.child");
    ASSERT_TRUE(WinSetCapture(HWND_DESKTOP, child));
    Run("move while the child holds the capture",
        {{'m', X(0) + 30, Y(0) + 30, 0, 0, {Mouse("P0.child", WM_MOUSEMOVE, 20, 20)}},
         {'m', 910, 610, 0, 0, {Mouse("P0.child", WM_MOUSEMOVE, 880, 200)}}},
        false);
    ASSERT_TRUE(WinSetCapture(HWND_DESKTOP, 0));
    ExpectMarker("the capture released");
}

// Keys: A (with a child A.child) translates F2 as an accelerator; keys go to the focus
// window.
class KeyTraffic : public TrafficTest {
  protected:
    void SetUp() override {
        StartHelper({"A:100,100,200,150:child,accel", "M:900,600,50,50"});
        a = desk.WaitForWindow("A");
        child = desk.WaitForWindow("A.child");
        ASSERT_NE(desk.WaitForWindow("M"), 0u);
        ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, a));
        SkipLogged();
    }

    // Presses and releases a key by name; its WM_CHARs must follow, each offered to the
    // accelerators.
    void Press(const char *name, const std::vector<Key> &keys, const char *to = "A") {
        std::string error;
        ASSERT_TRUE(at::InjectKey(name, error)) << name << ": " << error;
        std::vector<Msg> expect;
        for (const Key &k : keys)
            for (const Msg &m : Char(to, k)) expect.push_back(m);
        ExpectNext(expect, name);
    }

    HWND a = 0, child = 0;
};

constexpr USHORT C = KC_CHAR | KC_SCANCODE, V = KC_VIRTUALKEY | KC_SCANCODE, CV = C | V;
constexpr USHORT UP = KC_KEYUP | KC_PREVDOWN, LONE = UP | KC_LONEKEY, SH = KC_SHIFT;
const Key kShiftDown{V | SH, 0, VK_SHIFT, 0x2A}, kShiftUp{V | UP, 0, VK_SHIFT, 0x2A};

TEST_F(KeyTraffic, EachKeyGivesItsWmCharsWithTheLayoutsFlagsCharactersAndScanCodes) {
    const Key kBackTab{V | SH, 0, VK_BACKTAB, 0x0F}, kBackTabUp{V | SH | LONE, 0, VK_BACKTAB, 0x0F};
    const struct {
        const char *name;
        std::vector<Key> keys;
    } cases[] = {
        {"a", {{C, 'a', 0, 0x1E}, {C | LONE, 'a', 0, 0x1E}}},
        {"A", {kShiftDown, {C | SH, 'A', 0, 0x1E}, {C | SH | LONE, 'A', 0, 0x1E}, kShiftUp}},
        {"shift+a", {kShiftDown, {C | SH, 'A', 0, 0x1E}, {C | SH | LONE, 'A', 0, 0x1E}, kShiftUp}},
        {"shift+1", {kShiftDown, {C | SH, '!', 0, 0x02}, {C | SH | LONE, '!', 0, 0x02}, kShiftUp}},
        {"tab", {{CV, 9, VK_TAB, 0x0F}, {CV | LONE, 9, VK_TAB, 0x0F}}},
        // Shift+Tab is the back tab, which types no character, however it is named.
        {"shift+tab", {kShiftDown, kBackTab, kBackTabUp, kShiftUp}},
        {"backtab", {kShiftDown, kBackTab, kBackTabUp, kShiftUp}},
        {"enter", {{CV, '\r', VK_NEWLINE, 0x1C}, {CV | LONE, '\r', VK_NEWLINE, 0x1C}}},
        {"esc", {{CV, 27, VK_ESC, 0x01}, {CV | LONE, 27, VK_ESC, 0x01}}},
        {"f5", {{V, 0, VK_F5, 0x3F}, {V | LONE, 0, VK_F5, 0x3F}}},
        // The cursor block has scan codes of its own; the keypad keeps the PC codes.
        {"left", {{V, 0, VK_LEFT, 0x63}, {V | LONE, 0, VK_LEFT, 0x63}}},
        {"home", {{V, 0, VK_HOME, 0x60}, {V | LONE, 0, VK_HOME, 0x60}}},
        {"pagedown", {{V, 0, VK_PAGEDOWN, 0x67}, {V | LONE, 0, VK_PAGEDOWN, 0x67}}},
        {"delete", {{V, 0, VK_DELETE, 0x69}, {V | LONE, 0, VK_DELETE, 0x69}}},
        {"kp4", {{V, 0, VK_LEFT, 0x4B}, {V | LONE, 0, VK_LEFT, 0x4B}}},
        {"numlock", {{V, 0, VK_NUMLOCK, 0x45}, {V | LONE, 0, VK_NUMLOCK, 0x45}}},
        {"kp4", {{C, '4', 0, 0x4B}, {C | LONE, '4', 0, 0x4B}}},  // with Num Lock
        {"shift+kp4",
         {kShiftDown, {V | SH, 0, VK_LEFT, 0x4B}, {V | SH | LONE, 0, VK_LEFT, 0x4B}, kShiftUp}},
        {"numlock", {{V, 0, VK_NUMLOCK, 0x45}, {V | LONE, 0, VK_NUMLOCK, 0x45}}},
        {"ctrl+c",
         {{V | KC_CTRL, 0, VK_CTRL, 0x1D},
          {KC_SCANCODE | KC_CTRL, 'c', 0, 0x2E},
          {KC_SCANCODE | KC_CTRL | LONE, 'c', 0, 0x2E},
          {V | UP, 0, VK_CTRL, 0x1D}}},
        {"alt", {{V | KC_ALT, 0, VK_ALT, 0x38}, {V | LONE, 0, VK_ALT, 0x38}}},
        // With Caps Lock on a letter is typed as named: the capital takes no shift, the
        // small letter takes it.
        {"capslock", {{V, 0, VK_CAPSLOCK, 0x3A}, {V | LONE, 0, VK_CAPSLOCK, 0x3A}}},
        {"B", {{C, 'B', 0, 0x30}, {C | LONE, 'B', 0, 0x30}}},
        {"b", {kShiftDown, {C | SH, 'b', 0, 0x30}, {C | SH | LONE, 'b', 0, 0x30}, kShiftUp}},
    };
    for (const auto &c : cases) Press(c.name, c.keys);
    // The key alone gives the capital while Caps Lock is on.
    ASSERT_TRUE(SendKeyEvent(0x30, false));
    ASSERT_TRUE(SendKeyEvent(0x30, true));
    std::vector<Msg> expect = Char("A", {C, 'B', 0, 0x30});
    for (const Msg &m : Char("A", {C | LONE, 'B', 0, 0x30})) expect.push_back(m);
    ExpectNext(expect, "the b key with Caps Lock");
    Press("capslock", {{V, 0, VK_CAPSLOCK, 0x3A}, {V | LONE, 0, VK_CAPSLOCK, 0x3A}});
    Press("b", {{C, 'b', 0, 0x30}, {C | LONE, 'b', 0, 0x30}});
    ExpectMarker("the keys");
}

TEST_F(KeyTraffic, AnAcceleratorTurnsTheKeyIntoACommandAndTheOffersGoUpToTheParent) {
    // A translates F2: the program gets WM_COMMAND instead of the press; the release is no
    // accelerator and arrives as it is.
    std::string error;
    ASSERT_TRUE(at::InjectKey("f2", error)) << error;
    std::vector<Msg> expect = Char("A", {V, 0, VK_F2, 0x3C});
    expect.push_back(Msg{"got", "A", WM_COMMAND, 101, Pack(CMDSRC_ACCELERATOR, FALSE)});
    for (const Msg &m : Char("A", {V | LONE, 0, VK_F2, 0x3C})) expect.push_back(m);
    ExpectNext(expect, "f2");

    // A key of the child is offered to the child, then by WinDefWindowProc to its parent.
    ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, child));
    SkipLogged();
    ASSERT_TRUE(at::InjectKey("x", error)) << error;
    for (USHORT flags : {C, USHORT(C | LONE)}) {
        uintptr_t mp1 = reinterpret_cast<uintptr_t>(MPFROMSH2CH(flags, 1, 0x2D));
        uintptr_t mp2 = Pack('x', 0);
        ExpectNext({Msg{"post", "A.child", WM_CHAR, mp1, mp2},
                    Msg{"send", "A.child", WM_TRANSLATEACCEL, mp1, mp2},
                    Msg{"send", "A", WM_TRANSLATEACCEL, mp1, mp2}},
                   "x in the child");
    }
    // F2 in the child is translated by A, the frame of its accelerators.
    ASSERT_TRUE(at::InjectKey("f2", error)) << error;
    uintptr_t mp1 = reinterpret_cast<uintptr_t>(MPFROMSH2CH(V, 1, 0x3C));
    uintptr_t up = reinterpret_cast<uintptr_t>(MPFROMSH2CH(V | LONE, 1, 0x3C));
    ExpectNext({Msg{"post", "A.child", WM_CHAR, mp1, Pack(0, VK_F2)},
                Msg{"send", "A.child", WM_TRANSLATEACCEL, mp1, Pack(0, VK_F2)},
                Msg{"send", "A", WM_TRANSLATEACCEL, mp1, Pack(0, VK_F2)},
                Msg{"got", "A", WM_COMMAND, 101, Pack(CMDSRC_ACCELERATOR, FALSE)},
                Msg{"post", "A.child", WM_CHAR, up, Pack(0, VK_F2)},
                Msg{"send", "A.child", WM_TRANSLATEACCEL, up, Pack(0, VK_F2)},
                Msg{"send", "A", WM_TRANSLATEACCEL, up, Pack(0, VK_F2)}},
               "f2 in the child");
    ExpectMarker("f2 in the child");
}

TEST_F(KeyTraffic, AnotherProcessTranslatesTheQmsgItIsOffered) {
    // WM_TRANSLATEACCEL to a window of another process carries its QMSG there and back.
    struct Case {
        USHORT flags, vk;
        bool translated;
    };
    const Case cases[] = {{V, VK_F2, true}, {V | LONE, VK_F2, false}, {V, VK_F3, false}};
    for (const Case &c : cases) {
        QMSG q{};
        q.hwnd = child;
        q.msg = WM_CHAR;
        q.mp1 = MPFROMSH2CH(c.flags, 1, 0x3C);
        q.mp2 = MPFROM2SHORT(0, c.vk);
        q.time = 1234;
        QMSG before = q;
        BOOL done = LONGFROMMR(WinSendMsg(a, WM_TRANSLATEACCEL, MPFROMP(&q), 0)) != 0;
        EXPECT_EQ(done, c.translated ? TRUE : FALSE) << c.vk;
        if (c.translated) {
            EXPECT_EQ(q.hwnd, a);
            EXPECT_EQ(q.msg, ULONG(WM_COMMAND));
            EXPECT_EQ(SHORT1FROMMP(q.mp1), 101);
            EXPECT_EQ(SHORT1FROMMP(q.mp2), CMDSRC_ACCELERATOR);
            EXPECT_EQ(q.time, 1234u);
        } else {
            EXPECT_EQ(q.msg, before.msg);
            EXPECT_EQ(q.mp1, before.mp1);
            EXPECT_EQ(q.mp2, before.mp2);
        }
    }
}

TEST_F(KeyTraffic, CtrlEscGivesTheFocusWindowOnlyTheCtrlPress) {
    std::string error;
    ASSERT_TRUE(at::InjectKey("ctrl+esc", error)) << error;
    ExpectNext(Char("A", {V | KC_CTRL, 0, VK_CTRL, 0x1D}), "ctrl+esc");
    // The window list has the keys now; Esc closes it and A gets the focus back, and with
    // it the release of that Esc.
    ASSERT_TRUE(at::InjectKey("esc", error)) << error;
    ASSERT_TRUE(Desktop::WaitUntil([&] { return WinQueryFocus(HWND_DESKTOP) == a; }));
    ExpectNext(Char("A", {CV | LONE, 27, VK_ESC, 0x01}), "esc in the window list");
    ASSERT_TRUE(at::InjectKey("z", error)) << error;
    std::vector<Msg> expect = Char("A", {C, 'z', 0, 0x2C});
    for (const Msg &m : Char("A", {C | LONE, 'z', 0, 0x2C})) expect.push_back(m);
    ExpectNext(expect, "z after the window list");
    ExpectMarker("ctrl+esc");
}

// Input is synchronous: a key pressed right after a click is routed only once the program
// has handled the click, so it goes to the window the click gave the focus to, however
// slowly the program took it; the events come in the order they were made.
TEST_F(TrafficTest, AKeyAfterAClickGoesWhereTheClickPutTheFocus) {
    StartHelper({"A:100,100,200,150:child,slowfocus"});
    HWND a = desk.WaitForWindow("A");
    ASSERT_NE(desk.WaitForWindow("A.child"), 0u);
    ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, a));
    SkipLogged();
    // The child lies at (10, 10) of A, 40 x 40: its middle is (130, 130) on the screen.
    ASSERT_TRUE(SendButtonEvent(130, 130, true));
    ASSERT_TRUE(SendButtonEvent(130, 130, false));
    ASSERT_TRUE(SendKeyEvent(0x1E, false));
    ASSERT_TRUE(SendKeyEvent(0x1E, true));
    std::vector<Msg> expect = {
        Mouse("A.child", WM_BUTTON1DOWN, 20, 20), Mouse("A.child", WM_BUTTON1UP, 20, 20),
        Mouse("A.child", WM_BUTTON1CLICK, 20, 20), Gesture("A.child", WM_SINGLESELECT, 20, 20)};
    for (const Msg &m : Char("A.child", {KC_CHAR | KC_SCANCODE, 'a', 0, 0x1E})) expect.push_back(m);
    ExpectNext(expect, "a click that moves the focus, then a key");
}

}  // namespace
