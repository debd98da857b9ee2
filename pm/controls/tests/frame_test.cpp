// The frame window on a private desktop: a standard window of a helper program with its
// frame controls where WinWindowFromID finds them, its client's window bytes, its layout;
// moved by the title bar, sized by the border, minimised, maximised, restored and closed by
// the mouse, by system commands and by keys; accelerators; a hidden frame staying hidden; and
// the messages of a move by the title bar as the client, the frame and a hook see them.
#include <gtest/gtest.h>

#define INCL_WIN
#define INCL_WINSWITCHLIST
#include <os2.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "automation/automation.h"
#include "pm/testing/desktop.h"

namespace {

using pm::testing::Desktop;
namespace au = pm::automation;

constexpr ULONG kStdFlags = FCF_STANDARD;

// One line of the helper's log: who got it (client, frame, hook NAME), message, parameters.
struct Line {
    std::string who;
    ULONG msg = 0;
    ULONG mp1 = 0, mp2 = 0;
};

class FrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(desk.ok()) << desk.error();
        hab = desk.Join();
        char tmpl[] = "/tmp/frm_logXXXXXX";
        int fd = mkstemp(tmpl);
        ASSERT_GE(fd, 0);
        close(fd);
        log = tmpl;
    }
    void TearDown() override { std::remove(log.c_str()); }

    // Starts the helper with a standard window of `flags` titled `title`; waits for it.
    void Start(const std::string &title, ULONG flags, std::vector<std::string> opts = {}) {
        char fcf[32];
        std::snprintf(fcf, sizeof fcf, "%lu", static_cast<unsigned long>(flags));
        std::vector<std::string> argv{"pm_frame_helper", log, title, fcf};
        argv.insert(argv.end(), opts.begin(), opts.end());
        size_t ready = 0;
        for (const std::string &l : RawLines()) ready += l == "ready";
        helper = desk.Start(argv);
        ASSERT_TRUE(Desktop::WaitUntil([&] {
            size_t n = 0;
            for (const std::string &l : RawLines()) n += l == "ready";
            return n > ready;
        }));
        frame = pm::testing::FindWindow([&](HWND h) {
            char cls[8] = "", text[64] = "";
            WinQueryClassName(h, sizeof cls, cls);
            WinQueryWindowText(h, sizeof text, text);
            return std::string(cls) == "#1" && title == text;
        });
        ASSERT_NE(frame, 0u);
        client = WinWindowFromID(frame, FID_CLIENT);
        ASSERT_NE(client, 0u);
    }
    std::vector<std::string> RawLines() const {
        std::ifstream in(log);
        std::vector<std::string> out;
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }
    bool Has(const std::string &text) const {
        for (const std::string &l : RawLines())
            if (l == text) return true;
        return false;
    }
    std::vector<Line> Lines() const {
        std::vector<Line> out;
        for (const std::string &l : RawLines()) {
            std::istringstream s(l);
            Line line;
            s >> line.who;
            if (line.who == "hook") {
                std::string w;
                s >> w;
                line.who += " " + w;
            }
            s >> std::hex >> line.msg >> line.mp1 >> line.mp2;
            if (s) out.push_back(line);
        }
        return out;
    }
    // Whether `who` got `msg` (with `mp1` when given) since the log line `from`.
    bool Got(const std::string &who, ULONG msg, long mp1 = -1, size_t from = 0) const {
        std::vector<Line> lines = Lines();
        for (size_t i = from; i < lines.size(); ++i)
            if (lines[i].who == who && lines[i].msg == msg &&
                (mp1 < 0 || lines[i].mp1 == ULONG(mp1)))
                return true;
        return false;
    }
    SWP Pos(HWND h) const {
        SWP s{};
        WinQueryWindowPos(h, &s);
        return s;
    }
    // The screen point of a window's point (x, y).
    POINTL At(HWND h, LONG x, LONG y) const {
        POINTL p{x, y};
        WinMapWindowPoints(h, HWND_DESKTOP, &p, 1);
        return p;
    }
    // Presses button 1 at `from`, moves to `to` in steps and lets go there.
    void Drag(POINTL from, POINTL to) {
        ASSERT_TRUE(au::InjectMove(from.x, from.y));
        ASSERT_TRUE(au::InjectButton(from.x, from.y, 1, true));
        // The tracking has the pointer once the press has reached the frame.
        ASSERT_TRUE(Desktop::WaitUntil([] { return WinQueryCapture(HWND_DESKTOP) != 0; }));
        for (int k = 1; k <= 4; ++k)
            ASSERT_TRUE(
                au::InjectMove(from.x + (to.x - from.x) * k / 4, from.y + (to.y - from.y) * k / 4));
        ASSERT_TRUE(au::InjectButton(to.x, to.y, 1, false));
    }
    bool Key(const std::string &name) {
        std::string error;
        return au::InjectKey(name, error);
    }
    bool WaitPos(const std::function<bool(const SWP &)> &pred) {
        return Desktop::WaitUntil([&] { return pred(Pos(frame)); }, 5000);
    }

    Desktop desk{{"--size", "800x600"}};
    HAB hab = 0;
    std::string log;
    pid_t helper = -1;
    HWND frame = 0, client = 0;
};

