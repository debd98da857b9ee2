// The menu control on a private headless desktop, driven by injected mouse and keyboard
// input against a real helper process (pm_menu_helper): the owner's menu traffic in order
// for choices and cancels by mouse, drag and keyboard, from an action bar with cascades and
// from a pop-up menu, as the owner and a send-message hook see it; disabled items that are
// not chosen; check marks and grey text on the screen; the MM_ messages sent from another
// process; pmctl's menu and menuitems commands.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "automation/automation.h"
#include "pm/testing/desktop.h"
#include "shell/tests/input_log.h"
#include "tools/pmctl/tests/pmctl_runner.h"

#include "controls/tests/data/menu_ids.h"

using inputtest::HelperLog;
using inputtest::LogEntry;
using pm::testing::Desktop;
using pmctltest::Pmctl;
using pmctltest::PmctlRun;
namespace at = pm::automation;

namespace {

constexpr USHORT kBar = FID_MENU;  // the id of the action bar WinLoadMenu made

// One expected line of the owner's log: the message, mp1, and mp2 (for WM_INITMENU,
// WM_MENUSELECT and WM_MENUEND the id of the menu window it names).
struct Msg {
    ULONG msg;
    uintptr_t mp1, mp2;
};

uintptr_t Pack(USHORT lo, USHORT hi) {
    return reinterpret_cast<uintptr_t>(MPFROM2SHORT(lo, hi));
}
Msg Init(USHORT menu) {
    return {WM_INITMENU, menu, menu};
}
Msg Select(USHORT item, USHORT menu, bool chosen = false) {
    return {WM_MENUSELECT, Pack(item, chosen ? TRUE : FALSE), menu};
}
Msg End(USHORT menu) {
    return {WM_MENUEND, menu, menu};
}
Msg Command(USHORT item, bool pointer) {
    return {WM_COMMAND, item, Pack(CMDSRC_MENU, pointer ? TRUE : FALSE)};
}
Msg SysCommand(USHORT item, bool pointer) {
    return {WM_SYSCOMMAND, item, Pack(CMDSRC_MENU, pointer ? TRUE : FALSE)};
}
Msg Help(USHORT item, bool pointer) {
    return {WM_HELP, item, Pack(CMDSRC_MENU, pointer ? TRUE : FALSE)};
}

std::string Show(ULONG msg, uintptr_t mp1, uintptr_t mp2) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "0x%lx 0x%lx 0x%lx", static_cast<unsigned long>(msg),
                  static_cast<unsigned long>(mp1), static_cast<unsigned long>(mp2));
    return buf;
}
std::string Show(const Msg &m) {
    return Show(m.msg, m.mp1, m.mp2);
}
std::string Show(const LogEntry &e) {
    return e.window + " " + Show(e.msg, e.mp1, e.mp2);
}

// A step of a case: what is done, and the owner's messages it gives.
struct Step {
    char what;    // 'c' click, 'd' press, 'm' move, 'u' release (of button 1 on an item),
                  // 'o' a release of button 1 outside the menus, 'k' a key, 'p' a click of
                  // button 2 in the owner window
    USHORT menu;  // the menu window of the item: kBar, IDM_POPUP, or the id of a submenu
    USHORT item;
    const char *key;
    std::vector<Msg> expect;
};

