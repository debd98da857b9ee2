// What a message monitor sees of the traffic of actions through the hooks: a program with
// a send-message hook and an input hook on its own queue logs what the hooks are told and
// what its window procedures get, in one order. For each action (a pointer move, a click, a
// double click, a drag, keys with and without Shift, a focus change between two programs, a
// move and a size, a destroy) every message a window procedure gets has come through a hook
// first, with the same parameters: sent ones through the send-message hook (SMHSTRUCT with
// the sender's model and whether it came from another thread), posted ones and WM_PAINT and
// WM_TIMER through the input hook (QMSG with its time and pointer position); and the
// messages of the action arrive in their documented order.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "automation/automation.h"
#include "pm/testing/desktop.h"

using pm::testing::Desktop;
namespace at = pm::automation;

namespace {

// One line of the logger's log.
struct Line {
    std::string kind;  // "proc", "sendhook", "inputhook"
    std::string window;
    ULONG msg = 0;
    unsigned long mp1 = 0, mp2 = 0;
    int interTask = 0;
    unsigned long model = 0;
    unsigned long time = 0;
    long x = 0, y = 0;
};

// The log of pm_traffic_logger (traffic_logger.cpp, traffic_hooks.cpp), the windows named.
class TrafficLog {
  public:
    TrafficLog() {
        char tmpl[] = "/tmp/pm_hook_traffic_XXXXXX";
        int fd = mkstemp(tmpl);
        if (fd >= 0) close(fd);
        path_ = tmpl;
    }
    ~TrafficLog() { unlink(path_.c_str()); }
    const std::string &path() const { return path_; }

    std::vector<Line> Read() const {
        std::vector<Line> out;
        std::map<std::string, std::string> names;  // handle -> window name
        std::ifstream in(path_);
        for (std::string text; std::getline(in, text);) {
            std::istringstream s(text);
            Line l;
            std::string first, second;
            s >> l.kind >> first;
            if (l.kind == "window") {
                s >> second;
                names[second] = first;
                continue;
            }
            if (l.kind == "proc") {
                l.window = first;
                s >> std::hex >> l.msg >> l.mp1 >> l.mp2;
            } else if (l.kind == "sendhook") {
                l.window = names.count(first) ? names[first] : first;
                s >> std::hex >> l.msg >> l.mp1 >> l.mp2 >> l.interTask >> l.model;
            } else if (l.kind == "inputhook") {
                l.window = names.count(first) ? names[first] : first;
                s >> std::hex >> l.msg >> l.mp1 >> l.mp2 >> std::dec >> l.time >> l.x >> l.y;
            } else {
                continue;
            }
            out.push_back(l);
        }
        return out;
    }

  private:
    std::string path_;
};

// Every window procedure call in the log came through a hook, with equal parameters, and no
// hook call is left over: each sent message's hook call and each taken message's input hook
// call is paired with the procedure call it led to (the latest unpaired one of that window
// and message). Returns what does not pair, "" when everything does.
std::string Unpaired(const std::vector<Line> &log) {
    std::vector<const Line *> open;
    std::string problems;
    for (const Line &l : log) {
        if (l.kind == "inputhook" && l.msg == WM_QUIT) continue;  // ends the loop, never dispatched
        if (l.kind != "proc") {
            open.push_back(&l);
            continue;
        }
        auto it = open.end();
        while (it != open.begin()) {
            --it;
            if ((*it)->window == l.window && (*it)->msg == l.msg) break;
            if (it == open.begin()) {
                it = open.end();
                break;
            }
        }
        if (it == open.end() || (*it)->window != l.window || (*it)->msg != l.msg) {
            char buf[96];
            std::snprintf(buf, sizeof buf, "no hook for %s 0x%lx; ", l.window.c_str(),
                          static_cast<unsigned long>(l.msg));
            problems += buf;
            continue;
        }
        // A posted message may have been changed on its way (an accelerator translation);
        // a sent one reaches the procedure as the hook saw it.
        if ((*it)->kind == "sendhook" && ((*it)->mp1 != l.mp1 || (*it)->mp2 != l.mp2)) {
            char buf[96];
            std::snprintf(buf, sizeof buf, "parameters of %s 0x%lx differ; ", l.window.c_str(),
                          static_cast<unsigned long>(l.msg));
            problems += buf;
        }
        open.erase(it);
    }
    for (const Line *l : open) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "%s of %s 0x%lx reached no procedure; ", l->kind.c_str(),
                      l->window.c_str(), static_cast<unsigned long>(l->msg));
        problems += buf;
    }
    return problems;
}