TEST_F(FrameTest, StandardWindowHasItsControlsClientBytesLayoutAndPlace) {
    Start("std", kStdFlags);
    struct Case {
        ULONG id;
        const char *cls;
    } cases[] = {{FID_SYSMENU, "#4"},
                 {FID_TITLEBAR, "#9"},
                 {FID_MINMAX, "#pm.minmax"},
                 {FID_MENU, "#4"},
                 {FID_CLIENT, "FrameClient"}};
    for (const Case &c : cases) {
        HWND h = WinWindowFromID(frame, c.id);
        ASSERT_NE(h, 0u) << std::hex << c.id;
        char cls[32] = "";
        WinQueryClassName(h, sizeof cls, cls);
        EXPECT_STREQ(cls, c.cls);
        EXPECT_EQ(WinQueryWindow(h, QW_PARENT), frame);
    }
    // The flags it was not given make no control.
    EXPECT_EQ(WinWindowFromID(frame, FID_VERTSCROLL), 0u);
    // FCF_ICON loaded the icon of the program's resources.
    EXPECT_NE(LONGFROMMR(WinSendMsg(frame, WM_QUERYICON, 0, 0)), 0u);
    // The client's class has 4 window bytes, and they keep what the client put there.
    EXPECT_EQ(WinQueryWindowULong(client, 0), 0xC0FFEE42u);
    // The frame style carries what the flags stand for.
    ULONG style = WinQueryWindowULong(frame, QWL_STYLE);
    EXPECT_TRUE(style & FS_SIZEBORDER);
    EXPECT_TRUE(style & FS_TASKLIST);
    EXPECT_TRUE(style & WS_VISIBLE);
    // The shell position: five eighths of the screen near its top left.
    SWP f = Pos(frame);
    EXPECT_EQ(f.cx, 800 * 5 / 8);
    EXPECT_EQ(f.cy, 600 * 5 / 8);
    EXPECT_EQ(f.y + f.cy, 600 - 16);
    // Title bar along the top inside the size border, buttons at its right, client below.
    SWP t = Pos(WinWindowFromID(frame, FID_TITLEBAR)), m = Pos(WinWindowFromID(frame, FID_MINMAX));
    SWP c = Pos(client), sm = Pos(WinWindowFromID(frame, FID_SYSMENU));
    SWP menu = Pos(WinWindowFromID(frame, FID_MENU));
    EXPECT_EQ(t.y + t.cy, f.cy - 4);
    EXPECT_EQ(sm.x, 4);
    EXPECT_EQ(sm.x + sm.cx, t.x);
    EXPECT_EQ(sm.y, t.y);
    EXPECT_EQ(menu.y + menu.cy, t.y);
    EXPECT_EQ(menu.x, 4);
    EXPECT_EQ(menu.cx, f.cx - 8);
    EXPECT_EQ(t.cy, WinQuerySysValue(HWND_DESKTOP, SV_CYTITLEBAR));
    EXPECT_EQ(m.x + m.cx, f.cx - 4);
    EXPECT_EQ(m.cx, 2 * WinQuerySysValue(HWND_DESKTOP, SV_CXMINMAXBUTTON));
    EXPECT_EQ(t.x + t.cx, m.x);
    EXPECT_EQ(c.x, 4);
    EXPECT_EQ(c.y, 4);
    EXPECT_EQ(c.y + c.cy, menu.y);
    // WinCalcFrameRect both ways agrees with the layout.
    RECTL r{f.x, f.y, f.x + f.cx, f.y + f.cy};
    ASSERT_TRUE(WinCalcFrameRect(frame, &r, TRUE));
    EXPECT_EQ(r.xLeft, f.x + c.x);
    EXPECT_EQ(r.yTop, f.y + c.y + c.cy);
    ASSERT_TRUE(WinCalcFrameRect(frame, &r, FALSE));
    EXPECT_EQ(r.xRight - r.xLeft, f.cx);
    EXPECT_EQ(r.yTop - r.yBottom, f.cy);
    // The window list has an entry for it.
    bool listed = false;
    for (const SWENTRY &e : au::SwitchEntries())
        listed |= e.swctl.hwnd == frame && std::string(e.swctl.szSwtitle) == "std";
    EXPECT_TRUE(listed);
    // The client's background is the frame's to erase, when the client asks for it.
    EXPECT_TRUE(Desktop::WaitUntil([&] { return Got("client", WM_ERASEBACKGROUND); }));
    // The active frame's title bar is highlighted and its flags say it is active.
    HWND title = WinWindowFromID(frame, FID_TITLEBAR);
    ASSERT_TRUE(Desktop::WaitUntil([&] { return WinQueryActiveWindow(HWND_DESKTOP) == frame; }));
    EXPECT_TRUE(SHORT1FROMMR(WinSendMsg(title, TBM_QUERYHILITE, 0, 0)));
    EXPECT_TRUE(WinQueryWindowUShort(frame, QWS_FLAGS) & FF_ACTIVE);
    // A second frame is cascaded below and right of the first.
    HWND first = frame;
    Start("second", kStdFlags);
    SWP s = Pos(frame);
    EXPECT_GT(s.x, f.x);
    EXPECT_LT(s.y + s.cy, f.y + f.cy);
    EXPECT_NE(first, frame);
    // It is active now: the first frame's title bar is not highlighted any more.
    ASSERT_TRUE(Desktop::WaitUntil([&] { return WinQueryActiveWindow(HWND_DESKTOP) == frame; }));
    EXPECT_FALSE(SHORT1FROMMR(WinSendMsg(title, TBM_QUERYHILITE, 0, 0)));
    EXPECT_FALSE(WinQueryWindowUShort(first, QWS_FLAGS) & FF_ACTIVE);
}

