// The dialog manager on a private desktop: a dialog of pm_dialog_helper's resources run with
// WinDlgBox, driven by injected keys and clicks. WM_INITDLG's parameters and the first focus,
// Tab order, arrows within groups, Enter, Esc and the system menu's Close, the default push
// button, mnemonics, the owner disabled while the dialog runs, and sends from this process to
// the owner's client all handled while the dialog is open.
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
#include "dialog_ids.h"
#include "pm/testing/desktop.h"

namespace {

using pm::testing::Desktop;
namespace au = pm::automation;

class DialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(desk.ok()) << desk.error();
        hab = desk.Join();
        char tmpl[] = "/tmp/dlg_logXXXXXX";
        int fd = mkstemp(tmpl);
        ASSERT_GE(fd, 0);
        close(fd);
        log = tmpl;
    }
    void TearDown() override { std::remove(log.c_str()); }

    // Starts the helper with dialog `id` and waits until the dialog has the focus.
    void Start(ULONG id, const std::string &title, std::vector<std::string> opts = {}) {
        std::vector<std::string> argv{"pm_dialog_helper", log, std::to_string(id)};
        argv.insert(argv.end(), opts.begin(), opts.end());
        helper = desk.Start(argv);
        dlg = desk.WaitForWindow(title);
        ASSERT_NE(dlg, 0u);
        ASSERT_TRUE(Desktop::WaitUntil([&] {
            HWND f = WinQueryFocus(HWND_DESKTOP);
            return f && WinQueryWindow(f, QW_PARENT) == dlg;
        })) << "the dialog never took the focus";
    }
    HWND Item(USHORT id) const { return WinWindowFromID(dlg, id); }
    USHORT FocusId() const {
        HWND f = WinQueryFocus(HWND_DESKTOP);
        return f && WinQueryWindow(f, QW_PARENT) == dlg ? WinQueryWindowUShort(f, QWS_ID) : 0;
    }
    bool WaitFocus(USHORT id) const {
        return Desktop::WaitUntil([&] { return FocusId() == id; }, 5000);
    }
    void Key(const std::string &name) {
        std::string error;
        ASSERT_TRUE(au::InjectKey(name, error)) << error;
    }
    void Click(HWND hwnd) {
        POINTL pt;
        ASSERT_TRUE(au::WindowClickPoint(hwnd, pt));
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
    // Waits for the helper to end and gives what WinDlgBox returned.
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
    HWND dlg = 0;
};

TEST_F(DialogTest, InitDlgGivesFocusWindowAndCreationParameter) {
    Start(IDD_TEST, "Test Dialog");
    // The label is no tab stop: the entry field is the first.
    EXPECT_EQ(FocusId(), IDE_NAME);
    // WM_INITDLG came before the dialog showed.
    EXPECT_TRUE(Has("initdlg 11 4242 0"));
    // The dialog frame: FS_DLGBORDER, a title bar and a system menu, the template's id.
    EXPECT_TRUE(WinQueryWindowULong(dlg, QWL_STYLE) & FS_DLGBORDER);
    EXPECT_NE(WinWindowFromID(dlg, FID_TITLEBAR), 0u);
    EXPECT_NE(WinWindowFromID(dlg, FID_SYSMENU), 0u);
    EXPECT_EQ(WinQueryWindowUShort(dlg, QWS_ID), IDD_TEST);
    Key("esc");
    EXPECT_EQ(Result(), DID_CANCEL);
    // QWL_USER kept what the dialog procedure stored; the owner was disabled while the dialog
    // ran and is enabled again.
    EXPECT_TRUE(Has("command 2 5151"));
    EXPECT_TRUE(Has("owner 1 1"));
}

TEST_F(DialogTest, InitDlgAnsweringTrueKeepsItsOwnFocus) {
    Start(IDD_TEST, "Test Dialog", {"focuscancel"});
    EXPECT_TRUE(WaitFocus(DID_CANCEL));
    Key("enter");
    EXPECT_EQ(Result(), DID_CANCEL);
}

TEST_F(DialogTest, TabAndShiftTabFollowTheTabStops) {
    Start(IDD_TEST, "Test Dialog");
    const USHORT forward[] = {IDC_CHECK, IDR_RED, DID_OK, DID_CANCEL, IDB_APPLY, IDE_NAME};
    for (USHORT id : forward) {
        Key("tab");
        ASSERT_TRUE(WaitFocus(id)) << "tab to " << id << ", focus on " << FocusId();
    }
    const USHORT backward[] = {IDB_APPLY, DID_CANCEL, DID_OK, IDR_RED, IDC_CHECK, IDE_NAME};
    for (USHORT id : backward) {
        Key("shift+tab");
        ASSERT_TRUE(WaitFocus(id)) << "shift+tab to " << id << ", focus on " << FocusId();
    }
    Key("esc");
    EXPECT_EQ(Result(), DID_CANCEL);
}

