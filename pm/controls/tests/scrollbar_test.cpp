// The scroll bar driven by injected input on a private desktop: each part of a vertical and
// a horizontal bar sends its owner WM_VSCROLL / WM_HSCROLL with the documented SB_ code and
// parameter layout, a dragged thumb tracks and is dropped, a held arrow repeats, the keys
// scroll, and the SBM_ messages set and answer range, position and thumb size.
#include "controls_fixture.h"

using namespace controlstest;

namespace {

constexpr LONG kLength = 200, kBreadth = 20;

class ScrollBarTest : public ControlsTest {
  protected:
    // A vertical bar (id 1) and a horizontal one (id 2), both 0..100 at 50.
    void StartBars() {
        Start({"scroll:1:20,40," + std::to_string(kBreadth) + "," + std::to_string(kLength) + ":" +
                   Hex(SBS_VERT),
               "scroll:2:60,20," + std::to_string(kLength) + "," + std::to_string(kBreadth) + ":" +
                   Hex(SBS_HORZ)});
        for (USHORT id : {1, 2}) {
            ASSERT_NE(Control(id), 0u);
            ASSERT_TRUE(SHORT1FROMMR(
                Send(Control(id), SBM_SETSCROLLBAR, MPFROMSHORT(50), MPFROM2SHORT(0, 100))));
        }
        Settle();
    }
    static SHORT Pos(HWND sb) {
        return static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(sb, SBM_QUERYPOS, 0, 0)));
    }
    // The scroll messages to the host after `from`, as (command, position) pairs.
    std::vector<std::pair<USHORT, SHORT>> Commands(size_t from, ULONG msg, USHORT id) const {
        std::vector<std::pair<USHORT, SHORT>> out;
        for (const Entry &e : Since(from, "host", {msg}))
            if (e.lo1() == id) out.emplace_back(e.hi2(), static_cast<SHORT>(e.lo2()));
        return out;
    }
    // A point `u` pels along the bar from its top (vertical) or left (horizontal) end.
    static POINTL Along(bool vertical, LONG u) {
        return vertical ? POINTL{kBreadth / 2, kLength - 1 - u} : POINTL{u, kBreadth / 2};
    }
    static LONG Arrow(bool vertical) {
        return WinQuerySysValue(HWND_DESKTOP, vertical ? SV_CYVSCROLLARROW : SV_CXHSCROLLARROW);
    }
};

// A click on each part: the command, then SB_ENDSCROLL, with the bar's id in mp1 and the
// command in the high word of mp2 (its low word 0); the owner moves the thumb.
TEST_F(ScrollBarTest, EachPartSendsItsCommand) {
    struct Case {
        const char *part;
        bool vertical;
        bool nearStart;  // the arrow or page area on the top (left) side
        bool arrow;
        USHORT cmd;
        SHORT after;  // the position once the owner has followed
    };
    const Case cases[] = {
        {"up arrow", true, true, true, SB_LINEUP, 49},
        {"down arrow", true, false, true, SB_LINEDOWN, 50},
        {"page above", true, true, false, SB_PAGEUP, 40},
        {"page below", true, false, false, SB_PAGEDOWN, 50},
        {"left arrow", false, true, true, SB_LINELEFT, 49},
        {"right arrow", false, false, true, SB_LINERIGHT, 50},
        {"page left", false, true, false, SB_PAGELEFT, 40},
        {"page right", false, false, false, SB_PAGERIGHT, 50},
    };
    StartBars();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.part);
        HWND sb = Control(c.vertical ? 1 : 2);
        ULONG msg = c.vertical ? WM_VSCROLL : WM_HSCROLL;
        LONG arrow = Arrow(c.vertical);
        LONG u = c.arrow ? (c.nearStart ? arrow / 2 : kLength - 1 - arrow / 2)
                         : (c.nearStart ? arrow + 4 : kLength - arrow - 4);
        POINTL p = Along(c.vertical, u);
        size_t m = Mark();
        Click(sb, p.x, p.y);
        ASSERT_TRUE(
            Desktop::WaitUntil([&] { return Commands(m, msg, c.vertical ? 1 : 2).size() >= 2; }));
        auto cmds = Commands(m, msg, c.vertical ? 1 : 2);
        ASSERT_EQ(cmds.size(), 2u);
        EXPECT_EQ(cmds[0], std::make_pair(c.cmd, SHORT{0}));
        EXPECT_EQ(cmds[1], std::make_pair(USHORT{SB_ENDSCROLL}, SHORT{0}));
        EXPECT_FALSE(Since(m, "host", {msg})[0].posted) << "sent to the owner";
        EXPECT_EQ(Pos(sb), c.after);
    }
}