TEST_F(FrameTest, PlaceThatTheClientGivesAtCreationStandsOverTheShellPosition) {
    // The shell's position is given before the client exists, so a client that places its
    // frame in WM_CREATE keeps that place, and the frame lays out its controls in it.
    Start("placed", kStdFlags, {"place"});
    SWP f = Pos(frame), c = Pos(client);
    SWP menu = Pos(WinWindowFromID(frame, FID_MENU));
    EXPECT_EQ(f.x, 40);
    EXPECT_EQ(f.y, 50);
    EXPECT_EQ(f.cx, 360);
    EXPECT_EQ(f.cy, 260);
    EXPECT_EQ(c.x, 4);
    EXPECT_EQ(c.y, 4);
    EXPECT_EQ(c.cx, 360 - 8);
    EXPECT_EQ(c.y + c.cy, menu.y);
}

TEST_F(FrameTest, CreationFlagsMakeTheirControlsAndBorder) {
    LONG title = WinQuerySysValue(HWND_DESKTOP, SV_CYTITLEBAR);
    LONG button = WinQuerySysValue(HWND_DESKTOP, SV_CXMINMAXBUTTON);
    struct Case {
        const char *name;
        ULONG flags;
        ULONG style;  // the FS_ style it gives
        LONG border;  // pels on each side
        bool sysmenu, titlebar;
        LONG minmax;          // width of FID_MINMAX, 0 for none
        bool scroll = false;  // both scroll bars, at the right and the bottom of the client
    } cases[] = {
        {"nothing", 0, 0, 0, false, false, 0},
        {"thin border and title", FCF_BORDER | FCF_TITLEBAR, FS_BORDER, 1, false, true, 0},
        {"dialog", FCF_DLGBORDER | FCF_TITLEBAR | FCF_SYSMENU, FS_DLGBORDER, 3, true, true, 0},
        {"size border, minimise only", FCF_SIZEBORDER | FCF_MINBUTTON, FS_SIZEBORDER, 4, false,
         false, button},
        {"both buttons", FCF_SIZEBORDER | FCF_TITLEBAR | FCF_MINMAX, FS_SIZEBORDER, 4, false, true,
         2 * button},
        {"scroll bars", FCF_BORDER | FCF_VERTSCROLL | FCF_HORZSCROLL, FS_BORDER, 1, false, false, 0,
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.name, c.flags);
        SWP f = Pos(frame), cl = Pos(client);
        EXPECT_EQ(f.cx, 300);
        EXPECT_EQ(
            WinQueryWindowULong(frame, QWL_STYLE) & (FS_BORDER | FS_DLGBORDER | FS_SIZEBORDER),
            c.style);
        EXPECT_EQ(WinWindowFromID(frame, FID_SYSMENU) != 0, c.sysmenu);
        EXPECT_EQ(WinWindowFromID(frame, FID_TITLEBAR) != 0, c.titlebar);
        HWND mm = WinWindowFromID(frame, FID_MINMAX);
        EXPECT_EQ(mm ? Pos(mm).cx : 0, c.minmax);
        bool row = c.sysmenu || c.titlebar || c.minmax;
        LONG vx = c.scroll ? WinQuerySysValue(HWND_DESKTOP, SV_CXVSCROLL) : 0;
        LONG hy = c.scroll ? WinQuerySysValue(HWND_DESKTOP, SV_CYHSCROLL) : 0;
        EXPECT_EQ(WinWindowFromID(frame, FID_VERTSCROLL) != 0, c.scroll);
        EXPECT_EQ(WinWindowFromID(frame, FID_HORZSCROLL) != 0, c.scroll);
        if (c.scroll) {
            SWP v = Pos(WinWindowFromID(frame, FID_VERTSCROLL));
            SWP hz = Pos(WinWindowFromID(frame, FID_HORZSCROLL));
            EXPECT_EQ(v.x, cl.x + cl.cx);
            EXPECT_EQ(v.cx, vx);
            EXPECT_EQ(hz.y + hz.cy, cl.y);
            EXPECT_EQ(hz.cx, cl.cx);
            // The bars talk to the frame, which passes their scrolling on to the client.
            HWND vbar = WinWindowFromID(frame, FID_VERTSCROLL);
            WinSendMsg(vbar, SBM_SETSCROLLBAR, MPFROMSHORT(0), MPFROM2SHORT(0, 10));
            POINTL arrow = At(vbar, vx / 2, 4);
            ASSERT_TRUE(au::InjectClick(arrow.x, arrow.y));
            EXPECT_TRUE(Desktop::WaitUntil([&] { return Got("client", WM_VSCROLL); }));
            EXPECT_TRUE(Got("frame", WM_VSCROLL));
        }
        EXPECT_EQ(cl.x, c.border);
        EXPECT_EQ(cl.y, c.border + hy);
        EXPECT_EQ(cl.cx, 300 - 2 * c.border - vx);
        EXPECT_EQ(cl.cy, 200 - 2 * c.border - (row ? title : 0) - hy);
        WinPostMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), 0);
        EXPECT_EQ(desk.WaitExit(helper), 0);
    }
}

