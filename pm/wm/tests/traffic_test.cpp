// The messages the layer generates for what happens to windows, as logging windows in real
// processes on a private desktop get them: focus and activation inside a program and
// between programs, destroying focus and active windows, creating, destroying, moving,
// sizing, showing, hiding and raising. Each case is an action and the messages it brings,
// in their order across the processes, with the parameters that matter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "traffic_log.h"
#include "gpi/screen.h"
#include "pm/testing/desktop.h"

using pm::testing::Desktop;

namespace {

constexpr uint32_t kRed = 0xFF0000, kWhite = 0xFFFFFF, kDesk = 0x808080;

// Answers QFC_NEXTINCHAIN with its owner: its focus chain runs on to another window.
MRESULT EXPENTRY ChainToOwnerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_QUERYFOCUSCHAIN && SHORT1FROMMP(mp1) == QFC_NEXTINCHAIN)
        return MRFROMLONG(WinQueryWindow(hwnd, QW_OWNER));
    return TrafficProc(hwnd, msg, mp1, mp2);
}

class TrafficTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(desk.ok()) << desk.error();
        hab = desk.Join();
        ASSERT_NE(hab, 0u);
        PVOID p = nullptr;
        ASSERT_EQ(DosAllocSharedMem(&p, TRAFFIC_LOG_MEM, sizeof(TrafficLog),
                                    PAG_COMMIT | PAG_READ | PAG_WRITE),
                  NO_ERROR);
        log = static_cast<TrafficLog *>(p);
        std::memset(log, 0, sizeof *log);
        ASSERT_TRUE(WinRegisterClass(hab, TRAFFIC_CLASS, TrafficProc, CS_MOVENOTIFY, 4));
        ASSERT_TRUE(WinRegisterClass(hab, "Cover", WinDefWindowProc, 0, 0));
        // Program one: A with its child A.child; program two: B, above A, apart from it.
        desk.Start({"pm_traffic_helper", "A:20,20,200,150:" + std::to_string(CLR_RED) + ":child"});
        a = desk.WaitForWindow("A");
        aChild = desk.WaitForWindow("A.child");
        desk.Start({"pm_traffic_helper", "B:400,300,200,150:" + std::to_string(CLR_BLUE)});
        b = desk.WaitForWindow("B");
        ASSERT_NE(a, 0u);
        ASSERT_NE(aChild, 0u);
        ASSERT_NE(b, 0u);
        names = {{a, "A"}, {aChild, "A.child"}, {b, "B"}};
        screen = pm::Screen();
        ASSERT_NE(screen, nullptr);
        Settle();
    }

    // A logging window of this process (hidden unless `style` says WS_VISIBLE).
    HWND Make(HWND parent, const char *name, LONG x, LONG y, LONG cx, LONG cy, ULONG style = 0) {
        HWND h = WinCreateWindow(parent, TRAFFIC_CLASS, name, style, x, y, cx, cy, 0, HWND_TOP, 0,
                                 nullptr, nullptr);
        EXPECT_NE(h, 0u) << name;
        WinSetWindowULong(h, QWL_USER, CLR_GREEN);
        names[h] = name;
        return h;
    }
    // Handles everything waiting in the queues of both programs and of this thread.
    void Drain() {
        WinSendMsg(a, TH_DRAIN, 0, 0);
        WinSendMsg(b, TH_DRAIN, 0, 0);
        QMSG q;
        while (WinPeekMsg(hab, &q, 0, 0, 0, PM_REMOVE)) WinDispatchMsg(hab, &q);
    }
    // Lets everything pending happen, then empties the log.
    void Settle() {
        Drain();
        Drain();
        log->count = 0;
        std::memset(log->entries, 0, sizeof log->entries);
    }

    std::string Name(HWND h) const {
        if (!h) return "-";
        if (h == HWND_TOP) return "TOP";
        if (h == HWND_BOTTOM) return "BOTTOM";
        auto it = names.find(h);
        if (it != names.end()) return it->second;
        char buf[16];
        std::snprintf(buf, sizeof buf, "%08lx", static_cast<unsigned long>(h));
        return buf;
    }
    static std::string Pos(const SWP &s) {
        return std::to_string(s.x) + "," + std::to_string(s.y) + " " + std::to_string(s.cx) + "x" +
               std::to_string(s.cy);
    }
    static std::string Rect(const RECTL &r) {
        return std::to_string(r.xLeft) + "," + std::to_string(r.yBottom) + "," +
               std::to_string(r.xRight) + "," + std::to_string(r.yTop);
    }
    static std::string Hex(ULONG v) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "0x%lx", static_cast<unsigned long>(v));
        return buf;
    }
    // One log entry as the expectations spell it.
    std::string Describe(const TrafficEntry &e) const {
        std::string w = std::string(e.window) + " ";
        USHORT s1 = SHORT1FROMMP(e.mp1), s2 = SHORT2FROMMP(e.mp2);
        switch (e.msg) {
            case WM_CREATE:
                return w + "create";
            case WM_DESTROY:
                return w + "destroy " + std::to_string(e.children);
            case WM_SHOW:
                return w + "show " + std::to_string(s1);
            case WM_MOVE:
                return w + "move";
            case WM_SIZE:
                return w + "size " + std::to_string(SHORT1FROMMP(e.mp1)) + "x" +
                       std::to_string(SHORT2FROMMP(e.mp1)) + " > " +
                       std::to_string(SHORT1FROMMP(e.mp2)) + "x" + std::to_string(s2);
            case WM_ADJUSTWINDOWPOS:
                return w + "adjust fl=" + Hex(e.swp[0].fl) + " " + Pos(e.swp[0]) +
                       " behind=" + Name(e.swp[0].hwndInsertBehind);
            case WM_CALCVALIDRECTS:
                return w + "calcvalidrects " + Rect(e.rects[0]) + " > " + Rect(e.rects[1]);
            case WM_WINDOWPOSCHANGED:
                return w + "poschanged fl=" + Hex(e.swp[0].fl) + " " + Pos(e.swp[0]) +
                       " behind=" + Name(e.swp[0].hwndInsertBehind) + " was " + Pos(e.swp[1]);
            case WM_PAINT:
                return w + "paint " + Rect(e.rects[0]);
            case WM_FOCUSCHANGE:
                return w + "focuschange " + (SHORT1FROMMP(e.mp2) ? "gain " : "lose ") +
                       Name(HWNDFROMMP(e.mp1)) + " fl=" + Hex(s2);
            case WM_SETSELECTION:
                return w + "setselection " + std::to_string(s1);
            case WM_ACTIVATE:
                return w + "activate " + std::to_string(s1) + " " + Name(HWNDFROMMP(e.mp2));
            case WM_SETFOCUS:
                return w + "setfocus " + std::to_string(SHORT1FROMMP(e.mp2)) + " " +
                       Name(HWNDFROMMP(e.mp1));
            case WM_QUERYFOCUSCHAIN:
                return w + "queryfocuschain " + std::to_string(s1);
            default:
                return w + Hex(e.msg);
        }
    }
    // The log so far, without the messages in `skip`.
    std::vector<std::string> Traffic(std::vector<ULONG> skip = {}) const {
        ULONG n = std::min<ULONG>(ULONG(log->count), kTrafficEntries);
        EXPECT_TRUE(Desktop::WaitUntil([&] {
            for (ULONG i = 0; i < n; ++i)
                if (!__atomic_load_n(&log->entries[i].ready, __ATOMIC_ACQUIRE)) return false;
            return true;
        }));
        std::vector<std::string> out;
        for (ULONG i = 0; i < n; ++i) {
            const TrafficEntry &e = log->entries[i];
            if (std::find(skip.begin(), skip.end(), e.msg) == skip.end())
                out.push_back(Describe(e));
        }
        return out;
    }
    void Focus(HWND h) { ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, h)); }
    uint32_t Pel(LONG x, LONG y) const {
        return screen->framebuffer[size_t(screen->cy - 1 - y) * screen->cx + x] & 0xFFFFFF;
    }

    Desktop desk{{"--size", "640x480"}};
    HAB hab = 0;
    TrafficLog *log = nullptr;
    HWND a = 0, aChild = 0, b = 0;
    HWND t = 0, tChild = 0;  // windows of this process, made by a case
    std::map<HWND, std::string> names;
    pm::ScreenState *screen = nullptr;
};