// A desktop with the helper's owner window, its action bar and its pop-up menu.
class MenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(desk->ok()) << desk->error();
        ASSERT_NE(desk->Join(), 0u);
        std::vector<std::string> args = {"pm_menu_helper", log.path()};
        if (!helperOption.empty()) args.push_back(helperOption);
        desk->Start(args);
        ASSERT_TRUE(Desktop::WaitUntil([&] {
            for (const LogEntry &e : log.Read())
                if (e.kind == "ready") {
                    bar = static_cast<HWND>(e.msg);
                    popup = static_cast<HWND>(e.mp1);
                    return true;
                }
            return false;
        }));
        owner = desk->WaitForWindow("menu.owner");
        ASSERT_NE(owner, 0u);
        ASSERT_TRUE(Desktop::WaitUntil([&] { return WinIsWindowVisible(owner) != 0; }));
    }

    std::vector<LogEntry> Lines(const std::string &kind) {
        std::vector<LogEntry> out;
        for (const LogEntry &e : log.Read())
            if (e.kind == kind) out.push_back(e);
        return out;
    }

    // The menu window with id `id`: the action bar, the pop-up, or a submenu of the bar.
    HWND MenuWindow(USHORT id) {
        if (id == kBar) return bar;
        if (id == IDM_POPUP) return popup;
        MENUITEM mi{};
        if (!SHORT1FROMMR(WinSendMsg(bar, MM_QUERYITEM, MPFROM2SHORT(id, TRUE), MPFROMP(&mi))))
            return 0;
        return mi.hwndSubMenu;
    }

    // Where item `item` of menu `menu` is on the screen, once that menu shows.
    POINTL ItemPoint(USHORT menu, USHORT item) {
        HWND hwnd = MenuWindow(menu);
        POINTL pt{-1, -1};
        EXPECT_TRUE(Desktop::WaitUntil([&] { return hwnd && WinIsWindowVisible(hwnd); }))
            << "menu " << menu << " does not show";
        EXPECT_TRUE(at::MenuItemPoint(hwnd, item, pt)) << "no item " << item;
        return pt;
    }

    void Do(const Step &s) {
        std::string error;
        switch (s.what) {
            case 'c': {
                POINTL pt = ItemPoint(s.menu, s.item);
                ASSERT_TRUE(at::InjectClick(pt.x, pt.y));
                break;
            }
            case 'd':
            case 'u': {
                POINTL pt = ItemPoint(s.menu, s.item);
                ASSERT_TRUE(at::InjectMove(pt.x, pt.y));
                ASSERT_TRUE(at::InjectButton(pt.x, pt.y, 1, s.what == 'd'));
                break;
            }
            case 'm': {
                POINTL pt = ItemPoint(s.menu, s.item);
                ASSERT_TRUE(at::InjectMove(pt.x, pt.y));
                break;
            }
            case 'k':
                ASSERT_TRUE(at::InjectKey(s.key, error)) << error;
                break;
            case 'o': {
                POINTL pt{300, 40};
                WinMapWindowPoints(owner, HWND_DESKTOP, &pt, 1);
                ASSERT_TRUE(at::InjectMove(pt.x, pt.y));
                ASSERT_TRUE(at::InjectButton(pt.x, pt.y, 1, false));
                break;
            }
            case 'p': {
                POINTL pt{120, 60};
                WinMapWindowPoints(owner, HWND_DESKTOP, &pt, 1);
                ASSERT_TRUE(at::InjectClick(pt.x, pt.y, 2));
                break;
            }
        }
    }

    // Runs the steps, each checked against the owner's log before the next is done; at
    // the end the send hook must have seen the sent ones among them, in the same order and
    // with the same parameters, and nothing else of the menu traffic.
    void Run(const std::string &name, const std::vector<Step> &steps) {
        size_t checked = Lines("owner").size();
        size_t hooked = Lines("hook").size();
        std::vector<Msg> sent;
        for (size_t k = 0; k < steps.size(); ++k) {
            const Step &s = steps[k];
            Do(s);
            if (::testing::Test::HasFatalFailure()) return;
            std::vector<LogEntry> lines;
            bool arrived = Desktop::WaitUntil(
                [&] { return (lines = Lines("owner")).size() >= checked + s.expect.size(); }, 5000);
            std::string got;
            for (size_t i = checked; i < lines.size(); ++i) got += "\n  " + Show(lines[i]);
            ASSERT_TRUE(arrived) << name << ", step " << k << ": expected " << s.expect.size()
                                 << " messages, got" << got;
            for (size_t i = 0; i < s.expect.size(); ++i)
                EXPECT_EQ(Show(lines[checked + i]), "owner " + Show(s.expect[i]))
                    << name << ", step " << k << ", message " << i << "; got" << got;
            checked += s.expect.size();
            for (const Msg &m : s.expect)
                if (m.msg != WM_COMMAND && m.msg != WM_SYSCOMMAND && m.msg != WM_HELP)
                    sent.push_back(m);
        }
        // Nothing more arrives once the menu is done with.
        usleep(100000);
        std::vector<LogEntry> lines = Lines("owner");
        std::string extra;
        for (size_t i = checked; i < lines.size(); ++i) extra += "\n  " + Show(lines[i]);
        EXPECT_EQ(lines.size(), checked) << name << ": more messages came:" << extra;
        std::vector<LogEntry> hook = Lines("hook");
        std::string seen, want;
        for (size_t i = hooked; i < hook.size(); ++i) seen += "\n  " + Show(hook[i]);
        for (const Msg &m : sent) want += "\n  owner " + Show(m);
        EXPECT_EQ(seen, want) << name << ": the send hook";
        EXPECT_TRUE(Lines("shown").empty()) << name << ": WM_INITMENU came after a menu showed";
    }

    std::unique_ptr<Desktop> desk = std::make_unique<Desktop>();
    HelperLog log;
    HWND owner = 0, bar = 0, popup = 0;
    std::string helperOption;  // given to pm_menu_helper after its log
};

// The owner's traffic of choices and cancels, one fresh desktop per case.
struct TrafficCase {
    const char *name;
    std::vector<Step> steps;
};

