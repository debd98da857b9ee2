// WinMessageBox on a private desktop: each button set answered by keys and by clicks with its
// MBID_ result, the default button of MB_DEFBUTTON1-3, mnemonics, Esc where a box has Cancel
// or one button, the Help button's WM_HELP, the box's window id, title, icon, the owner
// disabled while it runs, sends to the owner's client answered while it is open, and a long
// text wrapped within a bounded width.
#include <gtest/gtest.h>

#define INCL_WIN
#include <os2.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "automation/automation.h"
#include "pm/testing/desktop.h"

namespace {

using pm::testing::Desktop;
namespace au = pm::automation;

constexpr USHORT kBoxId = 77;
constexpr USHORT kTextId = 0xFFF1, kIconId = 0xFFF0;

class MessageBoxTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(desk.ok()) << desk.error();
        hab = desk.Join();
        char tmpl[] = "/tmp/mbx_logXXXXXX";
        int fd = mkstemp(tmpl);
        ASSERT_GE(fd, 0);
        close(fd);
        log = tmpl;
    }
    void TearDown() override { std::remove(log.c_str()); }

    void Start(ULONG style, const std::string &text = "Proceed with the change?") {
        helper = desk.Start({"pm_msgbox_helper", log, std::to_string(style), text});
        box = desk.WaitForWindow("Box Title");
        ASSERT_NE(box, 0u);
        ASSERT_TRUE(Desktop::WaitUntil([&] { return FocusId() != 0; }))
            << "the box never took the focus";
    }
    USHORT FocusId() const {
        HWND f = WinQueryFocus(HWND_DESKTOP);
        return f && WinQueryWindow(f, QW_PARENT) == box ? WinQueryWindowUShort(f, QWS_ID) : 0;
    }
    bool WaitFocus(USHORT id) const {
        return Desktop::WaitUntil([&] { return FocusId() == id; }, 5000);
    }
    void Key(const std::string &name) {
        std::string error;
        ASSERT_TRUE(au::InjectKey(name, error)) << error;
    }
    void Click(USHORT id) {
        HWND b = WinWindowFromID(box, id);
        ASSERT_NE(b, 0u) << "no button " << id;
        POINTL pt;
        ASSERT_TRUE(au::WindowClickPoint(b, pt));
        ASSERT_TRUE(au::InjectClick(pt.x, pt.y));
    }
    std::vector<std::string> Lines() const {
        std::ifstream in(log);
        std::vector<std::string> out;
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }
    bool Has(const std::string &line) const {
        for (const std::string &l : Lines())
            if (l == line) return true;
        return false;
    }
    long Result() {
        EXPECT_EQ(desk.WaitExit(helper), 0);
        for (const std::string &l : Lines())
            if (l.rfind("result ", 0) == 0) return std::stol(l.substr(7));
        return -1;
    }

    Desktop desk;
    HAB hab = 0;
    std::string log;
    pid_t helper = 0;
    HWND box = 0;
};

// One way of answering a box: its style, the buttons it must show in order, the button with
// the first focus, the keys typed (each but the last waiting for the focus it gives), or a
// button clicked, and the result.
struct Answer {
    const char *name;
    ULONG style;
    std::vector<USHORT> buttons;
    USHORT focus;
    std::vector<std::pair<const char *, USHORT>> keys;
    USHORT click;
    long result;
};

void PrintTo(const Answer &a, std::ostream *os) {
    *os << a.name;
}

class MessageBoxAnswerTest : public MessageBoxTest, public ::testing::WithParamInterface<Answer> {};

TEST_P(MessageBoxAnswerTest, GivesTheButtonsResult) {
    const Answer &a = GetParam();
    Start(a.style);
    for (USHORT id : a.buttons) EXPECT_NE(WinWindowFromID(box, id), 0u) << "button " << id;
    for (USHORT id : {MBID_OK, MBID_CANCEL, MBID_ABORT, MBID_RETRY, MBID_IGNORE, MBID_YES, MBID_NO,
                      MBID_ENTER}) {
        bool expected = false;
        for (USHORT b : a.buttons) expected |= b == id;
        if (!expected) {
            EXPECT_EQ(WinWindowFromID(box, id), 0u) << "button " << id;
        }
    }
    ASSERT_TRUE(WaitFocus(a.focus)) << "focus on " << FocusId();
    for (const auto &[key, focus] : a.keys) {
        Key(key);
        if (focus) {
            ASSERT_TRUE(WaitFocus(focus)) << key << ": focus on " << FocusId();
        }
    }
    if (a.click) Click(a.click);
    EXPECT_EQ(Result(), a.result);
}