// Dragging the thumb: SB_SLIDERTRACK with each new position on the way, SB_SLIDERPOSITION
// with where it was dropped, then SB_ENDSCROLL.
TEST_F(ScrollBarTest, DraggedThumbTracksAndDrops) {
    StartBars();
    HWND sb = Control(1);
    LONG arrow = Arrow(true), slider = WinQuerySysValue(HWND_DESKTOP, SV_CYVSLIDER);
    LONG room = kLength - 2 * arrow - slider;
    LONG thumbMiddle = arrow + room / 2 + slider / 2;
    POINTL grab = Along(true, thumbMiddle), mid = Along(true, thumbMiddle + room / 8),
           drop = Along(true, thumbMiddle + room / 4);
    size_t m = Mark();
    Press(sb, grab.x, grab.y);
    Move(sb, mid.x, mid.y);
    Move(sb, drop.x, drop.y);
    Release(sb, drop.x, drop.y);
    ASSERT_TRUE(Desktop::WaitUntil([&] {
        auto c = Commands(m, WM_VSCROLL, 1);
        return !c.empty() && c.back().first == SB_ENDSCROLL;
    }));
    auto cmds = Commands(m, WM_VSCROLL, 1);
    ASSERT_GE(cmds.size(), 4u);
    size_t n = cmds.size();
    EXPECT_EQ(cmds[n - 2].first, SB_SLIDERPOSITION);
    EXPECT_NEAR(cmds[n - 2].second, 75, 2);
    EXPECT_EQ(cmds[n - 1], std::make_pair(USHORT{SB_ENDSCROLL}, SHORT{0}));
    SHORT last = 50;
    for (size_t i = 0; i + 2 < n; ++i) {
        EXPECT_EQ(cmds[i].first, SB_SLIDERTRACK);
        EXPECT_GT(cmds[i].second, last) << "tracks downwards";
        last = cmds[i].second;
    }
    EXPECT_EQ(cmds[n - 3].second, cmds[n - 2].second);
    EXPECT_EQ(Pos(sb), cmds[n - 2].second) << "the owner placed the thumb where it was dropped";
    EXPECT_TRUE(Desktop::WaitUntil([] { return WinQueryCapture(HWND_DESKTOP) == 0u; }));
}

// An arrow held down repeats its command until released.
TEST_F(ScrollBarTest, HeldArrowRepeats) {
    StartBars();
    HWND sb = Control(2);
    POINTL p = Along(false, kLength - 1 - Arrow(false) / 2);
    size_t m = Mark();
    Press(sb, p.x, p.y);
    ASSERT_TRUE(Desktop::WaitUntil([&] { return Commands(m, WM_HSCROLL, 2).size() >= 4; }));
    Release(sb, p.x, p.y);
    ASSERT_TRUE(Desktop::WaitUntil([&] {
        auto c = Commands(m, WM_HSCROLL, 2);
        return c.back().first == SB_ENDSCROLL;
    }));
    auto cmds = Commands(m, WM_HSCROLL, 2);
    for (size_t i = 0; i + 1 < cmds.size(); ++i) EXPECT_EQ(cmds[i].first, SB_LINERIGHT);
    EXPECT_EQ(Pos(sb), 50 + static_cast<SHORT>(cmds.size() - 1));
}