const std::vector<TrafficCase> &TrafficCases() {
    static const std::vector<TrafficCase> cases = {
        {"clicks through a cascade",
         {{'c', kBar, IDM_FILE, nullptr, {Init(kBar), Select(IDM_FILE, kBar), Init(IDM_FILE)}},
          {'c', IDM_FILE, IDM_RECENT, nullptr, {Select(IDM_RECENT, IDM_FILE), Init(IDM_RECENT)}},
          {'c',
           IDM_RECENT,
           IDM_TWO,
           nullptr,
           {Select(IDM_TWO, IDM_RECENT), Select(IDM_TWO, IDM_RECENT, true), End(IDM_RECENT),
            End(IDM_FILE), End(kBar), Command(IDM_TWO, true)}}}},
        {"a drag from the action bar to an item",
         {{'d', kBar, IDM_EDIT, nullptr, {Init(kBar), Select(IDM_EDIT, kBar), Init(IDM_EDIT)}},
          {'m', IDM_EDIT, IDM_PASTE, nullptr, {Select(IDM_PASTE, IDM_EDIT)}},
          {'u',
           IDM_EDIT,
           IDM_PASTE,
           nullptr,
           {Select(IDM_PASTE, IDM_EDIT, true), End(IDM_EDIT), End(kBar),
            Command(IDM_PASTE, true)}}}},
        {"a drag through a cascade",
         {{'d', kBar, IDM_FILE, nullptr, {Init(kBar), Select(IDM_FILE, kBar), Init(IDM_FILE)}},
          {'m', IDM_FILE, IDM_RECENT, nullptr, {Select(IDM_RECENT, IDM_FILE), Init(IDM_RECENT)}},
          {'u',
           IDM_RECENT,
           IDM_ONE,
           nullptr,
           {Select(IDM_ONE, IDM_RECENT), Select(IDM_ONE, IDM_RECENT, true), End(IDM_RECENT),
            End(IDM_FILE), End(kBar), Command(IDM_ONE, true)}}}},
        {"a drag released outside the menus cancels",
         {{'d', kBar, IDM_EDIT, nullptr, {Init(kBar), Select(IDM_EDIT, kBar), Init(IDM_EDIT)}},
          {'m', IDM_EDIT, IDM_COPY, nullptr, {Select(IDM_COPY, IDM_EDIT)}},
          {'o', 0, 0, nullptr, {End(IDM_EDIT), End(kBar)}}}},
        {"a click on an action bar item without submenu",
         {{'c',
           kBar,
           IDM_HELP,
           nullptr,
           {Init(kBar), Select(IDM_HELP, kBar), Select(IDM_HELP, kBar, true), End(kBar),
            Help(IDM_HELP, true)}}}},
        {"a disabled item is not chosen by mouse",
         {{'c', kBar, IDM_FILE, nullptr, {Init(kBar), Select(IDM_FILE, kBar), Init(IDM_FILE)}},
          {'c', IDM_FILE, IDM_EXIT, nullptr, {}},
          {'k', 0, 0, "esc", {End(IDM_FILE)}},
          {'k', 0, 0, "esc", {End(kBar)}}}},
        {"F10, arrows through a cascade and Enter",
         {{'k', 0, 0, "f10", {Init(kBar), Select(IDM_FILE, kBar)}},
          {'k', 0, 0, "down", {Init(IDM_FILE), Select(IDM_OPEN, IDM_FILE)}},
          {'k', 0, 0, "down", {Select(IDM_RECENT, IDM_FILE)}},
          {'k', 0, 0, "right", {Init(IDM_RECENT), Select(IDM_ONE, IDM_RECENT)}},
          {'k', 0, 0, "down", {Select(IDM_TWO, IDM_RECENT)}},
          {'k',
           0,
           0,
           "enter",
           {Select(IDM_TWO, IDM_RECENT, true), End(IDM_RECENT), End(IDM_FILE), End(kBar),
            Command(IDM_TWO, false)}}}},
        {"arrows skip the separator and the disabled item, Right moves along the bar",
         {{'k', 0, 0, "f10", {Init(kBar), Select(IDM_FILE, kBar)}},
          {'k', 0, 0, "down", {Init(IDM_FILE), Select(IDM_OPEN, IDM_FILE)}},
          {'k', 0, 0, "up", {Select(IDM_RECENT, IDM_FILE)}},
          {'k', 0, 0, "up", {Select(IDM_OPEN, IDM_FILE)}},
          {'k',
           0,
           0,
           "right",
           {End(IDM_FILE), Select(IDM_EDIT, kBar), Init(IDM_EDIT), Select(IDM_COPY, IDM_EDIT)}},
          {'k', 0, 0, "esc", {End(IDM_EDIT)}},
          {'k', 0, 0, "esc", {End(kBar)}}}},
        {"a lone Alt enters the action bar and leaves it",
         {{'k', 0, 0, "alt", {Init(kBar), Select(IDM_FILE, kBar)}},
          {'k', 0, 0, "alt", {End(kBar)}}}},
        {"Alt and mnemonics; the disabled item's mnemonic chooses nothing",
         {{'k',
           0,
           0,
           "alt+f",
           {Init(kBar), Select(IDM_FILE, kBar), Init(IDM_FILE), Select(IDM_OPEN, IDM_FILE)}},
          {'k', 0, 0, "x", {}},
          {'k',
           0,
           0,
           "r",
           {Select(IDM_RECENT, IDM_FILE), Init(IDM_RECENT), Select(IDM_ONE, IDM_RECENT)}},
          {'k',
           0,
           0,
           "t",
           {Select(IDM_TWO, IDM_RECENT), Select(IDM_TWO, IDM_RECENT, true), End(IDM_RECENT),
            End(IDM_FILE), End(kBar), Command(IDM_TWO, false)}}}},
        {"F10, then mnemonics on the action bar and in its pull-down",
         {{'k', 0, 0, "f10", {Init(kBar), Select(IDM_FILE, kBar)}},
          {'k', 0, 0, "e", {Select(IDM_EDIT, kBar), Init(IDM_EDIT), Select(IDM_COPY, IDM_EDIT)}},
          {'k',
           0,
           0,
           "p",
           {Select(IDM_PASTE, IDM_EDIT), Select(IDM_PASTE, IDM_EDIT, true), End(IDM_EDIT),
            End(kBar), Command(IDM_PASTE, false)}}}},
        {"a pop-up menu by mouse button 2, chosen with button 1",
         {{'p', 0, 0, nullptr, {Init(IDM_POPUP), Select(IDM_ALPHA, IDM_POPUP)}},
          {'m', IDM_POPUP, IDM_BETA, nullptr, {Select(IDM_BETA, IDM_POPUP)}},
          {'c',
           IDM_POPUP,
           IDM_BETA,
           nullptr,
           {Select(IDM_BETA, IDM_POPUP, true), End(IDM_POPUP), Command(IDM_BETA, true)}}}},
        {"a system command item of a pop-up menu chosen by its mnemonic",
         {{'p', 0, 0, nullptr, {Init(IDM_POPUP), Select(IDM_ALPHA, IDM_POPUP)}},
          {'k',
           0,
           0,
           "c",
           {Select(IDM_CLOSE, IDM_POPUP), Select(IDM_CLOSE, IDM_POPUP, true), End(IDM_POPUP),
            SysCommand(IDM_CLOSE, false)}}}},
        {"an owner answering the choice with FALSE gets no command",
         {{'c', kBar, IDM_EDIT, nullptr, {Init(kBar), Select(IDM_EDIT, kBar), Init(IDM_EDIT)}},
          {'c',
           IDM_EDIT,
           IDM_COPY,
           nullptr,
           {Select(IDM_COPY, IDM_EDIT), Select(IDM_COPY, IDM_EDIT, true), End(IDM_EDIT),
            End(kBar)}}}},
        {"a pop-up menu by keyboard, cancelled with Esc",
         {{'p', 0, 0, nullptr, {Init(IDM_POPUP), Select(IDM_ALPHA, IDM_POPUP)}},
          {'k', 0, 0, "down", {Select(IDM_BETA, IDM_POPUP)}},
          {'k', 0, 0, "esc", {End(IDM_POPUP)}}}},
    };
    return cases;
}

class MenuTrafficTest : public MenuTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(MenuTrafficTest, GivesTheDocumentedSequence) {
    const TrafficCase &c = TrafficCases()[GetParam()];
    Run(c.name, c.steps);
}