TEST_F(DialogTest, ArrowsMoveWithinTheGroupAndChooseRadioButtons) {
    Start(IDD_TEST, "Test Dialog");
    Key("tab");
    ASSERT_TRUE(WaitFocus(IDC_CHECK));
    Key("tab");
    ASSERT_TRUE(WaitFocus(IDR_RED));
    struct Step {
        const char *key;
        USHORT focus;
    };
    const Step steps[] = {{"down", IDR_GREEN},
                          {"right", IDR_BLUE},
                          {"down", IDR_RED},
                          {"up", IDR_BLUE},
                          {"left", IDR_GREEN}};
    for (const Step &s : steps) {
        Key(s.key);
        ASSERT_TRUE(WaitFocus(s.focus)) << s.key << " to " << s.focus << ", at " << FocusId();
        EXPECT_TRUE(Desktop::WaitUntil([&] {
            return SHORT1FROMMR(WinSendMsg(Item(s.focus), BM_QUERYCHECK, 0, 0)) == 1;
        })) << s.key;
    }
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(Item(IDR_BLUE), BM_QUERYCHECK, 0, 0)), 0);
    // Tab leaves the group and comes back to its checked button.
    Key("tab");
    ASSERT_TRUE(WaitFocus(DID_OK));
    Key("right");
    ASSERT_TRUE(WaitFocus(DID_CANCEL));
    Key("shift+tab");
    ASSERT_TRUE(WaitFocus(DID_OK));
    Key("shift+tab");
    ASSERT_TRUE(WaitFocus(IDR_GREEN));
    Key("esc");
    EXPECT_EQ(Result(), DID_CANCEL);
}

// A key and the item that has the focus after it (0: the key ends the dialog). Keys go to
// the focus of the moment they are typed, so each waits for the focus the last one gave.
struct Press {
    const char *key;
    USHORT focus;
};
// How a dialog ends, one row each: the keys (after the dialog has its first focus) or a
// click, and what WinDlgBox returns.
struct Ending {
    const char *name;
    ULONG dialog;
    const char *title;
    std::vector<Press> keys;
    USHORT click;  // an item to click after the keys, or 0
    bool close;    // the system menu's Close after the keys
    long result;
};

void PrintTo(const Ending &e, std::ostream *os) {
    *os << e.name;
}

class DialogEndingTest : public DialogTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(DialogEndingTest, ReturnsTheChosenButton) {
    const Ending &e = GetParam();
    Start(e.dialog, e.title);
    for (const Press &k : e.keys) {
        Key(k.key);
        if (k.focus) {
            ASSERT_TRUE(WaitFocus(k.focus)) << k.key << ": focus on " << FocusId();
        }
    }
    if (e.click) Click(Item(e.click));
    if (e.close)
        WinPostMsg(dlg, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_MENU, FALSE));
    EXPECT_EQ(Result(), e.result);
}

const Ending kEndings[] = {
    {"EnterInEntryFieldPressesDefault", IDD_TEST, "Test Dialog", {{"enter", 0}}, 0, false, DID_OK},
    {"EnterOnPushButtonPressesIt",
     IDD_TEST,
     "Test Dialog",
     {{"shift+tab", IDB_APPLY}, {"enter", 0}},
     0,
     false,
     IDB_APPLY},
    {"EnterOnCheckBoxPressesDefault",
     IDD_TEST,
     "Test Dialog",
     {{"tab", IDC_CHECK}, {"enter", 0}},
     0,
     false,
     DID_OK},
    {"SpaceOnPushButtonPressesIt",
     IDD_TEST,
     "Test Dialog",
     {{"shift+tab", IDB_APPLY}, {"shift+tab", DID_CANCEL}, {"space", 0}},
     0,
     false,
     DID_CANCEL},
    {"EnterWithoutPushButtonsGivesOk",
     IDD_NODEFAULT,
     "Plain Dialog",
     {{"enter", 0}},
     0,
     false,
     DID_OK},
    {"EscGivesCancel", IDD_TEST, "Test Dialog", {{"esc", 0}}, 0, false, DID_CANCEL},
    {"EscWithoutPushButtonsGivesCancel",
     IDD_NODEFAULT,
     "Plain Dialog",
     {{"esc", 0}},
     0,
     false,
     DID_CANCEL},
    {"SystemMenuCloseGivesCancel", IDD_TEST, "Test Dialog", {}, 0, true, DID_CANCEL},
    {"ClickOnButton", IDD_TEST, "Test Dialog", {}, IDB_APPLY, false, IDB_APPLY},
    {"MnemonicWithAltPressesButton", IDD_TEST, "Test Dialog", {{"alt+a", 0}}, 0, false, IDB_APPLY},
    {"MnemonicFromButtonWithoutAlt",
     IDD_TEST,
     "Test Dialog",
     {{"tab", IDC_CHECK}, {"o", 0}},
     0,
     false,
     DID_OK},
};
INSTANTIATE_TEST_SUITE_P(Dialog, DialogEndingTest, ::testing::ValuesIn(kEndings),
                         [](const auto &row) { return std::string(row.param.name); });