TEST_F(FrameTest, MoveByTheTitleBarSendsTheDocumentedMessagesInOrder) {
    Start("mover", kStdFlags);
    HWND title = WinWindowFromID(frame, FID_TITLEBAR);
    SWP before = Pos(frame);
    POINTL from = At(title, 30, 10);
    ASSERT_TRUE(au::InjectMove(from.x, from.y));
    ASSERT_TRUE(Desktop::WaitUntil([&] { return WinQueryActiveWindow(HWND_DESKTOP) == frame; }));
    size_t start = Lines().size();
    Drag(from, POINTL{from.x + 60, from.y - 40});
    ASSERT_TRUE(WaitPos([&](const SWP &s) { return s.x == before.x + 60; }));
    EXPECT_EQ(Pos(frame).y, before.y - 40);
    EXPECT_EQ(Pos(frame).cx, before.cx);
    // What the windows got, in order, leaving out pointer shapes and painting: the press on
    // the title bar asks it to track the frame; the frame asks itself how, the pointer is
    // tracked without reaching any window; then the frame is moved.
    struct Step {
        const char *who;
        ULONG msg;
    };
    const Step expected[] = {
        {"hook titlebar", WM_HITTEST},  // the move to the title bar
        {"hook titlebar", WM_HITTEST},  // the press
        {"hook frame", WM_TRACKFRAME},       {"frame", WM_TRACKFRAME},
        {"hook frame", WM_QUERYTRACKINFO},   {"frame", WM_QUERYTRACKINFO},
        {"hook frame", WM_ADJUSTWINDOWPOS},  {"frame", WM_ADJUSTWINDOWPOS},
        {"hook frame", WM_CALCVALIDRECTS},   {"frame", WM_CALCVALIDRECTS},
        {"hook frame", WM_WINDOWPOSCHANGED}, {"frame", WM_WINDOWPOSCHANGED},
    };
    ASSERT_TRUE(Desktop::WaitUntil([&] { return Got("frame", WM_WINDOWPOSCHANGED, -1, start); }));
    std::vector<Line> lines = Lines();
    std::vector<Line> seen;
    for (size_t i = start; i < lines.size(); ++i) {
        const Line &l = lines[i];
        if (l.msg == WM_HITTEST || l.msg == WM_TRACKFRAME || l.msg == WM_QUERYTRACKINFO ||
            l.msg == WM_ADJUSTWINDOWPOS || l.msg == WM_CALCVALIDRECTS ||
            l.msg == WM_WINDOWPOSCHANGED || l.msg == WM_SIZE || l.msg == WM_MOVE ||
            l.msg == WM_FORMATFRAME || l.msg == WM_MINMAXFRAME)
            seen.push_back(l);
    }
    std::string got;
    for (const Line &l : seen) got += l.who + " " + std::to_string(l.msg) + "; ";
    ASSERT_EQ(seen.size(), std::size(expected)) << got;
    for (size_t k = 0; k < seen.size(); ++k) {
        EXPECT_EQ(seen[k].who, expected[k].who) << k;
        EXPECT_EQ(seen[k].msg, expected[k].msg) << k;
    }
    // WM_TRACKFRAME asks for a move; the client sees none of it.
    EXPECT_EQ(seen[2].mp1 & TF_MOVE, ULONG(TF_MOVE));
    for (const Line &l : seen) EXPECT_NE(l.who, "client");
}

