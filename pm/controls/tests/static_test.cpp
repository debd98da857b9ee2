// The static control on a private desktop: text placed by its DT_ alignment flags, the
// mnemonic underlined and its '~' hidden, an icon given at run time to a static whose style
// became SS_ICON, the group box, the rectangle and frame styles in their colours, texts set
// through WM_SETWINDOWPARAMS, and the mouse passing through to the window below.
#include <cstdlib>

#include "controls_fixture.h"

using namespace controlstest;

namespace {

class StaticTest : public ControlsTest {};

constexpr LONG kCx = 200, kCy = 40;

// Where the ink of a text lies for each alignment.
TEST_F(StaticTest, TextFollowsItsAlignmentFlags) {
    struct Case {
        const char *name;
        ULONG flags;
        int horz, vert;  // -1 left/bottom, 0 centred, 1 right/top
    };
    const Case cases[] = {
        {"left top", DT_LEFT | DT_TOP, -1, 1},         {"centre", DT_CENTER | DT_VCENTER, 0, 0},
        {"right bottom", DT_RIGHT | DT_BOTTOM, 1, -1}, {"left bottom", DT_LEFT | DT_BOTTOM, -1, -1},
        {"right top", DT_RIGHT | DT_TOP, 1, 1},
    };
    std::vector<std::string> items;
    for (size_t i = 0; i < std::size(cases); ++i)
        items.push_back("static:" + std::to_string(i + 1) + ":10," +
                        std::to_string(250 - 50 * static_cast<LONG>(i)) + "," +
                        std::to_string(kCx) + "," + std::to_string(kCy) + ":" +
                        Hex(SS_TEXT | cases[i].flags) + ":Text");
    Start(items, "100,50,420,300");
    Shot(host, "static_text");
    const uint32_t ground = SysRgb(SYSCLR_DIALOGBACKGROUND);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.name);
        HWND st = Control(static_cast<USHORT>(i + 1));
        RECTL all{0, 0, kCx, kCy};
        LONG left = 0, right = 0, bottom = 0, top = 0;
        ASSERT_TRUE(InkColumns(st, all, ground, left, right));
        ASSERT_TRUE(InkRows(st, all, ground, bottom, top));
        LONG width = right - left + 1, height = top - bottom + 1;
        EXPECT_LT(width, kCx / 2);
        // Where the middle of the ink lies across and up the static.
        LONG across = c.horz < 0 ? left : c.horz > 0 ? kCx - 1 - right : left + width / 2 - kCx / 2;
        LONG up = c.vert < 0 ? bottom : c.vert > 0 ? kCy - 1 - top : bottom + height / 2 - kCy / 2;
        EXPECT_LE(std::abs(across), 3) << "left " << left << ", right " << right;
        // The font's descent and leading lie between the ink and the edge.
        EXPECT_LE(std::abs(up), 6) << "bottom " << bottom << ", top " << top;
    }
}

// With DT_MNEMONIC the '~' is not drawn and the character after it is underlined.
TEST_F(StaticTest, MnemonicIsUnderlinedWithoutTheTilde) {
    Start({"static:1:10,200,200,40:" + Hex(SS_TEXT | DT_LEFT | DT_VCENTER | DT_MNEMONIC) + ":~Fil",
           "static:2:10,150,200,40:" + Hex(SS_TEXT | DT_LEFT | DT_VCENTER) + ":~Fil",
           "static:3:10,100,200,40:" + Hex(SS_TEXT | DT_LEFT | DT_VCENTER) + ":Fil"});
    const uint32_t ground = SysRgb(SYSCLR_DIALOGBACKGROUND);
    RECTL all{0, 0, 200, 40};
    LONG l[4], r[4], b[4], t[4];
    for (int i = 1; i <= 3; ++i) {
        ASSERT_TRUE(InkColumns(Control(i), all, ground, l[i], r[i]));
        ASSERT_TRUE(InkRows(Control(i), all, ground, b[i], t[i]));
    }
    EXPECT_NEAR(r[1] - l[1], r[3] - l[3], 1) << "the mnemonic text is as wide as the plain one";
    EXPECT_GT(r[2] - l[2], r[3] - l[3]) << "without DT_MNEMONIC the '~' shows";
    EXPECT_LT(b[1], b[3]) << "the underline lies below the letters";
    EXPECT_EQ(SHORT1FROMMR(Send(Control(1), WM_MATCHMNEMONIC, MPFROMSHORT('f'))), TRUE);
    EXPECT_EQ(SHORT1FROMMR(Send(Control(2), WM_MATCHMNEMONIC, MPFROMSHORT('f'))), FALSE);
}

// A text static whose style is changed to SS_ICON and then given an icon shows the icon;
// SM_QUERYHANDLE answers it.
TEST_F(StaticTest, StaticTurnedIntoAnIconShowsTheIconGiven) {
    Start({"static:1:10,150,64,64:" + Hex(SS_TEXT | DT_CENTER) + ":"});
    HWND st = Control(1);
    const uint32_t ground = SysRgb(SYSCLR_DIALOGBACKGROUND);
    RECTL all{0, 0, 64, 64};
    EXPECT_EQ(CountOther(st, all, ground), 0);
    EXPECT_EQ(LONGFROMMR(Send(st, SM_QUERYHANDLE)), 0);
    HPOINTER icon = LONGFROMMR(Send(host, kCmdShowIcon, MPFROMSHORT(1), MPFROMLONG(kIconId)));
    ASSERT_NE(icon, 0u);
    EXPECT_EQ(static_cast<HPOINTER>(LONGFROMMR(Send(st, SM_QUERYHANDLE))), icon);
    Settle();
    EXPECT_GT(CountOther(st, all, ground), 100);
    // The icon stands in the middle: nothing of it in the corners.
    EXPECT_EQ(CountOther(st, RECTL{0, 0, 8, 8}, ground), 0);
    EXPECT_EQ(CountOther(st, RECTL{56, 56, 64, 64}, ground), 0);
    Shot(host, "static_icon");
}