// With the focus the arrow and page keys scroll; a key's release ends the scroll.
TEST_F(ScrollBarTest, KeysScroll) {
    StartBars();
    HWND sb = Control(1);
    ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, sb));
    ASSERT_TRUE(Desktop::WaitUntil([&] { return WinQueryFocus(HWND_DESKTOP) == sb; }));
    size_t m = Mark();
    for (const char *k : {"down", "pagedown", "up"}) Key(k);
    ASSERT_TRUE(Desktop::WaitUntil([&] { return Commands(m, WM_VSCROLL, 1).size() >= 6; }));
    const std::vector<std::pair<USHORT, SHORT>> want = {{SB_LINEDOWN, 0}, {SB_ENDSCROLL, 0},
                                                        {SB_PAGEDOWN, 0}, {SB_ENDSCROLL, 0},
                                                        {SB_LINEUP, 0},   {SB_ENDSCROLL, 0}};
    EXPECT_EQ(Commands(m, WM_VSCROLL, 1), want);
    EXPECT_EQ(Pos(sb), 60);
}

// The SBM_ messages: range and position set together, the position clamped to the range,
// the thumb's size as a share of the trough.
TEST_F(ScrollBarTest, ScrollBarMessagesSetAndAnswer) {
    StartBars();
    HWND sb = Control(1);
    MRESULT range = Send(sb, SBM_QUERYRANGE);
    EXPECT_EQ(SHORT1FROMMR(range), 0);
    EXPECT_EQ(SHORT2FROMMR(range), 100);
    Send(sb, SBM_SETSCROLLBAR, MPFROMSHORT(300), MPFROM2SHORT(10, 200));
    EXPECT_EQ(Pos(sb), 200);
    EXPECT_EQ(SHORT1FROMMR(Send(sb, SBM_QUERYRANGE)), 10);
    EXPECT_EQ(SHORT2FROMMR(Send(sb, SBM_QUERYRANGE)), 200);
    EXPECT_TRUE(SHORT1FROMMR(Send(sb, SBM_SETPOS, MPFROMSHORT(5))));
    EXPECT_EQ(Pos(sb), 10);
    Send(sb, SBM_SETPOS, MPFROMSHORT(105));
    EXPECT_EQ(Pos(sb), 105);

    // The thumb: a raised box with a plain face in the halftone trough; half the trough
    // when half the total is visible.
    LONG arrow = Arrow(true), trough = kLength - 2 * arrow;
    const uint32_t face = SysRgb(SYSCLR_BUTTONMIDDLE);
    auto thumbLength = [&] {
        LONG rows = 0;
        for (LONG y = arrow; y < kLength - arrow; ++y)
            rows += Pel(sb, kBreadth / 2, y) == face && Pel(sb, kBreadth / 2 + 1, y) == face;
        return rows + 4;  // and the edge and bevel at either end
    };
    Send(sb, SBM_SETTHUMBSIZE, MPFROM2SHORT(50, 100));
    Settle();
    EXPECT_NEAR(thumbLength(), trough / 2, 2);
    Send(sb, SBM_SETTHUMBSIZE, MPFROM2SHORT(10, 100));
    Settle();
    EXPECT_NEAR(thumbLength(), trough / 10, 2);
    Send(Control(2), SBM_SETTHUMBSIZE, MPFROM2SHORT(25, 100));
    Shot(host, "scrollbar");

    // An empty range leaves nothing to scroll: the arrows and the trough send nothing.
    Send(sb, SBM_SETSCROLLBAR, MPFROMSHORT(0), MPFROM2SHORT(0, 0));
    size_t m = Mark();
    for (LONG u : {arrow / 2, kLength / 2, kLength - 1 - arrow / 2}) {
        POINTL p = Along(true, u);
        Click(sb, p.x, p.y);
    }
    ASSERT_TRUE(WaitFor(m, "c1", WM_BUTTON1UP, 3));
    Send(host, WM_NULL);
    EXPECT_TRUE(Commands(m, WM_VSCROLL, 1).empty());
}

}  // namespace