TEST_F(FrameTest, SizingByTheBorderMovesTheEdgesItHolds) {
    Start("sizer", kStdFlags);
    struct Case {
        const char *name;
        LONG x, y;  // where on the frame (negative: from the right or top)
        LONG dx, dy;
        LONG dLeft, dBottom, dRight, dTop;
    } cases[] = {
        {"right edge", -2, 150, 50, 0, 0, 0, 50, 0},
        {"bottom edge", 200, 1, 0, -30, 0, -30, 0, 0},
        {"top right corner", -2, -2, -20, -20, 0, 0, -20, -20},
        {"left edge grows", 1, 150, -10, 0, -10, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SWP b = Pos(frame);
        LONG x = c.x < 0 ? b.cx + c.x : c.x, y = c.y < 0 ? b.cy + c.y : c.y;
        POINTL from = At(frame, x, y);
        Drag(from, POINTL{from.x + c.dx, from.y + c.dy});
        ASSERT_TRUE(WaitPos([&](const SWP &s) {
            return s.x == b.x + c.dLeft && s.y == b.y + c.dBottom &&
                   s.x + s.cx == b.x + b.cx + c.dRight && s.y + s.cy == b.y + b.cy + c.dTop;
        })) << Pos(frame).x
            << "," << Pos(frame).y << " " << Pos(frame).cx << "x" << Pos(frame).cy;
        // The frame answered the hit test for its border.
        EXPECT_TRUE(Got("hook frame", WM_HITTEST));
        // The client follows the frame's size.
        ASSERT_TRUE(Desktop::WaitUntil([&] { return Pos(client).cx == Pos(frame).cx - 8; }));
    }
}

TEST_F(FrameTest, MinimiseMaximiseRestoreByTheButtonsKeepTheRestorePosition) {
    Start("states", kStdFlags);
    SWP normal = Pos(frame);
    HWND mm = WinWindowFromID(frame, FID_MINMAX);
    LONG w = WinQuerySysValue(HWND_DESKTOP, SV_CXMINMAXBUTTON);
    // The maximise button: the frame fills the screen with its border outside it.
    POINTL maxButton = At(mm, w + w / 2, 10);
    ASSERT_TRUE(au::InjectClick(maxButton.x, maxButton.y));
    ASSERT_TRUE(WaitPos([](const SWP &s) { return (s.fl & SWP_MAXIMIZE) != 0; }));
    SWP max = Pos(frame);
    EXPECT_EQ(max.x, -4);
    EXPECT_EQ(max.y, -4);
    EXPECT_EQ(max.cx, 808);
    EXPECT_EQ(max.cy, 608);
    EXPECT_TRUE(WinQueryWindowULong(frame, QWL_STYLE) & WS_MAXIMIZED);
    // The restore position is in the documented frame words.
    EXPECT_EQ(SHORT(WinQueryWindowUShort(frame, QWS_XRESTORE)), normal.x);
    EXPECT_EQ(SHORT(WinQueryWindowUShort(frame, QWS_YRESTORE)), normal.y);
    EXPECT_EQ(SHORT(WinQueryWindowUShort(frame, QWS_CXRESTORE)), normal.cx);
    EXPECT_EQ(SHORT(WinQueryWindowUShort(frame, QWS_CYRESTORE)), normal.cy);
    EXPECT_TRUE(Desktop::WaitUntil([&] { return Got("frame", WM_MINMAXFRAME); }));
    // The same button now restores, once it has moved to the frame's new right edge.
    mm = WinWindowFromID(frame, FID_MINMAX);
    ASSERT_TRUE(Desktop::WaitUntil([&] { return Pos(mm).x + Pos(mm).cx == max.cx - 4; }));
    POINTL restoreButton = At(mm, w + w / 2, 10);
    ASSERT_TRUE(au::InjectClick(restoreButton.x, restoreButton.y));
    ASSERT_TRUE(WaitPos([&](const SWP &s) {
        return !(s.fl & (SWP_MAXIMIZE | SWP_MINIMIZE)) && s.x == normal.x && s.cx == normal.cx;
    }));
    // The minimise button: an icon at the bottom of the desktop, the frame controls hidden.
    ASSERT_TRUE(Desktop::WaitUntil([&] { return Pos(mm).x + Pos(mm).cx == normal.cx - 4; }));
    POINTL minButton = At(mm, w / 2, 10);
    ASSERT_TRUE(au::InjectClick(minButton.x, minButton.y));
    ASSERT_TRUE(WaitPos([](const SWP &s) { return (s.fl & SWP_MINIMIZE) != 0; }));
    ASSERT_TRUE(Desktop::WaitUntil([&] { return !WinIsWindowVisible(client); }));
    SWP icon = Pos(frame);
    EXPECT_LT(icon.y, 20);
    EXPECT_LE(icon.cx, 48);
    EXPECT_FALSE(WinIsWindowVisible(client));
    EXPECT_FALSE(WinIsWindowVisible(WinWindowFromID(frame, FID_TITLEBAR)));
    EXPECT_TRUE(WinIsWindowVisible(frame));
    // A double click on the icon restores the frame where it was.
    POINTL mid = At(frame, icon.cx / 2, icon.cy / 2);
    ASSERT_TRUE(au::InjectClick(mid.x, mid.y, 1, true));
    ASSERT_TRUE(WaitPos([&](const SWP &s) {
        return !(s.fl & SWP_MINIMIZE) && s.x == normal.x && s.y == normal.y && s.cy == normal.cy;
    }));
    EXPECT_TRUE(Desktop::WaitUntil([&] { return WinIsWindowVisible(client) != 0; }));
    EXPECT_EQ(Pos(client).cx, normal.cx - 8);
}

TEST_F(FrameTest, MinMaxButtonsAnswerTheItemMessagesOfAMenu) {
    Start("items", kStdFlags);
    HWND mm = WinWindowFromID(frame, FID_MINMAX);
    LONG w = WinQuerySysValue(HWND_DESKTOP, SV_CXMINMAXBUTTON);
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(mm, MM_QUERYITEMCOUNT, 0, 0)), 2);
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(mm, MM_ITEMIDFROMPOSITION, MPFROMSHORT(0), 0)), SC_MINIMIZE);
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(mm, MM_ITEMIDFROMPOSITION, MPFROMSHORT(1), 0)), SC_MAXIMIZE);
    // A disabled maximise button takes no click.
    ASSERT_TRUE(WinSendMsg(mm, MM_SETITEMATTR, MPFROM2SHORT(SC_MAXIMIZE, TRUE),
                           MPFROM2SHORT(MIA_DISABLED, MIA_DISABLED)));
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(mm, MM_QUERYITEMATTR, MPFROM2SHORT(SC_MAXIMIZE, TRUE),
                                      MPFROMSHORT(MIA_DISABLED))),
              MIA_DISABLED);
    EXPECT_FALSE(SHORT1FROMMR(WinSendMsg(mm, MM_ISITEMVALID, MPFROM2SHORT(SC_MAXIMIZE, TRUE), 0)));
    size_t from = Lines().size();
    POINTL maxButton = At(mm, w + w / 2, 10);
    ASSERT_TRUE(au::InjectClick(maxButton.x, maxButton.y));
    POINTL minButton = At(mm, w / 2, 10);
    ASSERT_TRUE(au::InjectClick(minButton.x, minButton.y));
    ASSERT_TRUE(WaitPos([](const SWP &s) { return (s.fl & SWP_MINIMIZE) != 0; }));
    EXPECT_FALSE(Got("frame", WM_SYSCOMMAND, SC_MAXIMIZE, from));
    ASSERT_TRUE(WinPostMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(SC_RESTORE), 0));
    ASSERT_TRUE(WaitPos([](const SWP &s) { return !(s.fl & SWP_MINIMIZE); }));
    // Deleting the minimise button leaves one button, and the title bar takes the room.
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(mm, MM_DELETEITEM, MPFROM2SHORT(SC_MINIMIZE, TRUE), 0)), 1);
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(mm, MM_QUERYITEMCOUNT, 0, 0)), 1);
    SWP f = Pos(frame);
    ASSERT_TRUE(Desktop::WaitUntil([&] { return Pos(mm).cx == w && Pos(mm).x == f.cx - 4 - w; }));
    SWP t = Pos(WinWindowFromID(frame, FID_TITLEBAR));
    EXPECT_EQ(t.x + t.cx, Pos(mm).x);
}