const Answer kAnswers[] = {
    {"OkByEnter", MB_OK, {MBID_OK}, MBID_OK, {{"enter", 0}}, 0, MBID_OK},
    {"OkByEsc", MB_OK, {MBID_OK}, MBID_OK, {{"esc", 0}}, 0, MBID_OK},
    {"OkByClick", MB_OK | MB_ICONASTERISK, {MBID_OK}, MBID_OK, {}, MBID_OK, MBID_OK},
    {"OkCancelByEnter", MB_OKCANCEL, {MBID_OK, MBID_CANCEL}, MBID_OK, {{"enter", 0}}, 0, MBID_OK},
    {"OkCancelByEsc", MB_OKCANCEL, {MBID_OK, MBID_CANCEL}, MBID_OK, {{"esc", 0}}, 0, MBID_CANCEL},
    {"OkCancelByClick", MB_OKCANCEL, {MBID_OK, MBID_CANCEL}, MBID_OK, {}, MBID_CANCEL, MBID_CANCEL},
    {"OkCancelByTabEnter",
     MB_OKCANCEL,
     {MBID_OK, MBID_CANCEL},
     MBID_OK,
     {{"tab", MBID_CANCEL}, {"enter", 0}},
     0,
     MBID_CANCEL},
    {"CancelByEnter", MB_CANCEL, {MBID_CANCEL}, MBID_CANCEL, {{"enter", 0}}, 0, MBID_CANCEL},
    {"EnterByEnter", MB_ENTER, {MBID_ENTER}, MBID_ENTER, {{"enter", 0}}, 0, MBID_ENTER},
    {"EnterByEsc", MB_ENTER, {MBID_ENTER}, MBID_ENTER, {{"esc", 0}}, 0, MBID_ENTER},
    {"YesNoByEnter",
     MB_YESNO | MB_ICONQUESTION,
     {MBID_YES, MBID_NO},
     MBID_YES,
     {{"enter", 0}},
     0,
     MBID_YES},
    {"YesNoByMnemonic", MB_YESNO, {MBID_YES, MBID_NO}, MBID_YES, {{"n", 0}}, 0, MBID_NO},
    {"YesNoIgnoresEsc",
     MB_YESNO,
     {MBID_YES, MBID_NO},
     MBID_YES,
     {{"esc", MBID_YES}, {"n", 0}},
     0,
     MBID_NO},
    {"YesNoByClick", MB_YESNO, {MBID_YES, MBID_NO}, MBID_YES, {}, MBID_NO, MBID_NO},
    {"YesNoCancelDefault2",
     MB_YESNOCANCEL | MB_DEFBUTTON2,
     {MBID_YES, MBID_NO, MBID_CANCEL},
     MBID_NO,
     {{"enter", 0}},
     0,
     MBID_NO},
    {"YesNoCancelDefault3",
     MB_YESNOCANCEL | MB_DEFBUTTON3,
     {MBID_YES, MBID_NO, MBID_CANCEL},
     MBID_CANCEL,
     {{"enter", 0}},
     0,
     MBID_CANCEL},
    {"YesNoCancelByEsc",
     MB_YESNOCANCEL | MB_WARNING,
     {MBID_YES, MBID_NO, MBID_CANCEL},
     MBID_YES,
     {{"esc", 0}},
     0,
     MBID_CANCEL},
    {"RetryCancelByEnter",
     MB_RETRYCANCEL,
     {MBID_RETRY, MBID_CANCEL},
     MBID_RETRY,
     {{"enter", 0}},
     0,
     MBID_RETRY},
    {"RetryCancelByClick",
     MB_RETRYCANCEL,
     {MBID_RETRY, MBID_CANCEL},
     MBID_RETRY,
     {},
     MBID_CANCEL,
     MBID_CANCEL},
    {"AbortRetryIgnoreByEnter",
     MB_ABORTRETRYIGNORE | MB_ERROR,
     {MBID_ABORT, MBID_RETRY, MBID_IGNORE},
     MBID_ABORT,
     {{"enter", 0}},
     0,
     MBID_ABORT},
    {"AbortRetryIgnoreByArrow",
     MB_ABORTRETRYIGNORE,
     {MBID_ABORT, MBID_RETRY, MBID_IGNORE},
     MBID_ABORT,
     {{"right", MBID_RETRY}, {"enter", 0}},
     0,
     MBID_RETRY},
    {"AbortRetryIgnoreByMnemonic",
     MB_ABORTRETRYIGNORE | MB_DEFBUTTON2,
     {MBID_ABORT, MBID_RETRY, MBID_IGNORE},
     MBID_RETRY,
     {{"i", 0}},
     0,
     MBID_IGNORE},
    {"AbortRetryIgnoreByClick",
     MB_ABORTRETRYIGNORE,
     {MBID_ABORT, MBID_RETRY, MBID_IGNORE},
     MBID_ABORT,
     {},
     MBID_IGNORE,
     MBID_IGNORE},
};
INSTANTIATE_TEST_SUITE_P(MessageBox, MessageBoxAnswerTest, ::testing::ValuesIn(kAnswers),
                         [](const auto &row) { return std::string(row.param.name); });