// A case: what is set up (not logged), the action, the messages it brings, and where the
// focus and the activation are afterwards (nullptr: nowhere). Windows of this process that
// a case makes go again after it.
struct Case {
    const char *name;
    std::function<void()> setup;
    std::function<void()> act;
    std::vector<std::string> expected;
    const HWND *focus;
    const HWND *active;
};

TEST_F(TrafficTest, FocusAndActivationSendTheFocusMessagesInTheirOrder) {
    HWND none = 0;
    std::vector<HWND> extra;  // made by the cases, destroyed after each
    auto topWithChild = [&](LONG x) {
        t = Make(HWND_DESKTOP, "T", x, 20, 100, 100, WS_VISIBLE);
        tChild = Make(t, "T.child", 10, 10, 20, 20, WS_VISIBLE);
        extra.push_back(t);
    };
    const Case cases[] = {
        {"focus moves inside one program",
         [&] { Focus(aChild); },
         [&] { WinSetFocus(HWND_DESKTOP, a); },
         {"A.child focuschange lose A fl=0x0", "A.child setselection 0", "A.child setfocus 0 A",
          "A focuschange gain A.child fl=0x0", "A setselection 1", "A setfocus 1 A.child"},
         &a,
         &a},
        {"a program moves its own focus",
         [&] { Focus(a); },
         [&] { WinSendMsg(a, TH_FOCUS, MPFROMHWND(aChild), 0); },
         {"A focuschange lose A.child fl=0x0", "A setselection 0", "A setfocus 0 A.child",
          "A.child focuschange gain A fl=0x0", "A.child setselection 1", "A.child setfocus 1 A"},
         &aChild,
         &a},
        {"focus from A.child to B in another program: the losing side first",
         [&] { Focus(aChild); },
         [&] { WinSetFocus(HWND_DESKTOP, b); },
         {"A.child focuschange lose B fl=0x0", "A.child setselection 0", "A activate 0 A",
          "A.child setfocus 0 B", "B focuschange gain A.child fl=0x0", "B activate 1 B",
          "B setselection 1", "B setfocus 1 A.child"},
         &b,
         &b},
        {"activating A again gives the focus back to A.child",
         [&] {
             Focus(aChild);
             Focus(b);
         },
         [&] { WinSetActiveWindow(HWND_DESKTOP, a); },
         {"B focuschange lose A.child fl=0x0", "B setselection 0", "B activate 0 B",
          "B setfocus 0 A.child", "A.child focuschange gain B fl=0x0", "A activate 1 A",
          "A.child setselection 1", "A.child setfocus 1 B"},
         &aChild,
         &a},
        {"activating the window that is active already changes nothing",
         [&] { Focus(aChild); },
         [&] { WinSetActiveWindow(HWND_DESKTOP, a); },
         {},
         &aChild,
         &a},
        {"WinFocusChange leaves out the loss of activation and the selection",
         [&] { Focus(a); },
         [&] { WinFocusChange(HWND_DESKTOP, b, FC_NOLOSEACTIVE | FC_NOSETSELECTION); },
         {"A focuschange lose B fl=0x18", "A setselection 0", "A setfocus 0 B",
          "B focuschange gain A fl=0x18", "B activate 1 B", "B setfocus 1 A"},
         &b,
         &b},
        {"WinFocusChange leaves out both focus messages, the activation and the deselection",
         [&] { Focus(a); },
         [&] {
             WinFocusChange(HWND_DESKTOP, b,
                            FC_NOLOSEFOCUS | FC_NOSETFOCUS | FC_NOSETACTIVE | FC_NOLOSESELECTION);
         },
         {"A focuschange lose B fl=0x27", "A activate 0 A", "B focuschange gain A fl=0x27",
          "B setselection 1"},
         &b,
         &b},
        {"the focus taken to nowhere deactivates its window",
         [&] { Focus(b); },
         [&] { WinSetFocus(HWND_DESKTOP, HWND_DESKTOP); },
         {"B focuschange lose - fl=0x0", "B setselection 0", "B activate 0 B", "B setfocus 0 -"},
         &none,
         &none},
        {"the focus given from nowhere activates its window",
         [&] { Focus(HWND_DESKTOP); },
         [&] { WinSetFocus(HWND_DESKTOP, aChild); },
         {"A.child focuschange gain - fl=0x0", "A activate 1 A", "A.child setselection 1",
          "A.child setfocus 1 -"},
         &aChild,
         &a},
        {"a focus window that is destroyed gives the focus to its parent first",
         [&] {
             topWithChild(300);
             Focus(tChild);
         },
         [&] { WinDestroyWindow(tChild); },
         {"T.child focuschange lose T fl=0x0", "T.child setselection 0", "T.child setfocus 0 T",
          "T focuschange gain T.child fl=0x0", "T setselection 1", "T setfocus 1 T.child",
          "T.child destroy 0", "T paint 10,10,30,30"},
         &t,
         &t},
        {"an active window that is destroyed passes the activation to the next visible and "
         "enabled top-level window below it, in another program",
         [&] {
             // From the top: T, a disabled window, a hidden one, B, A.
             extra.push_back(Make(HWND_DESKTOP, "hidden", 300, 200, 50, 50));
             extra.push_back(
                 Make(HWND_DESKTOP, "disabled", 300, 200, 50, 50, WS_VISIBLE | WS_DISABLED));
             topWithChild(300);
             Focus(tChild);
         },
         [&] { WinDestroyWindow(t); },
         {"T.child focuschange lose B fl=0x0", "T.child setselection 0", "T activate 0 T",
          "T.child setfocus 0 B", "B focuschange gain T.child fl=0x0", "B activate 1 B",
          "B setselection 1", "B setfocus 1 T.child", "T destroy 1", "T.child destroy 0"},
         &b,
         &b},
        {"an active window that is hidden passes the activation on as when it is destroyed",
         [&] {
             topWithChild(300);
             Focus(tChild);
         },
         [&] { WinShowWindow(t, FALSE); },
         {"T show 0", "T poschanged fl=0x10 300,20 100x100 behind=TOP was 300,20 100x100",
          "T.child focuschange lose B fl=0x0", "T.child setselection 0", "T activate 0 T",
          "T.child setfocus 0 B", "B focuschange gain T.child fl=0x0", "B activate 1 B",
          "B setselection 1", "B setfocus 1 T.child"},
         &b,
         &b},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.setup();
        Settle();
        c.act();
        Drain();
        EXPECT_EQ(Traffic({WM_QUERYFOCUSCHAIN}), c.expected);
        EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), *c.focus);
        EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), *c.active);
        for (HWND h : extra) WinDestroyWindow(h);
        extra.clear();
    }
}