TEST_F(FrameTest, SystemCommandsMoveSizeMinimiseRestoreAndClose) {
    Start("commands", kStdFlags);
    SWP b = Pos(frame);
    // SC_MOVE tracks from the keyboard: three steps right, one down, Enter.
    ASSERT_TRUE(
        WinPostMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(SC_MOVE), MPFROM2SHORT(CMDSRC_MENU, FALSE)));
    ASSERT_TRUE(Desktop::WaitUntil([&] { return Got("frame", WM_QUERYTRACKINFO); }));
    for (const char *k : {"right", "right", "right", "down", "enter"}) ASSERT_TRUE(Key(k));
    ASSERT_TRUE(WaitPos([&](const SWP &s) { return s.x == b.x + 24 && s.y == b.y - 8; }));
    EXPECT_EQ(Pos(frame).cx, b.cx);
    // SC_SIZE: the first arrow picks the edge, Esc gives the size up, Enter takes it.
    b = Pos(frame);
    ASSERT_TRUE(WinPostMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(SC_SIZE), 0));
    for (const char *k : {"left", "left", "esc"}) ASSERT_TRUE(Key(k));
    ASSERT_TRUE(WinPostMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(SC_SIZE), 0));
    for (const char *k : {"left", "left", "enter"}) ASSERT_TRUE(Key(k));
    ASSERT_TRUE(WaitPos([&](const SWP &s) { return s.x == b.x - 16 && s.cx == b.cx + 16; }));
    // SC_MINIMIZE and SC_RESTORE.
    b = Pos(frame);
    ASSERT_TRUE(WinPostMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(SC_MINIMIZE), 0));
    ASSERT_TRUE(WaitPos([](const SWP &s) { return (s.fl & SWP_MINIMIZE) != 0; }));
    ASSERT_TRUE(WinPostMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(SC_RESTORE), 0));
    ASSERT_TRUE(WaitPos([&](const SWP &s) { return !(s.fl & SWP_MINIMIZE) && s.x == b.x; }));
    // SC_CLOSE: WM_CLOSE to the client, whose default processing ends the program.
    ASSERT_TRUE(WinPostMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), 0));
    EXPECT_EQ(desk.WaitExit(helper), 0);
    EXPECT_TRUE(Got("client", WM_CLOSE));
    EXPECT_TRUE(Has("quit"));
}

TEST_F(FrameTest, SystemMenuByTheMouseMaximisesRestoresAndCloses) {
    Start("sysmenu", kStdFlags);
    HWND button = WinWindowFromID(frame, FID_SYSMENU);
    std::vector<au::MenuEntry> items;
    std::string error;
    ASSERT_TRUE(au::ReadMenu(button, items, error)) << error;
    ASSERT_FALSE(items.empty());
    HWND pull = items[0].submenu;
    ASSERT_NE(pull, 0u);
    // The pull-down holds the system commands and the window list.
    std::vector<USHORT> ids;
    for (const au::MenuEntry &e : items)
        if (e.depth == 1 && !(e.style & MIS_SEPARATOR)) ids.push_back(e.id);
    const std::vector<USHORT> want{SC_RESTORE,  SC_MOVE,  SC_SIZE,       SC_MINIMIZE,
                                   SC_MAXIMIZE, SC_CLOSE, SC_TASKMANAGER};
    EXPECT_EQ(ids, want);
    // Opens the pull-down with a click on the button; `disabled` must be the disabled items.
    auto open = [&](const std::vector<USHORT> &disabled) {
        size_t from = Lines().size();
        POINTL b;
        ASSERT_TRUE(au::MenuItemPoint(button, SC_SYSMENU, b));
        ASSERT_TRUE(au::InjectClick(b.x, b.y));
        ASSERT_TRUE(Desktop::WaitUntil([&] { return WinIsWindowVisible(pull) != 0; }));
        EXPECT_TRUE(Got("frame", WM_INITMENU, SC_SYSMENU, from));
        for (USHORT id : want) {
            bool off = SHORT1FROMMR(WinSendMsg(pull, MM_QUERYITEMATTR, MPFROM2SHORT(id, FALSE),
                                               MPFROMSHORT(MIA_DISABLED))) != 0;
            bool expectOff = std::find(disabled.begin(), disabled.end(), id) != disabled.end();
            EXPECT_EQ(off, expectOff) << std::hex << id;
        }
    };
    auto choose = [&](USHORT id) {
        POINTL pt;
        ASSERT_TRUE(au::MenuItemPoint(pull, id, pt));
        ASSERT_TRUE(au::InjectClick(pt.x, pt.y));
    };
    SWP normal = Pos(frame);
    open({SC_RESTORE});
    choose(SC_MAXIMIZE);
    ASSERT_TRUE(WaitPos([](const SWP &s) { return (s.fl & SWP_MAXIMIZE) != 0; }));
    open({SC_MOVE, SC_SIZE, SC_MAXIMIZE});
    choose(SC_RESTORE);
    ASSERT_TRUE(WaitPos([&](const SWP &s) { return !(s.fl & SWP_MAXIMIZE) && s.x == normal.x; }));
    open({SC_RESTORE});
    choose(SC_MINIMIZE);
    ASSERT_TRUE(WaitPos([](const SWP &s) { return (s.fl & SWP_MINIMIZE) != 0; }));
    ASSERT_TRUE(WinPostMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(SC_RESTORE), 0));
    ASSERT_TRUE(WaitPos([](const SWP &s) { return !(s.fl & SWP_MINIMIZE); }));
    ASSERT_TRUE(Desktop::WaitUntil([&] { return WinIsWindowVisible(button) != 0; }));
    ASSERT_TRUE(Desktop::WaitUntil([&] { return Pos(button).x == 4; }));
    open({SC_RESTORE});
    choose(SC_CLOSE);
    EXPECT_EQ(desk.WaitExit(helper), 0);
    EXPECT_TRUE(Got("frame", WM_SYSCOMMAND, SC_CLOSE));
    EXPECT_TRUE(Got("client", WM_CLOSE));
}