// The rectangle and frame styles in the colours they are named after.
TEST_F(StaticTest, RectanglesAndFramesUseTheirColours) {
    struct Case {
        const char *name;
        ULONG style;
        LONG border;          // the system colour of the outer pels
        bool halftoneBorder;  // every other pel of the border
        LONG inside;          // the system colour inside the border
        bool halftoneInside;
    };
    const Case cases[] = {
        {"foreground rectangle", SS_FGNDRECT, SYSCLR_WINDOWFRAME, false, SYSCLR_WINDOWFRAME, false},
        {"background rectangle", SS_BKGNDRECT, SYSCLR_BACKGROUND, false, SYSCLR_BACKGROUND, false},
        {"halftone rectangle", SS_HALFTONERECT, SYSCLR_WINDOWFRAME, true, SYSCLR_WINDOWFRAME, true},
        {"foreground frame", SS_FGNDFRAME, SYSCLR_WINDOWFRAME, false, SYSCLR_DIALOGBACKGROUND,
         false},
        {"background frame", SS_BKGNDFRAME, SYSCLR_BACKGROUND, false, SYSCLR_DIALOGBACKGROUND,
         false},
        {"halftone frame", SS_HALFTONEFRAME, SYSCLR_WINDOWFRAME, true, SYSCLR_DIALOGBACKGROUND,
         false},
    };
    std::vector<std::string> items;
    for (size_t i = 0; i < std::size(cases); ++i)
        items.push_back("static:" + std::to_string(i + 1) + ":" +
                        std::to_string(10 + 65 * static_cast<LONG>(i)) +
                        ",100,60,60:" + Hex(cases[i].style) + ":");
    Start(items);
    Shot(host, "static_rectangles");
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.name);
        HWND st = Control(static_cast<USHORT>(i + 1));
        const uint32_t border = SysRgb(c.border), inside = SysRgb(c.inside);
        RECTL bottomRow{0, 0, 60, 1}, insideRect{2, 2, 58, 58};
        EXPECT_EQ(Count(st, bottomRow, border), c.halftoneBorder ? 30 : 60);
        EXPECT_EQ(Count(st, insideRect, inside), c.halftoneInside ? 56 * 56 / 2 : 56 * 56);
    }
}

// The group box: an etched frame below the middle of its text, the text along the top.
TEST_F(StaticTest, GroupBoxHasAnEtchedFrameAndItsText) {
    Start({"static:1:10,100,200,100:" + Hex(SS_GROUPBOX) + ":~Group",
           "static:2:220,100,150,100:" + Hex(SS_GROUPBOX) + ":"});
    HWND gb = Control(1);
    const uint32_t dark = SysRgb(SYSCLR_BUTTONDARK), light = SysRgb(SYSCLR_BUTTONLIGHT);
    EXPECT_EQ(Pel(gb, 0, 50), dark);
    EXPECT_EQ(Pel(gb, 1, 50), light);
    EXPECT_EQ(Pel(gb, 100, 1), dark);
    EXPECT_EQ(Pel(gb, 100, 0), light);
    LONG left = 0, right = 0;
    ASSERT_TRUE(
        InkColumns(gb, RECTL{0, 94, 200, 100}, SysRgb(SYSCLR_DIALOGBACKGROUND), left, right));
    EXPECT_GT(left, 4);
    EXPECT_LT(right, 100);
    EXPECT_EQ(SHORT1FROMMR(Send(gb, WM_MATCHMNEMONIC, MPFROMSHORT('G'))), TRUE);
    Shot(host, "static_groupbox");
}

// A text set by a program goes through WM_SETWINDOWPARAMS to the static and shows; the
// static answers WM_QUERYWINDOWPARAMS; the mouse passes through it to its parent.
TEST_F(StaticTest, TextChangesShowAndTheMousePassesThrough) {
    Start({"static:1:10,150,200,40:" + Hex(SS_TEXT | DT_LEFT | DT_VCENTER) + ":ab"});
    HWND st = Control(1);
    const uint32_t ground = SysRgb(SYSCLR_DIALOGBACKGROUND);
    RECTL all{0, 0, 200, 40};
    LONG l0 = 0, r0 = 0, l1 = 0, r1 = 0;
    ASSERT_TRUE(InkColumns(st, all, ground, l0, r0));
    size_t m = Mark();
    ASSERT_TRUE(WinSetWindowText(st, "abcdefgh"));
    EXPECT_EQ(Since(m, "c1", {WM_SETWINDOWPARAMS}).size(), 1u);
    EXPECT_EQ(Text(st), "abcdefgh");
    EXPECT_FALSE(Since(m, "c1", {WM_QUERYWINDOWPARAMS}).empty());
    ASSERT_TRUE(InkColumns(st, all, ground, l1, r1));
    EXPECT_GT(r1, r0 + 20);

    m = Mark();
    Click(st, 50, 20);
    ASSERT_TRUE(WaitFor(m, "host", WM_BUTTON1UP));
    EXPECT_EQ(Since(m, "host", {WM_BUTTON1DOWN}).size(), 1u);
    EXPECT_TRUE(Since(m, "c1", {WM_BUTTON1DOWN}).empty());
    EXPECT_FALSE(Since(m, "c1", {WM_HITTEST}).empty()) << "asked, and answered transparent";
}

}  // namespace