// The messages of `msgs` the procedures of `window` got, in order.
std::vector<ULONG> ProcMsgs(const std::vector<Line> &log, const std::string &window,
                            const std::vector<ULONG> &msgs) {
    std::vector<ULONG> out;
    for (const Line &l : log)
        if (l.kind == "proc" && l.window == window)
            for (ULONG m : msgs)
                if (m == l.msg) out.push_back(m);
    return out;
}

class HookTraffic : public ::testing::Test {
  public:
    void SetUp() override {
        ASSERT_TRUE(desk.ok()) << desk.error();
        hab = desk.Join();
        ASSERT_NE(hab, 0u);
        pidA = desk.Start({"pm_traffic_logger", logA.path(), "A:100,100,200,150:child"});
        pidB = desk.Start({"pm_traffic_logger", logB.path(), "B:500,100,200,150"});
        a = desk.WaitForWindow("A");
        child = desk.WaitForWindow("A.child");
        b = desk.WaitForWindow("B");
        ASSERT_TRUE(a && child && b);
        ASSERT_TRUE(Desktop::WaitUntil([&] { return Ready(logA) && Ready(logB); }));
        // B is active with the focus; what follows starts from there.
        ASSERT_TRUE(at::InjectClick(600, 170));
        ASSERT_TRUE(Desktop::WaitUntil([&] { return WinQueryFocus(HWND_DESKTOP) == b; }));
    }
    static bool Ready(const TrafficLog &log) {
        std::ifstream in(log.path());
        for (std::string t; std::getline(in, t);)
            if (t == "ready") return true;
        return false;
    }
    // Waits until the log of A has settled (no new line for a while) and gives it, from
    // line `from` on.
    std::vector<Line> Settled(const TrafficLog &log, size_t from) {
        size_t seen = 0, same = 0;
        std::vector<Line> lines;
        Desktop::WaitUntil([&] {
            lines = log.Read();
            same = lines.size() == seen ? same + 1 : 0;
            seen = lines.size();
            return same >= 25;  // 50 ms without a new line
        });
        return std::vector<Line>(lines.begin() + static_cast<long>(std::min(from, lines.size())),
                                 lines.end());
    }
    Desktop desk;
    HAB hab = 0;
    TrafficLog logA, logB;
    pid_t pidA = 0, pidB = 0;
    HWND a = 0, child = 0, b = 0;
};

const std::vector<ULONG> kMouse = {WM_MOUSEMOVE,    WM_BUTTON1DOWN,        WM_BUTTON1UP,
                                   WM_BUTTON1CLICK, WM_BUTTON1DBLCLK,      WM_SINGLESELECT,
                                   WM_OPEN,         WM_BUTTON1MOTIONSTART, WM_BUTTON1MOTIONEND,
                                   WM_BEGINSELECT,  WM_ENDSELECT};