TEST_F(FrameTest, FrameClosePassesWmCloseToTheClient) {
    Start("closer", kStdFlags);
    ASSERT_TRUE(WinPostMsg(frame, WM_CLOSE, 0, 0));
    EXPECT_EQ(desk.WaitExit(helper), 0);
    std::vector<Line> lines = Lines();
    size_t frameAt = lines.size(), clientAt = lines.size();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].who == "frame" && lines[i].msg == WM_CLOSE && frameAt == lines.size())
            frameAt = i;
        if (lines[i].who == "client" && lines[i].msg == WM_CLOSE && clientAt == lines.size())
            clientAt = i;
    }
    ASSERT_LT(frameAt, lines.size());
    ASSERT_LT(clientAt, lines.size());
    EXPECT_LT(frameAt, clientAt);
}

TEST_F(FrameTest, AcceleratorsBecomeCommandsForTheClient) {
    Start("keys", kStdFlags);
    ASSERT_TRUE(Desktop::WaitUntil([&] { return WinQueryFocus(HWND_DESKTOP) == client; }));
    struct Case {
        const char *key;
        ULONG msg;
        ULONG cmd;
    } cases[] = {
        {"f5", WM_COMMAND, 501},
        {"ctrl+x", WM_COMMAND, 502},
        {"shift+f7", WM_COMMAND, 503},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        size_t from = Lines().size();
        ASSERT_TRUE(Key(c.key));
        ASSERT_TRUE(Desktop::WaitUntil([&] { return Got("client", c.msg, c.cmd, from); }));
        for (const Line &l : Lines())
            if (l.who == "client" && l.msg == c.msg && l.mp1 == c.cmd) {
                EXPECT_EQ(l.mp2, ULONG(MAKEULONG(CMDSRC_ACCELERATOR, FALSE)));
            }
    }
    // Keys that are no accelerator stay keys: F7 without shift, a plain x.
    size_t from = Lines().size();
    ASSERT_TRUE(Key("f7"));
    ASSERT_TRUE(Key("x"));
    ASSERT_TRUE(Desktop::WaitUntil([&] { return Got("client", WM_CHAR, -1, from); }));
    EXPECT_FALSE(Got("client", WM_COMMAND, 503, from));
    EXPECT_FALSE(Got("client", WM_COMMAND, 502, from));
    // The keys of the system menu every frame knows: Alt+F10 maximises, Alt+F5 restores.
    ASSERT_TRUE(Key("alt+f10"));
    ASSERT_TRUE(WaitPos([](const SWP &s) { return (s.fl & SWP_MAXIMIZE) != 0; }));
    ASSERT_TRUE(Key("alt+f5"));
    ASSERT_TRUE(WaitPos([](const SWP &s) { return !(s.fl & SWP_MAXIMIZE); }));
    // F10 enters the action bar's menu mode: the owner hears of it with WM_INITMENU.
    from = Lines().size();
    ASSERT_TRUE(Key("f10"));
    ASSERT_TRUE(Desktop::WaitUntil([&] { return Got("frame", WM_INITMENU, -1, from); }));
    ASSERT_TRUE(Key("esc"));
    ASSERT_TRUE(Key("esc"));
    // A system command accelerator: F6 minimises, through the client to its frame.
    from = Lines().size();
    ASSERT_TRUE(Key("f6"));
    ASSERT_TRUE(WaitPos([](const SWP &s) { return (s.fl & SWP_MINIMIZE) != 0; }));
    EXPECT_TRUE(Got("client", WM_SYSCOMMAND, SC_MINIMIZE, from));
    EXPECT_TRUE(Got("frame", WM_SYSCOMMAND, SC_MINIMIZE, from));
}

