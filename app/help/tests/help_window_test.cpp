// TRAVEX.HLP in the help manager, on a private headless desktop: travex_help_viewer makes a
// help instance on the file as TRAVEX does; the instance is created without a fault, the
// contents come up in the help window, every panel the program asks for is shown by its
// number under its title, help from every menu item of the program's help subtable and from
// every dialog and message box of its help table shows the panel the table names, and the
// extended and keys help reach the overview and the keys panel. The panel of each item of
// the menu in the resource module TRAVEX is titled with the item's text, and the keys panel
// names every key the menu shows beside its items; each dialog's panel names its title and
// its buttons. With TRAVEX_SHOTS set to a directory, the contents and the first-session
// panel are saved there as help-contents.png and help-using.png.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <map>
#include <fstream>
#include <sstream>
#include <string>

#include "automation/automation.h"
#include "dialogs/help_file.h"
#include "help_tables.h"
#include "panel_ids.h"
#include "pm/testing/desktop.h"
#include "resources/resource_formats.h"

#define INCL_DOS
#define INCL_WIN
#include <os2.h>

namespace {

using pm::testing::Desktop;
namespace au = pm::automation;

constexpr ULONG kRequest = WM_USER + 11, kOwned = WM_USER + 12;

std::string ReadFile(const std::string &path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string TextOf(HWND hwnd)
{
    char buf[256] = "";
    WinQueryWindowText(hwnd, sizeof buf, buf);
    return buf;
}

class TravexHelpWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::vector<pm::help::Fault> faults;
        ASSERT_TRUE(pm::help::ReadHelpFileAt(TRAVEX_HLP, file, faults));
        ASSERT_TRUE(desk.ok()) << desk.error();
        desk.Join();
        log = ::testing::TempDir() + "travex_help_" + std::to_string(getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".log";
        desk.Start({"travex_help_viewer", log});
        client = desk.WaitForWindowOfClass("TravexHelpViewer");
        ASSERT_NE(client, 0u);
        frame = WinQueryWindow(client, QW_PARENT);
        ASSERT_TRUE(WaitLog("create 0")) << ReadFile(log);
        helpFrame = desk.WaitForWindow("TRAVEX Help");
        ASSERT_NE(helpFrame, 0u);
        view = WinWindowFromID(helpFrame, FID_CLIENT);
        ASSERT_NE(view, 0u);
    }
    bool WaitLog(const std::string &line)
    {
        return Desktop::WaitUntil(
            [&] { return ReadFile(log).find(line + "\n") != std::string::npos; }, 5000);
    }
    // Waits for the help window to show the page titled `title`, visible.
    bool Showing(const std::string &title)
    {
        return Desktop::WaitUntil(
            [&] { return WinIsWindowVisible(helpFrame) && TextOf(view) == title; }, 5000);
    }
    ULONG Request(ULONG msg, ULONG arg = 0)
    {
        return LONGFROMMR(WinSendMsg(client, kRequest, MPFROMLONG(msg), MPFROMLONG(arg)));
    }
    // With TRAVEX_SHOTS set to a directory, saves the help window there as `name`.
    void Shot(const std::string &name)
    {
        const char *dir = std::getenv("TRAVEX_SHOTS");
        if (!dir)
            return;
        WinUpdateWindow(helpFrame);
        std::string error;
        EXPECT_TRUE(au::Screenshot(std::string(dir) + "/" + name, helpFrame, error)) << error;
    }
    std::string TitleOf(uint16_t id)
    {
        int at = file.FindId(id);
        return at < 0 ? std::string() : file.panels[static_cast<size_t>(at)].title;
    }

    Desktop desk{{"--size", "800x600"}};
    pm::help::HelpFile file;
    std::string log;
    HWND client = 0, frame = 0, helpFrame = 0, view = 0;
};

// The contents list the panels in file order, so their first link, taken with Tab and Enter,
// leads to the overview.
TEST_F(TravexHelpWindow, TheContentsBeginWithTheOverview)
{
    EXPECT_EQ(Request(HM_HELP_CONTENTS), 0u);
    ASSERT_TRUE(Showing("Contents"));
    ASSERT_TRUE(Desktop::WaitUntil([&] { return WinQueryFocus(HWND_DESKTOP) == view; }, 5000));
    Shot("help-contents.png");
    std::string error;
    ASSERT_TRUE(au::InjectKey("tab", error)) << error;
    ASSERT_TRUE(au::InjectKey("enter", error)) << error;
    EXPECT_TRUE(Showing(TitleOf(20100)));
    EXPECT_EQ(Request(HM_DISPLAY_HELP, 20102), 0u);
    ASSERT_TRUE(Showing(TitleOf(20102)));
    Shot("help-using.png");
}

TEST_F(TravexHelpWindow, ShowsEveryPanelTheProgramAsksForByItsNumber)
{
    for (const PanelUse &use : kPanelUses) {
        std::string title = TitleOf(use.id);
        ASSERT_FALSE(title.empty()) << use.id;
        EXPECT_EQ(Request(HM_DISPLAY_HELP, use.id), 0u) << use.id << " (" << use.what << ")";
        EXPECT_TRUE(Showing(title))
            << use.id << " (" << use.what << "): showing \"" << TextOf(view) << "\"";
    }
    EXPECT_EQ(ReadFile(log).find("error"), std::string::npos) << ReadFile(log);
}

// F1 on a menu item reaches the frame as WM_HELP with the item's id from the menu.
TEST_F(TravexHelpWindow, HelpOnEveryMenuItemShowsThePanelOfTheSubtable)
{
    HelpTables tables;
    std::string error;
    ASSERT_TRUE(ReadHelpTables(1600, tables, error)) << error;
    const HelpTableEntry *main = nullptr;
    for (const HelpTableEntry &e : tables.entries)
        if (e.window == 1)
            main = &e;
    ASSERT_NE(main, nullptr) << "no entry for the main frame";
    const auto &items = tables.subtables[main->subtable];
    ASSERT_FALSE(items.empty());
    for (auto [item, panel] : items) {
        std::string title = TitleOf(panel);
        ASSERT_FALSE(title.empty()) << panel;
        WinPostMsg(frame, WM_HELP, MPFROMSHORT(item), MPFROM2SHORT(CMDSRC_MENU, FALSE));
        EXPECT_TRUE(Showing(title)) << "item " << item << ": showing \"" << TextOf(view) << "\"";
    }
    EXPECT_EQ(ReadFile(log).find("error"), std::string::npos) << ReadFile(log);
    EXPECT_EQ(ReadFile(log).find("subitem"), std::string::npos) << ReadFile(log);
}

// A dialog's or message box's Help button asks for the extended help of its window id.
TEST_F(TravexHelpWindow, HelpInEveryDialogAndBoxShowsItsExtendedHelp)
{
    HelpTables tables;
    std::string error;
    ASSERT_TRUE(ReadHelpTables(1600, tables, error)) << error;
    std::string shown = TextOf(view);
    for (const HelpTableEntry &e : tables.entries) {
        if (e.window == 1)
            continue;
        std::string title = TitleOf(e.extendedPanel);
        ASSERT_FALSE(title.empty()) << e.extendedPanel;
        // Two windows in a row with the same panel: show another page in between.
        if (title == shown) {
            EXPECT_EQ(Request(HM_HELP_INDEX), 0u);
            ASSERT_TRUE(Showing("Index"));
        }
        ASSERT_NE(LONGFROMMR(WinSendMsg(client, kOwned, MPFROMLONG(e.window), 0)), 0);
        EXPECT_TRUE(Showing(title))
            << "window " << e.window << ": showing \"" << TextOf(view) << "\"";
        shown = title;
    }
    EXPECT_EQ(ReadFile(log).find("error"), std::string::npos) << ReadFile(log);
}

TEST_F(TravexHelpWindow, ExtendedAndKeysHelpShowTheOverviewAndTheKeys)
{
    EXPECT_EQ(Request(HM_EXT_HELP), 0u);
    EXPECT_TRUE(Showing(TitleOf(20100)));
    EXPECT_EQ(Request(HM_KEYS_HELP), 0u);
    EXPECT_TRUE(WaitLog("keys"));
    EXPECT_TRUE(Showing(TitleOf(20101)));
    EXPECT_EQ(Request(HM_HELP_INDEX), 0u);
    EXPECT_TRUE(Showing("Index"));
}

// The menu and the dialogs of the resource module TRAVEX, with the panel that subtable 1
// gives each menu item.
class TravexModuleHelp : public ::testing::Test {
protected:
    struct Item {
        std::string text;  // without its mnemonic marker
        std::string keys;  // the accelerator text after the tab, if any
        uint16_t panel;
    };
    void SetUp() override
    {
        std::vector<pm::help::Fault> faults;
        ASSERT_TRUE(pm::help::ReadHelpFileAt(TRAVEX_HLP, file_, faults));
        ASSERT_TRUE(desk.ok()) << desk.error();
        std::string error;
        ASSERT_TRUE(ReadHelpTables(1600, tables_, error)) << error;
        for (const HelpTableEntry &e : tables_.entries)
            if (e.window == 1)
                for (auto [item, panel] : tables_.subtables[e.subtable])
                    panels_[item] = panel;
        ASSERT_FALSE(panels_.empty());
        char failed[64] = "";
        ASSERT_EQ(DosLoadModule(failed, sizeof failed, "TRAVEX", &hmod_), 0u) << failed;
        pm::resfmt::MenuForm menu;
        ASSERT_TRUE(Read(RT_MENU, 1, pm::resfmt::DecodeMenu, menu));
        Collect(menu.items);
        ASSERT_FALSE(items_.empty());
    }
    void TearDown() override
    {
        if (hmod_)
            DosFreeModule(hmod_);
    }
    // Resource `type` `id` of the module decoded by `decode`; false when it is missing.
    template <typename Form, typename Decode>
    bool Read(ULONG type, USHORT id, Decode decode, Form &form)
    {
        PVOID p = nullptr;
        ULONG size = 0;
        if (DosGetResource(hmod_, type, id, &p) != 0)
            return false;
        bool ok = DosQueryResourceSize(hmod_, type, id, &size) == 0 && decode(p, size, form);
        DosFreeResource(p);
        EXPECT_TRUE(ok) << "resource " << type << "/" << id << " is malformed";
        return ok;
    }
    void Collect(const std::vector<pm::resfmt::MenuItemForm> &items)
    {
        for (const auto &it : items) {
            if (!(it.style & MIS_SEPARATOR)) {
                std::string text = it.text, keys;
                if (size_t tab = text.find('\t'); tab != std::string::npos) {
                    keys = text.substr(tab + 1);
                    text.erase(tab);
                }
                std::erase(text, '~');
                if (text.ends_with("..."))
                    text.erase(text.size() - 3);
                auto found = panels_.find(it.id);
                EXPECT_NE(found, panels_.end())
                    << "menu item " << it.id << " \"" << text << "\" has no help in subtable 1";
                if (found != panels_.end())
                    items_.push_back({text, keys, found->second});
            }
            Collect(it.submenu);
        }
    }
    static std::string Lower(std::string s)
    {
        for (char &c : s)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }

    // The text of a panel's blocks, its runs joined by blanks.
    std::string TextOf(uint16_t id)
    {
        std::string text;
        int at = file_.FindId(id);
        if (at < 0)
            return text;
        for (const auto &b : file_.panels[static_cast<size_t>(at)].blocks)
            for (const auto &r : b.runs)
                text += r.text + " ";
        return text;
    }

    Desktop desk;
    pm::help::HelpFile file_;
    HelpTables tables_;
    HMODULE hmod_ = 0;
    std::map<uint16_t, uint16_t> panels_;  // item id -> panel
    std::vector<Item> items_;
};

TEST_F(TravexModuleHelp, EachItemsPanelIsTitledWithTheItemsText)
{
    for (const Item &item : items_) {
        int at = file_.FindId(item.panel);
        ASSERT_GE(at, 0) << item.panel;
        const std::string &title = file_.panels[static_cast<size_t>(at)].title;
        EXPECT_NE(Lower(title).find(Lower(item.text)), std::string::npos)
            << "panel " << item.panel << " \"" << title << "\" for the item \"" << item.text
            << "\"";
    }
}

TEST_F(TravexModuleHelp, TheKeysPanelNamesEveryKeyTheMenuShows)
{
    ASSERT_GE(file_.FindId(20101), 0);
    std::string keys = TextOf(20101);
    int shown = 0;
    for (const Item &item : items_) {
        if (item.keys.empty())
            continue;
        ++shown;
        EXPECT_NE(keys.find(item.keys), std::string::npos)
            << "the keys panel lacks " << item.keys << " (" << item.text << ")";
    }
    EXPECT_GT(shown, 0) << "the menu shows no keys";
}

// A dialog whose extended help is a panel of its own: the panel names the dialog by its
// title (when the title is no format) and every button and check box by its text.
TEST_F(TravexModuleHelp, EachDialogsPanelNamesItsTitleAndButtons)
{
    int dialogs = 0;
    for (const HelpTableEntry &e : tables_.entries) {
        pm::resfmt::DialogForm dialog;
        if (e.extendedPanel != e.window ||
            !Read(RT_DIALOG, e.window, pm::resfmt::DecodeDialog, dialog))
            continue;
        ++dialogs;
        int at = file_.FindId(e.window);
        ASSERT_GE(at, 0) << e.window;
        std::string title = Lower(file_.panels[static_cast<size_t>(at)].title);
        if (dialog.frame.text.find('%') == std::string::npos) {
            EXPECT_NE(title.find(Lower(dialog.frame.text)), std::string::npos)
                << "panel " << e.window << " does not name its dialog " << dialog.frame.text;
        }
        std::string text = Lower(TextOf(e.window));
        for (const auto &c : dialog.controls) {
            if (c.classNumber != 0xFFFF0003u || c.text.empty())
                continue;
            std::string label = c.text;
            std::erase(label, '~');
            EXPECT_NE(text.find(Lower(label)), std::string::npos)
                << "panel " << e.window << " does not name the control " << label;
        }
    }
    EXPECT_GE(dialogs, 6) << "dialogs with a panel of their own";
}

}  // namespace