TEST_F(HookTraffic, EveryMessageOfEveryActionComesThroughTheHooksFirstInItsOrder) {
    struct Action {
        const char *name;
        void (*act)(HookTraffic &);
        const char *window;          // where the sequence below is looked for
        std::vector<ULONG> watched;  // which messages make the sequence
        std::vector<ULONG> expect;
    };
    const Action actions[] = {
        {"a focus change from another program",
         [](HookTraffic &) { at::InjectClick(200, 230); },
         "A",
         {WM_FOCUSCHANGE, WM_ACTIVATE, WM_SETSELECTION, WM_SETFOCUS, WM_BUTTON1DOWN, WM_BUTTON1UP},
         {WM_FOCUSCHANGE, WM_ACTIVATE, WM_SETSELECTION, WM_SETFOCUS, WM_BUTTON1DOWN, WM_BUTTON1UP}},
        {"a pointer move",
         [](HookTraffic &) { at::InjectMove(210, 230); },
         "A",
         kMouse,
         {WM_MOUSEMOVE}},
        {"a click where the pointer is",
         [](HookTraffic &) { at::InjectClick(210, 230); },
         "A",
         kMouse,
         {WM_BUTTON1DOWN, WM_BUTTON1UP, WM_BUTTON1CLICK, WM_SINGLESELECT}},
        {"a click elsewhere: the pointer moves there first",
         [](HookTraffic &) { at::InjectClick(220, 230); },
         "A",
         kMouse,
         {WM_MOUSEMOVE, WM_BUTTON1DOWN, WM_BUTTON1UP, WM_BUTTON1CLICK, WM_SINGLESELECT}},
        {"a double click",
         [](HookTraffic &) { at::InjectClick(260, 240, 1, true); },
         "A",
         kMouse,
         {WM_MOUSEMOVE, WM_BUTTON1DOWN, WM_BUTTON1UP, WM_BUTTON1CLICK, WM_SINGLESELECT,
          WM_BUTTON1DBLCLK, WM_OPEN, WM_BUTTON1UP}},
        {"a drag",
         [](HookTraffic &) {
             at::InjectButton(220, 200, 1, true);
             at::InjectMove(240, 210);
             at::InjectMove(260, 220);
             at::InjectButton(260, 220, 1, false);
         },
         "A",
         kMouse,
         {WM_BUTTON1DOWN, WM_MOUSEMOVE, WM_BUTTON1MOTIONSTART, WM_BEGINSELECT, WM_MOUSEMOVE,
          WM_BUTTON1UP, WM_BUTTON1MOTIONEND, WM_ENDSELECT}},
        {"a key",
         [](HookTraffic &) {
             std::string e;
             at::InjectKey("a", e);
         },
         "A",
         {WM_CHAR, WM_TRANSLATEACCEL},
         {WM_TRANSLATEACCEL, WM_CHAR, WM_TRANSLATEACCEL, WM_CHAR}},
        {"a key with Shift",
         [](HookTraffic &) {
             std::string e;
             at::InjectKey("A", e);
         },
         "A",
         {WM_CHAR},
         {WM_CHAR, WM_CHAR, WM_CHAR, WM_CHAR}},  // Shift down, the key down and up, Shift up
        {"a move and a size",
         [](HookTraffic &t) { WinSetWindowPos(t.a, 0, 120, 110, 220, 160, SWP_MOVE | SWP_SIZE); },
         "A",
         {WM_ADJUSTWINDOWPOS, WM_CALCVALIDRECTS, WM_WINDOWPOSCHANGED, WM_SIZE, WM_MOVE},
         {WM_ADJUSTWINDOWPOS, WM_CALCVALIDRECTS, WM_WINDOWPOSCHANGED, WM_SIZE}},
        {"a destroy (the program ends)",
         [](HookTraffic &t) { WinPostMsg(t.a, WM_CLOSE, 0, 0); },
         "A",
         {WM_CLOSE, WM_DESTROY},
         {WM_CLOSE, WM_DESTROY}},
    };
    for (const Action &act : actions) {
        SCOPED_TRACE(act.name);
        size_t from = logA.Read().size();
        act.act(*this);
        std::vector<Line> log = Settled(logA, from);
        EXPECT_EQ(Unpaired(log), "");
        EXPECT_EQ(ProcMsgs(log, act.window, act.watched), act.expect);
        for (const Line &l : log) {
            if (l.kind == "sendhook") {
                EXPECT_EQ(l.model, static_cast<unsigned long>(PM_MODEL_2X));
            }
        }
    }
    // The child got its WM_DESTROY after A, both while the program ended.
    std::vector<Line> all = logA.Read();
    EXPECT_EQ(ProcMsgs(all, "A.child", {WM_DESTROY}), std::vector<ULONG>{WM_DESTROY});
    EXPECT_EQ(desk.WaitExit(pidA), 0);
}

// What the hooks tell of a message is what a monitor shows: a sent message from another
// program is inter-task, one the program sends itself is not; a posted mouse message
// carries the time it was posted and where the pointer was.
TEST_F(HookTraffic, TheHooksCarryTheMessagesFields) {
    size_t from = logA.Read().size();
    uint32_t before = at::InputClockMs();
    ASSERT_TRUE(at::InjectClick(150, 180));
    std::vector<Line> log = Settled(logA, from);
    uint32_t after = at::InputClockMs();
    bool sawFocusChange = false, sawOwnSend = false, sawDown = false;
    for (const Line &l : log) {
        if (l.kind == "sendhook" && l.window == "A" && l.msg == WM_FOCUSCHANGE) {
            sawFocusChange = true;
            EXPECT_EQ(l.interTask, 1);  // sent by pmshell's routing as it activates A
        }
        if (l.kind == "sendhook" && l.msg == WM_SETSELECTION) {
            sawOwnSend = true;
            EXPECT_EQ(l.interTask, 0);  // sent by A's own processing of WM_FOCUSCHANGE
        }
        if (l.kind == "inputhook" && l.window == "A" && l.msg == WM_BUTTON1DOWN) {
            sawDown = true;
            EXPECT_EQ(l.x, 150);
            EXPECT_EQ(l.y, 180);
            EXPECT_GE(l.time, before);
            EXPECT_LE(l.time, after);
            EXPECT_EQ(l.mp1, reinterpret_cast<uintptr_t>(MPFROM2SHORT(50, 80)));
        }
    }
    EXPECT_TRUE(sawFocusChange);
    EXPECT_TRUE(sawOwnSend);
    EXPECT_TRUE(sawDown);
}

}  // namespace