TEST_F(FrameTest, AcceleratorTablesOfTheInterface) {
    ACCEL entries[2] = {{AF_VIRTUALKEY, VK_F9, 900}, {AF_CHAR | AF_ALT, 'q', SC_CLOSE}};
    entries[1].fs |= AF_SYSCOMMAND;
    alignas(ACCELTABLE) unsigned char buf[sizeof(ACCELTABLE) + sizeof(ACCEL)];
    auto *t = reinterpret_cast<PACCELTABLE>(buf);
    t->cAccel = 2;
    t->codepage = 850;
    t->aaccel[0] = entries[0];
    t->aaccel[1] = entries[1];
    HACCEL h = WinCreateAccelTable(hab, t);
    ASSERT_NE(h, 0u);
    struct Case {
        USHORT fs;
        USHORT ch, vk;
        UCHAR scan;
        ULONG msg;
        USHORT cmd;
    } cases[] = {
        {KC_VIRTUALKEY | KC_SCANCODE, 0, VK_F9, 0x43, WM_COMMAND, 900},
        {KC_VIRTUALKEY | KC_SCANCODE | KC_KEYUP | KC_PREVDOWN, 0, VK_F9, 0x43, WM_CHAR, 0},
        {KC_VIRTUALKEY | KC_SCANCODE | KC_SHIFT, 0, VK_F9, 0x43, WM_CHAR, 0},
        {KC_SCANCODE | KC_ALT, 0, 0, 0x10, WM_SYSCOMMAND, SC_CLOSE},
        {KC_CHAR | KC_SCANCODE, 'q', 0, 0x10, WM_CHAR, 0},
    };
    for (const Case &c : cases) {
        QMSG q{};
        q.hwnd = 7;
        q.msg = WM_CHAR;
        q.mp1 = MPFROMSH2CH(c.fs, 1, c.scan);
        q.mp2 = MPFROM2SHORT(c.ch, c.vk);
        BOOL done = WinTranslateAccel(hab, 9, h, &q);
        EXPECT_EQ(done != FALSE, c.msg != WM_CHAR) << c.fs;
        EXPECT_EQ(q.msg, c.msg);
        if (done) {
            EXPECT_EQ(q.hwnd, 9u);
            EXPECT_EQ(SHORT1FROMMP(q.mp1), c.cmd);
            EXPECT_EQ(SHORT1FROMMP(q.mp2), USHORT(CMDSRC_ACCELERATOR));
        }
    }
    // The table copies back as it was given.
    unsigned char copy[sizeof buf] = {};
    EXPECT_EQ(WinCopyAccelTable(h, reinterpret_cast<PACCELTABLE>(copy), sizeof copy),
              ULONG(sizeof buf));
    EXPECT_EQ(std::memcmp(copy, buf, sizeof buf), 0);
    // The queue's table, and a stale handle after destruction.
    EXPECT_TRUE(WinSetAccelTable(hab, h, 0));
    EXPECT_EQ(WinQueryAccelTable(hab, 0), h);
    EXPECT_TRUE(WinDestroyAccelTable(h));
    EXPECT_EQ(WinQueryAccelTable(hab, 0), 0u);
    EXPECT_FALSE(WinDestroyAccelTable(h));
    QMSG q{};
    q.msg = WM_CHAR;
    q.mp1 = MPFROMSH2CH(KC_VIRTUALKEY, 1, 0x43);
    q.mp2 = MPFROM2SHORT(0, VK_F9);
    EXPECT_FALSE(WinTranslateAccel(hab, 9, h, &q));
}

TEST_F(FrameTest, HiddenFrameStaysHiddenUntilShown) {
    Start("hidden", kStdFlags, {"hidden"});
    EXPECT_FALSE(WinIsWindowVisible(frame));
    // A state change moves it but does not show it.
    ASSERT_TRUE(WinPostMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(SC_MAXIMIZE), 0));
    ASSERT_TRUE(WaitPos([](const SWP &s) { return (s.fl & SWP_MAXIMIZE) != 0; }));
    EXPECT_FALSE(WinIsWindowVisible(frame));
    EXPECT_FALSE(WinIsWindowVisible(client));
    // WinSetWindowPos from another process restores it through the frame's own answer to
    // WM_ADJUSTWINDOWPOS: back to the shell's place, still hidden.
    SWP restore{};
    restore.x = static_cast<SHORT>(WinQueryWindowUShort(frame, QWS_XRESTORE));
    restore.cx = static_cast<SHORT>(WinQueryWindowUShort(frame, QWS_CXRESTORE));
    ASSERT_TRUE(WinSetWindowPos(frame, 0, 0, 0, 0, 0, SWP_RESTORE));
    SWP now = Pos(frame);
    EXPECT_FALSE(now.fl & (SWP_MAXIMIZE | SWP_MINIMIZE));
    EXPECT_EQ(now.x, restore.x);
    EXPECT_EQ(now.cx, restore.cx);
    EXPECT_EQ(now.cx, 800 * 5 / 8);
    EXPECT_FALSE(WinIsWindowVisible(frame));
    ASSERT_TRUE(WinShowWindow(frame, TRUE));
    EXPECT_TRUE(WinIsWindowVisible(frame));
    EXPECT_TRUE(WinIsWindowVisible(client));
}

}  // namespace