// The default emphasis follows the focus onto push buttons and goes back to the template's
// default button when the focus leaves them.
TEST_F(DialogTest, DefaultEmphasisFollowsTheFocusedPushButton) {
    Start(IDD_TEST, "Test Dialog");
    auto isDefault = [&](USHORT id) {
        return (WinQueryWindowULong(Item(id), QWL_STYLE) & BS_DEFAULT) != 0;
    };
    EXPECT_TRUE(isDefault(DID_OK));
    struct Step {
        const char *key;
        USHORT focus, defaultButton;
    };
    const Step steps[] = {{"shift+tab", IDB_APPLY, IDB_APPLY},
                          {"shift+tab", DID_CANCEL, DID_CANCEL},
                          {"tab", IDB_APPLY, IDB_APPLY},
                          {"tab", IDE_NAME, DID_OK}};
    for (const Step &s : steps) {
        Key(s.key);
        ASSERT_TRUE(WaitFocus(s.focus)) << s.key << ": focus on " << FocusId();
        for (USHORT id : {USHORT(DID_OK), USHORT(DID_CANCEL), USHORT(IDB_APPLY)})
            EXPECT_TRUE(
                Desktop::WaitUntil([&] { return isDefault(id) == (id == s.defaultButton); }, 3000))
                << s.key << " to " << s.focus << ": button " << id;
    }
    Key("enter");
    EXPECT_EQ(Result(), DID_OK);
}

TEST_F(DialogTest, MnemonicsFocusAndPressTheirItems) {
    Start(IDD_TEST, "Test Dialog");
    // A check box's mnemonic focuses and toggles it.
    Key("alt+h");
    ASSERT_TRUE(WaitFocus(IDC_CHECK));
    EXPECT_TRUE(Desktop::WaitUntil(
        [&] { return SHORT1FROMMR(WinSendMsg(Item(IDC_CHECK), BM_QUERYCHECK, 0, 0)) == 1; }));
    // A radio button's mnemonic (no Alt needed away from the entry field) checks it.
    Key("b");
    ASSERT_TRUE(WaitFocus(IDR_BLUE));
    EXPECT_TRUE(Desktop::WaitUntil(
        [&] { return SHORT1FROMMR(WinSendMsg(Item(IDR_BLUE), BM_QUERYCHECK, 0, 0)) == 1; }));
    // A label's mnemonic hands the focus to the item after it.
    Key("n");
    ASSERT_TRUE(WaitFocus(IDE_NAME));
    // In the entry field a plain letter is text, not a mnemonic.
    Key("c");
    EXPECT_TRUE(Desktop::WaitUntil([&] {
        char text[16] = "";
        WinQueryWindowText(Item(IDE_NAME), sizeof text, text);
        return std::string(text) == "c";
    }));
    EXPECT_EQ(FocusId(), IDE_NAME);
    Key("alt+c");
    EXPECT_EQ(Result(), DID_CANCEL);
}

// F1 becomes WM_HELP to the focus window (the help manager's translation); an item passes it
// up to the dialog, whose procedure sees it with the dialog open.
TEST_F(DialogTest, HelpRequestOfAnItemReachesTheDialogProcedure) {
    Start(IDD_TEST, "Test Dialog");
    Key("tab");
    ASSERT_TRUE(WaitFocus(IDC_CHECK));
    ASSERT_TRUE(WinPostMsg(Item(IDC_CHECK), WM_HELP, MPFROMSHORT(IDC_CHECK),
                           MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE)));
    EXPECT_TRUE(Desktop::WaitUntil([&] { return Has("help 12"); })) << "no WM_HELP";
    EXPECT_TRUE(WinIsWindowVisible(dlg));
    Key("esc");
    EXPECT_EQ(Result(), DID_CANCEL);
}

TEST_F(DialogTest, OwnerClientHandlesEverySendWhileTheDialogRuns) {
    Start(IDD_TEST, "Test Dialog");
    HWND owner = desk.WaitForWindow("DlgOwner");
    ASSERT_NE(owner, 0u);
    EXPECT_FALSE(WinIsWindowEnabled(owner));
    HWND client = WinWindowFromID(owner, FID_CLIENT);
    ASSERT_NE(client, 0u);
    constexpr long kSends = 300;
    for (long i = 1; i <= kSends; ++i)
        ASSERT_EQ(LONGFROMMR(WinSendMsg(client, WM_USER, 0, 0)), i) << "send " << i;
    Key("esc");
    EXPECT_EQ(Result(), DID_CANCEL);
    EXPECT_TRUE(Has("sends " + std::to_string(kSends)));
}

}  // namespace