TEST_F(MessageBoxTest, BoxHasTheGivenIdTitleIconAndDisablesItsOwner) {
    Start(MB_OKCANCEL | MB_ICONHAND | MB_SYSTEMMODAL);
    EXPECT_EQ(WinQueryWindowUShort(box, QWS_ID), kBoxId);
    EXPECT_NE(WinWindowFromID(box, FID_TITLEBAR), 0u);
    HWND icon = WinWindowFromID(box, kIconId);
    ASSERT_NE(icon, 0u);
    EXPECT_NE(LONGFROMMR(WinSendMsg(icon, SM_QUERYHANDLE, 0, 0)), 0);
    char text[64] = "";
    WinQueryWindowText(WinWindowFromID(box, kTextId), sizeof text, text);
    EXPECT_STREQ(text, "Proceed with the change?");
    HWND owner = desk.WaitForWindow("MbOwner");
    ASSERT_NE(owner, 0u);
    EXPECT_FALSE(WinIsWindowEnabled(owner));
    Key("esc");
    EXPECT_EQ(Result(), MBID_CANCEL);
}

TEST_F(MessageBoxTest, OwnerClientHandlesEverySendWhileTheBoxIsOpen) {
    Start(MB_OKCANCEL);
    HWND owner = desk.WaitForWindow("MbOwner");
    ASSERT_NE(owner, 0u);
    HWND client = WinWindowFromID(owner, FID_CLIENT);
    ASSERT_NE(client, 0u);
    constexpr long kSends = 200;
    for (long i = 1; i <= kSends; ++i)
        ASSERT_EQ(LONGFROMMR(WinSendMsg(client, WM_USER, 0, 0)), i) << "send " << i;
    EXPECT_TRUE(WinIsWindowVisible(box));
    Key("enter");
    EXPECT_EQ(Result(), MBID_OK);
    EXPECT_TRUE(Has("sends " + std::to_string(kSends)));
}

TEST_F(MessageBoxTest, NoIconWithoutIconStyle) {
    Start(MB_OK | MB_NOICON);
    EXPECT_EQ(WinWindowFromID(box, kIconId), 0u);
    Key("enter");
    EXPECT_EQ(Result(), MBID_OK);
}

TEST_F(MessageBoxTest, HelpButtonSendsHelpAndKeepsTheBoxOpen) {
    Start(MB_OKCANCEL | MB_HELP);
    ASSERT_NE(WinWindowFromID(box, MBID_HELP), 0u);
    Click(MBID_HELP);
    // With no help manager answering, WM_HELP reaches the owner with the box's id.
    ASSERT_TRUE(Desktop::WaitUntil([&] { return Has("help 77"); })) << "no WM_HELP";
    EXPECT_TRUE(WinIsWindowVisible(box));
    Key("esc");
    EXPECT_EQ(Result(), MBID_CANCEL);
}

TEST_F(MessageBoxTest, LongTextWrapsWithinABoundedWidth) {
    std::string text;
    for (int i = 0; i < 30; ++i) text += "word" + std::to_string(i) + " ";
    Start(MB_OK, text);
    HWND t = WinWindowFromID(box, kTextId);
    ASSERT_NE(t, 0u);
    SWP swp;
    ASSERT_TRUE(WinQueryWindowPos(t, &swp));
    LONG lineHeight = 0;
    HPS hps = WinGetPS(HWND_DESKTOP);
    FONTMETRICS fm;
    if (GpiQueryFontMetrics(hps, sizeof fm, &fm)) lineHeight = fm.lMaxBaselineExt;
    WinReleasePS(hps);
    ASSERT_GT(lineHeight, 0);
    EXPECT_GE(swp.cy, 3 * lineHeight) << "the text is not wrapped";
    SWP boxPos;
    ASSERT_TRUE(WinQueryWindowPos(box, &boxPos));
    EXPECT_LT(boxPos.cx, WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN) / 2);
    Key("enter");
    EXPECT_EQ(Result(), MBID_OK);
}

TEST_F(MessageBoxTest, BoxWithoutMoveableStaysWhereItIs) {
    for (ULONG style : {ULONG(MB_OK), ULONG(MB_OK | MB_MOVEABLE)}) {
        Start(style);
        SWP before;
        ASSERT_TRUE(WinQueryWindowPos(box, &before));
        HWND title = WinWindowFromID(box, FID_TITLEBAR);
        POINTL pt;
        ASSERT_TRUE(au::WindowClickPoint(title, pt));
        ASSERT_TRUE(au::InjectButton(pt.x, pt.y, 1, true));
        for (int i = 1; i <= 5; ++i) ASSERT_TRUE(au::InjectMove(pt.x + 8 * i, pt.y - 6 * i));
        ASSERT_TRUE(au::InjectButton(pt.x + 40, pt.y - 30, 1, false));
        bool moved = Desktop::WaitUntil(
            [&] {
                SWP now;
                return WinQueryWindowPos(box, &now) && (now.x != before.x || now.y != before.y);
            },
            style & MB_MOVEABLE ? 5000 : 500);
        EXPECT_EQ(moved, (style & MB_MOVEABLE) != 0) << std::hex << style;
        Key("enter");
        EXPECT_EQ(Result(), MBID_OK);
        std::remove(log.c_str());
    }
}

}  // namespace