INSTANTIATE_TEST_SUITE_P(Menus, MenuTrafficTest, ::testing::Range(size_t(0), TrafficCases().size()),
                         [](const ::testing::TestParamInfo<size_t> &param) {
                             std::string name;
                             for (const char *p = TrafficCases()[param.param].name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

// A pop-up menu loaded for a window, so first an action bar of it with id FID_MENU: shown
// by WinPopupMenu it has its items in a column and works as any pop-up.
class MenuOwnedPopupTest : public MenuTest {
  protected:
    MenuOwnedPopupTest() { helperOption = "owned"; }
};

TEST_F(MenuOwnedPopupTest, ShowsItsItemsInAColumnAndChooses) {
    EXPECT_EQ(WinQueryWindowUShort(popup, QWS_ID), kBar);
    EXPECT_EQ(WinQueryWindow(popup, QW_PARENT), owner);
    Run("an owned pop-up menu", {{'p', 0, 0, nullptr, {Init(kBar), Select(IDM_ALPHA, kBar)}},
                                 {'m', IDM_POPUP, IDM_BETA, nullptr, {Select(IDM_BETA, kBar)}}});
    EXPECT_FALSE(WinQueryWindowULong(popup, QWL_STYLE) & MS_ACTIONBAR);
    RECTL alpha{}, beta{};
    WinSendMsg(popup, MM_QUERYITEMRECT, MPFROM2SHORT(IDM_ALPHA, FALSE), MPFROMP(&alpha));
    WinSendMsg(popup, MM_QUERYITEMRECT, MPFROM2SHORT(IDM_BETA, FALSE), MPFROMP(&beta));
    EXPECT_EQ(alpha.xLeft, beta.xLeft);
    EXPECT_EQ(alpha.yBottom, beta.yTop) << "Beta right below Alpha";
    Run("its choice", {{'c',
                        IDM_POPUP,
                        IDM_BETA,
                        nullptr,
                        {Select(IDM_BETA, kBar, true), End(kBar), Command(IDM_BETA, true)}}});
}

// An item with MIA_NODISMISS (set from another process) is chosen and its menus stay open.
TEST_F(MenuTest, NoDismissItemIsChosenAndTheMenusStayOpen) {
    ASSERT_TRUE(SHORT1FROMMR(WinSendMsg(bar, MM_SETITEMATTR, MPFROM2SHORT(IDM_PASTE, TRUE),
                                        MPFROM2SHORT(MIA_NODISMISS, MIA_NODISMISS))));
    Run("a choice that does not dismiss",
        {{'c', kBar, IDM_EDIT, nullptr, {Init(kBar), Select(IDM_EDIT, kBar), Init(IDM_EDIT)}},
         {'c',
          IDM_EDIT,
          IDM_PASTE,
          nullptr,
          {Select(IDM_PASTE, IDM_EDIT), Select(IDM_PASTE, IDM_EDIT, true),
           Command(IDM_PASTE, true)}},
         {'c',
          IDM_EDIT,
          IDM_PASTE,
          nullptr,
          {Select(IDM_PASTE, IDM_EDIT, true), Command(IDM_PASTE, true)}},
         {'k', 0, 0, "esc", {End(IDM_EDIT)}},
         {'k', 0, 0, "esc", {End(kBar)}}});
}

LONG ScreenPel(HWND hwnd, LONG x, LONG y);

// An owner-drawn item inserted from another process: measured by the owner, drawn by it in
// the states it has now and had when drawn last, and chosen as any item.
TEST_F(MenuTest, OwnerDrawnItemIsMeasuredAndDrawnByTheOwner) {
    constexpr USHORT kDrawn = 205;
    MENUITEM mi{};
    ASSERT_TRUE(
        SHORT1FROMMR(WinSendMsg(bar, MM_QUERYITEM, MPFROM2SHORT(IDM_EDIT, FALSE), MPFROMP(&mi))));
    HWND edit = mi.hwndSubMenu;
    MENUITEM add{};
    add.iPosition = MIT_END;
    add.afStyle = MIS_OWNERDRAW;
    add.id = kDrawn;
    add.hItem = 0x1234;
    ASSERT_EQ(static_cast<SHORT>(
                  SHORT1FROMMR(WinSendMsg(edit, MM_INSERTITEM, MPFROMP(&add), MPFROMP(nullptr)))),
              2);
    std::string error;
    ASSERT_EQ(at::ChooseMenuPath(owner, "Edit", error), at::MenuPathResult::kOpened) << error;
    RECTL r{};
    ASSERT_TRUE(
        SHORT1FROMMR(WinSendMsg(edit, MM_QUERYITEMRECT, MPFROM2SHORT(kDrawn, FALSE), MPFROMP(&r))));
    EXPECT_EQ(r.yTop - r.yBottom, 30);
    EXPECT_GE(r.xRight - r.xLeft, 120);
    LONG x = (r.xLeft + r.xRight) / 2, y = (r.yBottom + r.yTop) / 2;
    EXPECT_TRUE(Desktop::WaitUntil([&] { return ScreenPel(edit, x, y) == 0xFF0000; }));
    // Hilited by the pointer: drawn again with MIA_HILITED now and not before.
    POINTL pt{x, y};
    WinMapWindowPoints(edit, HWND_DESKTOP, &pt, 1);
    ASSERT_TRUE(at::InjectMove(pt.x, pt.y));
    EXPECT_TRUE(Desktop::WaitUntil([&] { return ScreenPel(edit, x, y) == 0x0000FF; }));
    bool measured = false, hilited = false;
    for (const LogEntry &e : Lines("draw")) {
        if (e.mp1 != kDrawn) continue;
        measured |= e.msg == WM_MEASUREITEM;
        hilited |= e.msg == WM_DRAWITEM && e.mp2 == (ULONG(MIA_HILITED) << 16);
    }
    EXPECT_TRUE(measured);
    EXPECT_TRUE(hilited);
    ASSERT_TRUE(at::InjectClick(pt.x, pt.y));
    EXPECT_TRUE(Desktop::WaitUntil([&] {
        std::vector<LogEntry> l = Lines("owner");
        return !l.empty() && Show(l.back()) == "owner " + Show(Command(kDrawn, true));
    }));
}

// A pel of the screen, as 0xRRGGBB.
LONG ScreenPel(HWND hwnd, LONG x, LONG y) {
    HPS hps = WinGetPS(hwnd);
    GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
    POINTL p{x, y};
    LONG rgb = GpiQueryPel(hps, &p);
    WinReleasePS(hps);
    return rgb;
}

// How many pels of `r` (window coordinates of `hwnd`) have the colour `rgb`.
int CountPels(HWND hwnd, const RECTL &r, LONG rgb) {
    HPS hps = WinGetPS(hwnd);
    GpiCreateLogColorTable(hps, 0, LCOLF_RGB, 0, 0, nullptr);
    int n = 0;
    for (LONG y = r.yBottom; y < r.yTop; ++y)
        for (LONG x = r.xLeft; x < r.xRight; ++x) {
            POINTL p{x, y};
            n += GpiQueryPel(hps, &p) == rgb;
        }
    WinReleasePS(hps);
    return n;
}

TEST_F(MenuTest, CheckMarksAndDisabledItemsAreDrawnAsTheirStatesSay) {
    // One loses the check mark it has from the resource; the owner checks Two when the
    // submenu is about to show, which must come before it is drawn.
    ASSERT_TRUE(WinCheckMenuItem(bar, IDM_ONE, FALSE));
    std::string error;
    ASSERT_EQ(at::ChooseMenuPath(owner, "File/Recent", error), at::MenuPathResult::kOpened)
        << error;
    HWND file = MenuWindow(IDM_FILE), recent = MenuWindow(IDM_RECENT);
    ASSERT_TRUE(Desktop::WaitUntil([&] { return WinIsWindowVisible(recent) != 0; }));
    LONG text = WinQuerySysColor(HWND_DESKTOP, SYSCLR_MENUTEXT, 0);
    LONG grey = WinQuerySysColor(HWND_DESKTOP, SYSCLR_MENUDISABLEDTEXT, 0);
    LONG back = WinQuerySysColor(HWND_DESKTOP, SYSCLR_MENU, 0);
    ASSERT_NE(text, grey);
    auto itemRect = [&](HWND menu, USHORT id) {
        RECTL r{};
        EXPECT_TRUE(
            SHORT1FROMMR(WinSendMsg(menu, MM_QUERYITEMRECT, MPFROM2SHORT(id, FALSE), MPFROMP(&r))));
        return r;
    };
    // The check area: left of the text, the item's full height.
    auto checkArea = [](RECTL r) { return RECTL{r.xLeft + 1, r.yBottom, r.xLeft + 17, r.yTop}; };
    auto textArea = [](RECTL r) { return RECTL{r.xLeft + 18, r.yBottom, r.xRight - 18, r.yTop}; };
    RECTL one = itemRect(recent, IDM_ONE), two = itemRect(recent, IDM_TWO);
    RECTL exit = itemRect(file, IDM_EXIT), open = itemRect(file, IDM_OPEN);
    // Both menus painted (the texts show), then their pels are read.
    EXPECT_TRUE(Desktop::WaitUntil([&] {
        return CountPels(recent, textArea(one), text) > 10 &&
               CountPels(file, textArea(open), text) > 10;
    }));
    EXPECT_EQ(CountPels(recent, checkArea(one), text), 0) << "One has no check mark";
    EXPECT_GT(CountPels(recent, checkArea(two), text), 10) << "Two has one";
    EXPECT_EQ(ScreenPel(recent, one.xLeft + 8, (one.yBottom + one.yTop) / 2), back);
    // Exit is disabled: its text is grey, none of it in the colour of enabled items.
    // (The edges of smoothed glyphs may come out in any colour between.)
    int greyExit = CountPels(file, textArea(exit), grey);
    EXPECT_GT(greyExit, 10);
    EXPECT_EQ(CountPels(file, textArea(exit), text), 0);
    EXPECT_GT(CountPels(file, textArea(open), text), 10);
    EXPECT_LT(CountPels(file, textArea(open), grey), greyExit / 4);
    // Enabled from another process, it is drawn as the others are.
    ASSERT_TRUE(WinEnableMenuItem(bar, IDM_EXIT, TRUE));
    EXPECT_TRUE(Desktop::WaitUntil([&] { return CountPels(file, textArea(exit), text) > 10; }));
    EXPECT_LT(CountPels(file, textArea(exit), grey), greyExit / 4);
    WinSendMsg(bar, MM_ENDMENUMODE, MPFROMSHORT(TRUE), 0);
    EXPECT_TRUE(Desktop::WaitUntil([&] { return !WinIsWindowVisible(file); }));
}

// The MM_ messages a program sends, here from another process (their records are copied
// across): items found by id and position, in submenus only when asked, their attributes,
// texts, insertion and deletion, and the selection.
TEST_F(MenuTest, ItemMessagesFromAnotherProcess) {
    auto send = [&](HWND h, ULONG msg, MPARAM mp1, MPARAM mp2) {
        return static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(h, msg, mp1, mp2)));
    };
    // Counts and positions.
    EXPECT_EQ(send(bar, MM_QUERYITEMCOUNT, 0, 0), 3);
    const USHORT ids[] = {IDM_FILE, IDM_EDIT, IDM_HELP};
    for (SHORT pos = 0; pos < 3; ++pos)
        EXPECT_EQ(send(bar, MM_ITEMIDFROMPOSITION, MPFROMSHORT(pos), 0), ids[pos]);
    EXPECT_EQ(send(bar, MM_ITEMIDFROMPOSITION, MPFROMSHORT(3), 0), MIT_ERROR);
    EXPECT_EQ(send(bar, MM_ITEMPOSITIONFROMID, MPFROM2SHORT(IDM_HELP, FALSE), 0), 2);

    // An item of a cascade, found from the action bar only with the search flag.
    MENUITEM mi{};
    EXPECT_FALSE(send(bar, MM_QUERYITEM, MPFROM2SHORT(IDM_ONE, FALSE), MPFROMP(&mi)));
    ASSERT_TRUE(send(bar, MM_QUERYITEM, MPFROM2SHORT(IDM_ONE, TRUE), MPFROMP(&mi)));
    EXPECT_EQ(mi.id, IDM_ONE);
    EXPECT_EQ(mi.iPosition, 0);
    EXPECT_EQ(mi.afAttribute & MIA_CHECKED, MIA_CHECKED);
    ASSERT_TRUE(send(bar, MM_QUERYITEM, MPFROM2SHORT(IDM_FILE, FALSE), MPFROMP(&mi)));
    EXPECT_TRUE(mi.afStyle & MIS_SUBMENU);
    HWND file = mi.hwndSubMenu;
    ASSERT_NE(file, 0u);
    EXPECT_EQ(send(file, MM_QUERYITEMCOUNT, 0, 0), 4);

    // Attributes, with and without the search flag.
    struct AttrCase {
        USHORT id;
        BOOL search;
        USHORT mask, expect;
    };
    const AttrCase attrs[] = {
        {IDM_EXIT, TRUE, MIA_DISABLED, MIA_DISABLED},
        {IDM_EXIT, FALSE, MIA_DISABLED, 0},
        {IDM_EXIT, TRUE, MIA_CHECKED, 0},
        {IDM_ONE, TRUE, MIA_CHECKED, MIA_CHECKED},
        {IDM_ONE, TRUE, MIA_DISABLED, 0},
        {IDM_TWO, TRUE, MIA_CHECKED, 0},
    };
    for (const AttrCase &c : attrs)
        EXPECT_EQ(send(bar, MM_QUERYITEMATTR, MPFROM2SHORT(c.id, c.search), MPFROMSHORT(c.mask)),
                  c.expect)
            << "item " << c.id << " mask " << c.mask;
    EXPECT_FALSE(send(bar, MM_SETITEMATTR, MPFROM2SHORT(IDM_TWO, FALSE),
                      MPFROM2SHORT(MIA_CHECKED, MIA_CHECKED)));
    EXPECT_TRUE(send(bar, MM_SETITEMATTR, MPFROM2SHORT(IDM_TWO, TRUE),
                     MPFROM2SHORT(MIA_CHECKED | MIA_DISABLED, MIA_CHECKED)));
    EXPECT_EQ(send(bar, MM_QUERYITEMATTR, MPFROM2SHORT(IDM_TWO, TRUE),
                   MPFROMSHORT(MIA_CHECKED | MIA_DISABLED)),
              MIA_CHECKED);
    EXPECT_FALSE(WinIsMenuItemEnabled(bar, IDM_EXIT));
    EXPECT_FALSE(WinIsMenuItemValid(bar, IDM_EXIT));
    EXPECT_TRUE(WinIsMenuItemValid(bar, IDM_ONE));
    ASSERT_TRUE(WinEnableMenuItem(bar, IDM_FILE, FALSE));
    EXPECT_FALSE(WinIsMenuItemValid(bar, IDM_ONE)) << "its menu hangs from a disabled item";
    ASSERT_TRUE(WinEnableMenuItem(bar, IDM_FILE, TRUE));

    // Texts.
    char text[64] = "";
    EXPECT_EQ(send(bar, MM_QUERYITEMTEXT, MPFROM2SHORT(IDM_OPEN, sizeof text), MPFROMP(text)), 15);
    EXPECT_STREQ(text, "~Open...\tCtrl+O");
    EXPECT_EQ(send(bar, MM_QUERYITEMTEXTLENGTH, MPFROMSHORT(IDM_OPEN), 0), 15);
    EXPECT_EQ(send(bar, MM_QUERYITEMTEXT, MPFROM2SHORT(IDM_OPEN, 5), MPFROMP(text)), 4);
    EXPECT_STREQ(text, "~Ope");
    ASSERT_TRUE(WinSetMenuItemText(bar, IDM_COPY, "C~opy all"));
    EXPECT_EQ(send(bar, MM_QUERYITEMTEXT, MPFROM2SHORT(IDM_COPY, sizeof text), MPFROMP(text)), 9);
    EXPECT_STREQ(text, "C~opy all");
    EXPECT_FALSE(WinSetMenuItemText(bar, 999, "none"));

    // Inserting into a submenu and taking out again.
    ASSERT_TRUE(send(bar, MM_QUERYITEM, MPFROM2SHORT(IDM_EDIT, FALSE), MPFROMP(&mi)));
    HWND edit = mi.hwndSubMenu;
    MENUITEM add{};
    add.iPosition = 1;
    add.afStyle = MIS_TEXT;
    add.id = 203;
    EXPECT_EQ(send(edit, MM_INSERTITEM, MPFROMP(&add), MPFROMP("~Select")), 1);
    EXPECT_EQ(send(edit, MM_QUERYITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(send(edit, MM_ITEMIDFROMPOSITION, MPFROMSHORT(1), 0), 203);
    EXPECT_EQ(send(edit, MM_ITEMIDFROMPOSITION, MPFROMSHORT(2), 0), IDM_PASTE);
    add.iPosition = MIT_END;
    add.id = 204;
    EXPECT_EQ(send(edit, MM_INSERTITEM, MPFROMP(&add), MPFROMP("~Last")), 3);
    EXPECT_EQ(send(bar, MM_DELETEITEM, MPFROM2SHORT(203, TRUE), 0), 3);
    EXPECT_EQ(send(bar, MM_REMOVEITEM, MPFROM2SHORT(204, TRUE), 0), 2);
    EXPECT_FALSE(WinIsMenuItemValid(bar, 203));
    EXPECT_EQ(send(edit, MM_ITEMIDFROMPOSITION, MPFROMSHORT(1), 0), IDM_PASTE);

    // An item with a submenu removed: its submenu stays and can be given to a new item.
    EXPECT_EQ(send(bar, MM_REMOVEITEM, MPFROM2SHORT(IDM_EDIT, FALSE), 0), 2);
    EXPECT_TRUE(WinIsWindow(0, edit));
    MENUITEM back{};
    back.iPosition = 1;
    back.afStyle = MIS_TEXT | MIS_SUBMENU;
    back.id = IDM_EDIT;
    back.hwndSubMenu = edit;
    EXPECT_EQ(send(bar, MM_INSERTITEM, MPFROMP(&back), MPFROMP("~Edit")), 1);
    ASSERT_TRUE(send(bar, MM_QUERYITEM, MPFROM2SHORT(IDM_PASTE, TRUE), MPFROMP(&mi)));
    EXPECT_EQ(mi.iPosition, 1);
    EXPECT_EQ(send(bar, MM_QUERYITEMCOUNT, 0, 0), 3);

    // The selection: MM_SELECTITEM on the action bar starts menu mode with the item's
    // submenu open; MM_QUERYSELITEMID follows the open submenus when asked to.
    size_t before = Lines("owner").size();
    EXPECT_EQ(send(bar, MM_QUERYSELITEMID, MPFROM2SHORT(0, FALSE), 0), MIT_NONE);
    EXPECT_TRUE(send(bar, MM_SELECTITEM, MPFROM2SHORT(IDM_EDIT, FALSE), MPFROM2SHORT(0, FALSE)));
    EXPECT_TRUE(Desktop::WaitUntil([&] { return WinIsWindowVisible(edit) != 0; }));
    EXPECT_EQ(send(bar, MM_QUERYSELITEMID, MPFROM2SHORT(0, FALSE), 0), IDM_EDIT);
    EXPECT_TRUE(send(edit, MM_SELECTITEM, MPFROM2SHORT(IDM_PASTE, FALSE), MPFROM2SHORT(0, FALSE)));
    EXPECT_EQ(send(bar, MM_QUERYSELITEMID, MPFROM2SHORT(0, TRUE), 0), IDM_PASTE);
    EXPECT_FALSE(send(file, MM_SELECTITEM, MPFROM2SHORT(IDM_EXIT, FALSE), MPFROM2SHORT(0, FALSE)))
        << "a disabled item is not selected";
    WinSendMsg(bar, MM_ENDMENUMODE, MPFROMSHORT(TRUE), 0);
    EXPECT_EQ(send(bar, MM_QUERYSELITEMID, MPFROM2SHORT(0, FALSE), 0), MIT_NONE);
    EXPECT_FALSE(WinIsWindowVisible(edit));
    // MM_STARTMENUMODE with its submenu shown: the first item's, first item hilited.
    EXPECT_TRUE(send(bar, MM_STARTMENUMODE, MPFROM2SHORT(TRUE, FALSE), 0));
    EXPECT_TRUE(Desktop::WaitUntil([&] { return WinIsWindowVisible(file) != 0; }));
    EXPECT_EQ(send(bar, MM_QUERYSELITEMID, MPFROM2SHORT(0, TRUE), 0), IDM_OPEN);
    WinSendMsg(bar, MM_ENDMENUMODE, MPFROMSHORT(TRUE), 0);
    std::vector<LogEntry> lines = Lines("owner");
    std::vector<std::string> got;
    for (size_t i = before; i < lines.size(); ++i) got.push_back(Show(lines[i]));
    std::vector<std::string> want;
    for (const Msg &m :
         {Init(kBar), Select(IDM_EDIT, kBar), Init(IDM_EDIT), Select(IDM_PASTE, IDM_EDIT),
          End(IDM_EDIT), End(kBar), Init(kBar), Select(IDM_FILE, kBar), Init(IDM_FILE),
          Select(IDM_OPEN, IDM_FILE), End(IDM_FILE), End(kBar)})
        want.push_back("owner " + Show(m));
    EXPECT_EQ(got, want) << "no command is posted by these";
    // Resumed, menu mode starts from the item hilited when it ended last.
    EXPECT_TRUE(send(bar, MM_SELECTITEM, MPFROM2SHORT(IDM_HELP, FALSE), MPFROM2SHORT(0, TRUE)));
    WinSendMsg(bar, MM_ENDMENUMODE, MPFROMSHORT(TRUE), 0);
    EXPECT_TRUE(send(bar, MM_STARTMENUMODE, MPFROM2SHORT(FALSE, TRUE), 0));
    EXPECT_EQ(send(bar, MM_QUERYSELITEMID, MPFROM2SHORT(0, FALSE), 0), IDM_HELP);
    EXPECT_FALSE(WinIsWindowVisible(file));
    WinSendMsg(bar, MM_ENDMENUMODE, MPFROMSHORT(TRUE), 0);
    EXPECT_TRUE(send(bar, MM_STARTMENUMODE, MPFROM2SHORT(FALSE, FALSE), 0));
    EXPECT_EQ(send(bar, MM_QUERYSELITEMID, MPFROM2SHORT(0, FALSE), 0), IDM_FILE);
    WinSendMsg(bar, MM_ENDMENUMODE, MPFROMSHORT(TRUE), 0);
    // Deleted, an item's submenu is destroyed with it.
    EXPECT_EQ(send(bar, MM_DELETEITEM, MPFROM2SHORT(IDM_EDIT, FALSE), 0), 2);
    EXPECT_TRUE(Desktop::WaitUntil([&] { return !WinIsWindow(0, edit); }));
    EXPECT_FALSE(WinIsMenuItemValid(bar, IDM_PASTE));
}

// The action bar of a window: id FID_MENU, a child owned by it, as high as its items need
// at the width it is given (wrapping into rows when narrow), its top edge kept.
TEST_F(MenuTest, ActionBarTakesTheHeightItsRowsNeed) {
    EXPECT_EQ(WinWindowFromID(owner, FID_MENU), bar);
    EXPECT_EQ(WinQueryWindow(bar, QW_OWNER), owner);
    EXPECT_EQ(WinQueryWindow(bar, QW_PARENT), owner);
    EXPECT_TRUE(WinQueryWindowULong(bar, QWL_STYLE) & MS_ACTIONBAR);
    char cls[8] = "";
    WinQueryClassName(bar, sizeof cls, cls);
    EXPECT_STREQ(cls, "#4");
    SWP swp{};
    ASSERT_TRUE(WinQueryWindowPos(bar, &swp));
    RECTL client{};
    WinQueryWindowRect(owner, &client);
    LONG row = swp.cy;
    EXPECT_EQ(row, WinQuerySysValue(HWND_DESKTOP, SV_CYMENU)) << "one row, as frames allow";
    EXPECT_EQ(swp.y + swp.cy, client.yTop) << "the top edge stays where it was put";
    EXPECT_EQ(swp.cx, client.xRight);
    // Narrow, the three items go in three rows.
    ASSERT_TRUE(WinSetWindowPos(bar, 0, 0, client.yTop - 1, 30, 1, SWP_MOVE | SWP_SIZE));
    ASSERT_TRUE(WinQueryWindowPos(bar, &swp));
    EXPECT_EQ(swp.cy, 3 * row);
    EXPECT_EQ(swp.y + swp.cy, client.yTop);
    RECTL file{}, help{};
    WinSendMsg(bar, MM_QUERYITEMRECT, MPFROM2SHORT(IDM_FILE, FALSE), MPFROMP(&file));
    WinSendMsg(bar, MM_QUERYITEMRECT, MPFROM2SHORT(IDM_HELP, FALSE), MPFROMP(&help));
    EXPECT_EQ(file.yTop, 3 * row);
    EXPECT_EQ(help.yBottom, 0);
    // Asked with WM_ADJUSTWINDOWPOS alone (from another process here), it answers the
    // height for a width and moves nothing.
    SWP ask{};
    ask.fl = SWP_SIZE | SWP_MOVE;
    ask.cx = 400;
    ask.cy = 1;
    ask.y = 100;
    ask.hwnd = bar;
    WinSendMsg(bar, WM_ADJUSTWINDOWPOS, MPFROMP(&ask), 0);
    EXPECT_EQ(ask.cy, row);
    EXPECT_EQ(ask.y + ask.cy, 101);
    ask.cx = 30;
    ask.cy = 1;
    WinSendMsg(bar, WM_ADJUSTWINDOWPOS, MPFROMP(&ask), 0);
    EXPECT_EQ(ask.cy, 3 * row);
    ASSERT_TRUE(WinQueryWindowPos(bar, &swp));
    EXPECT_EQ(swp.cy, 3 * row);
    EXPECT_EQ(swp.cx, 30);
    // SWP_NOADJUST leaves the size as given.
    ASSERT_TRUE(WinSetWindowPos(bar, 0, 0, 0, 400, 7, SWP_MOVE | SWP_SIZE | SWP_NOADJUST));
    ASSERT_TRUE(WinQueryWindowPos(bar, &swp));
    EXPECT_EQ(swp.cy, 7);
}

std::string Hex(HWND h) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08x", h);
    return buf;
}

// pmctl menuitems lists every item, each submenu's under its item; pmctl menu opens the
// menus by injected clicks, so the owner prepares each submenu (WM_INITMENU) before its
// items are read, and chooses the item, named by its text without ~ and accelerator.
TEST_F(MenuTest, PmctlListsTheItemsAndChoosesACascadeItem) {
    const char *before =
        "100 submenu \"~File\"\n"
        "  101 - \"~Open...\\x09Ctrl+O\"\n"
        "  0 separator \"\"\n"
        "  110 submenu \"~Recent\"\n"
        "    111 checked \"~One\"\n"
        "    112 - \"~Two\"\n"
        "  102 disabled \"E~xit\"\n"
        "200 submenu \"~Edit\"\n"
        "  201 - \"~Copy\"\n"
        "  202 - \"~Paste\"\n"
        "300 - \"~Help\"\n";
    PmctlRun r = Pmctl(*desk, "menuitems " + Hex(owner));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, before);
    r = Pmctl(*desk, "menuitems " + Hex(bar));
    EXPECT_EQ(r.out, before) << "the menu window itself names the menu too";

    size_t from = Lines("owner").size();
    r = Pmctl(*desk, "menu " + Hex(owner) + " File/Recent/Two");
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<Msg> want = {Init(kBar),
                             Select(IDM_FILE, kBar),
                             Init(IDM_FILE),
                             Select(IDM_RECENT, IDM_FILE),
                             Init(IDM_RECENT),
                             Select(IDM_TWO, IDM_RECENT),
                             Select(IDM_TWO, IDM_RECENT, true),
                             End(IDM_RECENT),
                             End(IDM_FILE),
                             End(kBar),
                             Command(IDM_TWO, true)};
    std::vector<LogEntry> lines;
    ASSERT_TRUE(
        Desktop::WaitUntil([&] { return (lines = Lines("owner")).size() >= from + want.size(); }));
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(Show(lines[from + i]), "owner " + Show(want[i])) << "message " << i;
    // The owner checked Two when Recent was about to show.
    r = Pmctl(*desk, "menuitems " + Hex(owner));
    EXPECT_NE(r.out.find("    112 checked \"~Two\"\n"), std::string::npos) << r.out;

    struct Fails {
        std::string path;
        int status;
        std::string err;
    };
    const Fails fails[] = {
        {"File/Nothing", 1, "pmctl: menu: no item \"Nothing\" in \"File\"\n"},
        {"File/Exit", 1, "pmctl: menu: \"File/Exit\" is disabled\n"},
        {"Help/More", 1, "pmctl: menu: \"Help\" has no submenu\n"},
    };
    for (const Fails &f : fails) {
        size_t n = Lines("owner").size();
        r = Pmctl(*desk, "menu " + Hex(owner) + " \"" + f.path + "\"");
        EXPECT_EQ(r.status, f.status) << f.path;
        EXPECT_EQ(r.err, f.err) << f.path;
        // The menu is closed again and nothing was chosen.
        EXPECT_EQ(SHORT1FROMMR(WinSendMsg(bar, MM_QUERYSELITEMID, MPFROM2SHORT(0, FALSE), 0)),
                  USHORT(MIT_NONE));
        std::vector<LogEntry> after = Lines("owner");
        for (size_t i = n; i < after.size(); ++i)
            EXPECT_TRUE(after[i].msg != WM_COMMAND && after[i].msg != WM_HELP) << f.path;
    }
    // An action bar item without submenu: the choice is made by the time pmctl returns.
    size_t at = Lines("owner").size();
    r = Pmctl(*desk, "menu " + Hex(owner) + " Help");
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<LogEntry> now = Lines("owner");
    bool chosen = false;
    for (size_t i = at; i < now.size(); ++i)
        chosen |= Show(now[i]) == "owner " + Show(Select(IDM_HELP, kBar, true));
    EXPECT_TRUE(chosen);
    EXPECT_TRUE(Desktop::WaitUntil([&] {
        std::vector<LogEntry> l = Lines("owner");
        return !l.empty() && Show(l.back()) == "owner " + Show(Help(IDM_HELP, true));
    }));
    r = Pmctl(*desk, "menu " + Hex(WinQueryDesktopWindow(0, 0)) + " File");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "pmctl: menu: the window has no menu\n");
    r = Pmctl(*desk, "menu " + Hex(owner) + " Edit");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "opened\n") << "a submenu named last is left open";
    EXPECT_TRUE(WinIsWindowVisible(MenuWindow(IDM_EDIT)));
    WinSendMsg(bar, MM_ENDMENUMODE, MPFROMSHORT(TRUE), 0);
}

}  // namespace