// The focus chain is asked for the window to activate: by the call for the new focus
// window, by each side's default processing for its own window, and link by link upwards.
TEST_F(TrafficTest, AFocusChangeWalksTheFocusChainWithWmQueryFocusChain) {
    Focus(aChild);
    Settle();
    ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, b));
    Drain();
    EXPECT_EQ(Traffic(),
              (std::vector<std::string>{
                  "B queryfocuschain 2", "B queryfocuschain 1", "A.child focuschange lose B fl=0x0",
                  "A.child queryfocuschain 2", "A.child queryfocuschain 1", "A queryfocuschain 1",
                  "A.child setselection 0", "A activate 0 A", "A.child setfocus 0 B",
                  "B focuschange gain A.child fl=0x0", "B queryfocuschain 2", "B queryfocuschain 1",
                  "B activate 1 B", "B setselection 1", "B setfocus 1 A.child"}));
}

TEST_F(TrafficTest, DefaultProcessingAnswersWmQueryFocusChain) {
    ASSERT_TRUE(WinRegisterClass(hab, "FrameLike", TrafficProc, CS_FRAME, 4));
    HWND frame = WinCreateWindow(HWND_DESKTOP, "FrameLike", "F", 0, 0, 0, 50, 50, 0, HWND_TOP, 0,
                                 nullptr, nullptr);
    HWND inFrame = Make(frame, "F.child", 0, 0, 10, 10);
    HWND object = Make(HWND_OBJECT, "O", 0, 0, 10, 10);
    struct Query {
        const char *name;
        HWND to;
        USHORT request;
        HWND about;
        ULONG answer;
    };
    const Query queries[] = {
        {"the next link of a child is its parent", aChild, QFC_NEXTINCHAIN, 0, a},
        {"a top-level window ends the chain", a, QFC_NEXTINCHAIN, 0, 0},
        {"a child's active window is its top-level window", aChild, QFC_ACTIVE, 0, a},
        {"a top-level window is its own active window", b, QFC_ACTIVE, 0, b},
        {"an object window has no active window", object, QFC_ACTIVE, 0, 0},
        {"the frame is the first window of a frame class in the chain", inFrame, QFC_FRAME, 0,
         frame},
        {"a chain without a frame class has no frame", aChild, QFC_FRAME, 0, 0},
        {"the parent is part of the chain", aChild, QFC_PARTOFCHAIN, a, TRUE},
        {"the window itself is part of its chain", aChild, QFC_PARTOFCHAIN, aChild, TRUE},
        {"another program's window is not", aChild, QFC_PARTOFCHAIN, b, FALSE},
    };
    for (const Query &q : queries) {
        SCOPED_TRACE(q.name);
        EXPECT_EQ(LONGFROMMR(WinSendMsg(q.to, WM_QUERYFOCUSCHAIN, MPFROMSHORT(q.request),
                                        MPFROMHWND(q.about))),
                  q.answer);
    }
}

// A window whose chain runs on to its owner: giving it the focus activates the owner.
TEST_F(TrafficTest, TheFocusActivatesTheWindowItsChainEndsAt) {
    ASSERT_TRUE(WinRegisterClass(hab, "ChainToOwner", ChainToOwnerProc, 0, 4));
    HWND p = WinCreateWindow(HWND_DESKTOP, "ChainToOwner", "P", WS_VISIBLE, 300, 20, 50, 50, b,
                             HWND_TOP, 0, nullptr, nullptr);
    ASSERT_NE(p, 0u);
    names[p] = "P";
    Focus(a);
    Settle();
    ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, p));
    Drain();
    EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), b);
    EXPECT_EQ(
        Traffic({WM_QUERYFOCUSCHAIN}),
        (std::vector<std::string>{"A focuschange lose P fl=0x0", "A setselection 0",
                                  "A activate 0 A", "A setfocus 0 P", "P focuschange gain A fl=0x0",
                                  "B activate 1 B", "P setselection 1", "P setfocus 1 A"}));
}

TEST_F(TrafficTest, WindowManagementSendsItsMessagesInTheirOrder) {
    std::vector<HWND> extra;
    // A back where the fixture put it, just below B, shown, with nothing over it.
    auto reset = [&] {
        WinSetWindowPos(a, b, 20, 20, 200, 150, SWP_MOVE | SWP_SIZE | SWP_ZORDER | SWP_SHOW);
    };
    struct WmCase {
        const char *name;
        std::function<void()> setup;
        std::function<void()> act;
        std::vector<std::string> expected;
        std::function<void()> check;
    };
    const WmCase cases[] = {
        {"moving a window that nothing covers moves its pels: nothing of it is painted",
         reset,
         [&] { WinSetWindowPos(a, 0, 30, 20, 0, 0, SWP_MOVE); },
         {"A adjust fl=0x2 30,20 200x150 behind=B",
          "A calcvalidrects 20,20,220,170 > 30,20,230,170",
          "A poschanged fl=0x2 30,20 200x150 behind=B was 20,20 200x150", "A move"},
         [&] {
             EXPECT_EQ(Pel(225, 100), kRed);  // A's pels at its new right edge
             EXPECT_EQ(Pel(45, 35), kWhite);  // A.child's moved with them
             EXPECT_EQ(Pel(25, 100), kDesk);  // the desktop where A was
         }},
        {"sizing a window larger paints only what is new of it",
         reset,
         [&] { WinSetWindowPos(a, 0, 0, 0, 220, 150, SWP_SIZE); },
         {"A adjust fl=0x1 20,20 220x150 behind=B",
          "A calcvalidrects 20,20,220,170 > 20,20,240,170",
          "A poschanged fl=0x1 20,20 220x150 behind=B was 20,20 200x150",
          "A size 200x150 > 220x150", "A paint 200,0,220,150"},
         [&] { EXPECT_EQ(Pel(235, 100), kRed); }},
        {"sizing a window smaller paints nothing of it",
         reset,
         [&] { WinSetWindowPos(a, 0, 0, 0, 180, 150, SWP_SIZE); },
         {"A adjust fl=0x1 20,20 180x150 behind=B",
          "A calcvalidrects 20,20,220,170 > 20,20,200,170",
          "A poschanged fl=0x1 20,20 180x150 behind=B was 20,20 200x150",
          "A size 200x150 > 180x150"},
         [&] { EXPECT_EQ(Pel(210, 100), kDesk); }},
        {"hiding a window",
         reset,
         [&] { WinShowWindow(a, FALSE); },
         {"A show 0", "A poschanged fl=0x10 20,20 200x150 behind=B was 20,20 200x150"},
         [&] { EXPECT_EQ(Pel(100, 100), kDesk); }},
        {"showing a window paints it and its child after WM_WINDOWPOSCHANGED",
         [&] {
             reset();
             WinShowWindow(a, FALSE);
         },
         [&] { WinShowWindow(a, TRUE); },
         {"A show 1", "A poschanged fl=0x8 20,20 200x150 behind=B was 20,20 200x150",
          "A paint 0,0,200,150", "A.child paint 0,0,40,40"},
         [&] { EXPECT_EQ(Pel(100, 100), kRed); }},
        {"raising a window that nothing covered paints nothing",
         reset,
         [&] { WinSetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_ZORDER); },
         {"A poschanged fl=0x4 20,20 200x150 behind=TOP was 20,20 200x150"},
         [] {}},
        {"raising a window paints what was covered of it, after WM_WINDOWPOSCHANGED",
         [&] {
             reset();
             extra.push_back(WinCreateWindow(HWND_DESKTOP, "Cover", "cover", WS_VISIBLE, 120, 60,
                                             200, 60, 0, HWND_TOP, 0, nullptr, nullptr));
         },
         [&] { WinSetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_ZORDER); },
         {"A poschanged fl=0x4 20,20 200x150 behind=TOP was 20,20 200x150",
          "A paint 100,40,200,100"},
         [&] { EXPECT_EQ(Pel(150, 80), kRed); }},
        {"creating a visible window",
         [] {},
         [&] { extra.push_back(t = Make(HWND_DESKTOP, "T", 300, 20, 100, 50, WS_VISIBLE)); },
         {"T create", "T size 0x0 > 100x50", "T paint 0,0,100,50"},
         [] {}},
        {"destroying a window sends WM_DESTROY to it first, then to its children while their "
         "own children still exist",
         [&] {
             t = Make(HWND_DESKTOP, "T", 300, 20, 100, 50);
             HWND c1 = Make(t, "T.c1", 0, 0, 10, 10);
             Make(c1, "T.c1.g", 0, 0, 5, 5);
             Make(t, "T.c2", 0, 0, 10, 10);
         },
         [&] { WinDestroyWindow(t); },
         {"T destroy 2", "T.c2 destroy 0", "T.c1 destroy 1", "T.c1.g destroy 0"},
         [] {}},
    };
    for (const WmCase &c : cases) {
        SCOPED_TRACE(c.name);
        c.setup();
        Settle();
        c.act();
        Drain();
        EXPECT_EQ(Traffic(), c.expected);
        c.check();
        for (HWND h : extra) WinDestroyWindow(h);
        extra.clear();
    }
}

}  // namespace
