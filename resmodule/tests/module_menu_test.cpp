// The frame's resources in the module TRAVEX: menu 1 with every submenu, cascade and item
// the main window's commands and menu rules name, each under its submenu, read from the
// module and on a real frame made from it the way the program makes its own; accelerator
// table 1, whose commands are menu items that show their keys; and icon 1.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#define INCL_DOS
#define INCL_WIN
#define INCL_WINMENUS
#include <os2.h>

#include "pm/testing/desktop.h"
#include "resources/resource_formats.h"
#include "travex_ids.h"

namespace {

using pm::resfmt::MenuItemForm;

// The menu bar's submenus and what each must hold beneath it; a cascade lists its items.
struct Cascade {
    USHORT id;
    std::vector<USHORT> items;
};
struct Submenu {
    USHORT id;
    std::vector<USHORT> items;  // directly in the submenu
    std::vector<Cascade> cascades;
};

const std::vector<Submenu> kMenu = {
    {IDMS_MONITOR, {IDM_POINTTARGET, IDM_STOPMONITOR, IDM_WINDOWLIST, IDM_ALLQUEUES}, {}},
    {IDMS_MATCH, {IDM_MATCHWINDOW, IDM_MATCHQUEUE}, {}},
    {IDMS_LIST,
     {IDM_LISTHELP, IDM_NOTE, IDM_FONT, IDM_SAVESETTINGS},
     {{IDMC_LISTSTATE, {IDM_CLEARLIST, IDM_FREEZE, IDM_THAW, IDM_AUTOSCROLL}},
      {IDMC_LOGGING, {IDM_LOGRESUME, IDM_LOGPAUSE}}}},
    {IDMS_MESSAGES,
     {IDM_INCLUDEALL, IDM_EXCLUDEALL, IDM_MESSAGEFILTER, IDM_GROUPFILTER, IDM_UNBOUND,
      IDM_UNDEFINEDUSER, IDM_UNDEFINEDSYSTEM},
     {}},
    {IDMS_FILE,
     {IDM_EXIT},
     {{IDMC_LOGFILE, {IDM_LOGOPEN, IDM_LOGOPENDUMP, IDM_LOGCLOSE}},
      {IDMC_PROFILE, {IDM_PROFILEOPEN, IDM_PROFILEMERGE, IDM_PROFILESAVE}},
      {IDMC_BUILTIN, {IDM_BUILTINLOAD, IDM_BUILTINMERGE}}}},
    {IDMS_HELP, {IDM_HELPPRODUCT, SC_HELPEXTENDED, SC_HELPKEYS, SC_HELPINDEX, IDM_ABOUT}, {}},
};

bool IsSystemHelp(USHORT id) {
    return id == SC_HELPEXTENDED || id == SC_HELPKEYS || id == SC_HELPINDEX;
}

const MenuItemForm *Find(const std::vector<MenuItemForm> &items, USHORT id) {
    for (const MenuItemForm &it : items)
        if (!(it.style & MIS_SEPARATOR) && it.id == id) return &it;
    return nullptr;
}

// Every id beneath a menu, cascades included, and how often it appears.
void Collect(const std::vector<MenuItemForm> &items, std::map<USHORT, int> &ids) {
    for (const MenuItemForm &it : items) {
        if (it.style & MIS_SEPARATOR) continue;
        ids[it.id]++;
        Collect(it.submenu, ids);
    }
}

class ModuleFrameResources : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(desk.ok()) << desk.error();
        CHAR failed[64] = "";
        ASSERT_EQ(DosLoadModule(failed, sizeof failed, "TRAVEX", &hmod), 0u) << failed;
    }
    void TearDown() override {
        if (hmod) DosFreeModule(hmod);
    }
    template <typename Form, typename Decode>
    void Read(ULONG type, Form &form, Decode decode) {
        PVOID p = nullptr;
        ULONG cb = 0;
        ASSERT_EQ(DosGetResource(hmod, type, IDR_TRAVEX, &p), 0u) << "type " << type;
        ASSERT_EQ(DosQueryResourceSize(hmod, type, IDR_TRAVEX, &cb), 0u);
        EXPECT_TRUE(decode(p, cb, form)) << "type " << type;
        DosFreeResource(p);
    }

    pm::testing::Desktop desk;
    HMODULE hmod = 0;
};

TEST_F(ModuleFrameResources, MenuHoldsEverySubmenuCascadeAndItemWhereTheMenuRulesLookForIt) {
    pm::resfmt::MenuForm menu;
    Read(RT_MENU, menu, [](const void *p, size_t cb, pm::resfmt::MenuForm &m) {
        return pm::resfmt::DecodeMenu(p, cb, m);
    });
    for (const Submenu &sub : kMenu) {
        const MenuItemForm *bar = Find(menu.items, sub.id);
        ASSERT_NE(bar, nullptr) << "submenu " << sub.id << " is not on the menu bar";
        EXPECT_TRUE(bar->style & MIS_SUBMENU) << sub.id;
        for (USHORT id : sub.items) {
            const MenuItemForm *it = Find(bar->submenu, id);
            ASSERT_NE(it, nullptr) << "item " << id << " is not in submenu " << sub.id;
            EXPECT_FALSE(it->style & MIS_SUBMENU) << id;
            // The system's help commands go to the frame as WM_SYSCOMMAND, where the help
            // manager takes them; the others are WM_COMMANDs of the client.
            EXPECT_EQ((it->style & MIS_SYSCOMMAND) != 0, IsSystemHelp(id)) << id;
        }
        for (const Cascade &cascade : sub.cascades) {
            const MenuItemForm *c = Find(bar->submenu, cascade.id);
            ASSERT_NE(c, nullptr) << "cascade " << cascade.id << " is not in " << sub.id;
            EXPECT_TRUE(c->style & MIS_SUBMENU) << cascade.id;
            for (USHORT id : cascade.items)
                EXPECT_NE(Find(c->submenu, id), nullptr)
                    << "item " << id << " is not in cascade " << cascade.id;
        }
    }
    // No id twice (the menu helpers search submenus and would find the first), no item
    // without text, and no submenu beyond those the menu rules know.
    std::map<USHORT, int> ids;
    Collect(menu.items, ids);
    for (const auto &[id, count] : ids) EXPECT_EQ(count, 1) << "id " << id;
    EXPECT_EQ(menu.items.size(), kMenu.size());
}

TEST_F(ModuleFrameResources, MnemonicsAreUniqueWithinEachMenu) {
    pm::resfmt::MenuForm menu;
    Read(RT_MENU, menu, [](const void *p, size_t cb, pm::resfmt::MenuForm &m) {
        return pm::resfmt::DecodeMenu(p, cb, m);
    });
    std::vector<std::pair<std::string, const std::vector<MenuItemForm> *>> menus = {
        {"menu bar", &menu.items}};
    for (size_t m = 0; m < menus.size(); ++m) {
        std::set<char> used;
        for (const MenuItemForm &it : *menus[m].second) {
            if (it.style & MIS_SEPARATOR) continue;
            if (it.style & MIS_SUBMENU) menus.push_back({it.text, &it.submenu});
            size_t tilde = it.text.find('~');
            ASSERT_NE(tilde, std::string::npos) << it.text << " has no mnemonic";
            ASSERT_LT(tilde + 1, it.text.size());
            char key =
                static_cast<char>(std::toupper(static_cast<unsigned char>(it.text[tilde + 1])));
            EXPECT_TRUE(used.insert(key).second)
                << "mnemonic " << key << " twice in " << menus[m].first << " (" << it.text << ")";
        }
    }
}

TEST_F(ModuleFrameResources, AcceleratorsAreMenuCommandsThatShowTheirKeys) {
    pm::resfmt::MenuForm menu;
    Read(RT_MENU, menu, [](const void *p, size_t cb, pm::resfmt::MenuForm &m) {
        return pm::resfmt::DecodeMenu(p, cb, m);
    });
    pm::resfmt::AccelTableForm accel;
    Read(RT_ACCELTABLE, accel, [](const void *p, size_t cb, pm::resfmt::AccelTableForm &t) {
        return pm::resfmt::DecodeAccelTable(p, cb, t);
    });
    ASSERT_FALSE(accel.entries.empty());
    std::map<USHORT, const MenuItemForm *> items;
    std::vector<const std::vector<MenuItemForm> *> pending = {&menu.items};
    while (!pending.empty()) {
        const std::vector<MenuItemForm> *list = pending.back();
        pending.pop_back();
        for (const MenuItemForm &it : *list) {
            if (it.style & MIS_SEPARATOR) continue;
            items[it.id] = &it;
            if (it.style & MIS_SUBMENU) pending.push_back(&it.submenu);
        }
    }
    std::set<std::pair<uint16_t, uint16_t>> keys;
    for (const pm::resfmt::AccelForm &a : accel.entries) {
        auto it = items.find(a.cmd);
        ASSERT_NE(it, items.end()) << "accelerator for " << a.cmd << " has no menu item";
        EXPECT_FALSE(it->second->style & MIS_SUBMENU) << a.cmd;
        EXPECT_NE(it->second->text.find('\t'), std::string::npos)
            << "menu item " << it->second->text << " does not show its key";
        EXPECT_FALSE(a.fs & AF_SYSCOMMAND) << "command " << a.cmd << " is a client command";
        // Character keys are matched without regard to case only if given in lower case.
        EXPECT_TRUE(keys.insert({static_cast<uint16_t>(a.fs & ~AF_CHAR), a.key}).second)
            << "key " << a.key << " twice";
    }
}

TEST_F(ModuleFrameResources, IconIsAColourIconInTheDesktopsSizes) {
    pm::resfmt::PointerForm icon;
    Read(RT_POINTER, icon, [](const void *p, size_t cb, pm::resfmt::PointerForm &f) {
        return pm::resfmt::DecodePointer(p, cb, f);
    });
    EXPECT_TRUE(icon.icon);
    std::set<std::pair<int, int>> sizes;
    for (const auto &image : icon.images) {
        sizes.insert({image.cx, image.cy});
        std::set<uint32_t> colours;
        for (uint32_t px : image.pixels)
            if ((px >> 24) >= 128) colours.insert(px & 0xFFFFFF);
        EXPECT_GE(colours.size(), 4u) << "a colour icon, not a mask";
    }
    EXPECT_TRUE(sizes.count({32, 32}));
    EXPECT_TRUE(sizes.count({40, 40}));
}

// F1 on any item of the menu shows a panel of its own: help subtable 1 of the program file
// (carried by this test program as by TRAVEX) names every submenu, cascade and item.
TEST_F(ModuleFrameResources, EveryMenuItemHasAPanelInTheFramesHelpSubtable) {
    pm::resfmt::MenuForm menu;
    Read(RT_MENU, menu, [](const void *p, size_t cb, pm::resfmt::MenuForm &m) {
        return pm::resfmt::DecodeMenu(p, cb, m);
    });
    PVOID p = nullptr;
    ULONG cb = 0;
    ASSERT_EQ(DosGetResource(NULLHANDLE, RT_HELPSUBTABLE, 1, &p), 0u);
    ASSERT_EQ(DosQueryResourceSize(NULLHANDLE, RT_HELPSUBTABLE, 1, &cb), 0u);
    pm::resfmt::HelpSubtableForm sub;
    ASSERT_TRUE(pm::resfmt::DecodeHelpSubtable(p, cb, sub));
    DosFreeResource(p);
    std::set<USHORT> helped;
    for (const auto &item : sub.items) helped.insert(item[0]);
    std::map<USHORT, int> ids;
    Collect(menu.items, ids);
    ASSERT_FALSE(ids.empty());
    for (const auto &[id, count] : ids) EXPECT_TRUE(helped.count(id)) << "menu item " << id;
}

// The frame the program makes: title bar, system menu, menu, size border, buttons, shell
// position, icon and accelerator table from the module, id 1.
TEST_F(ModuleFrameResources, AFrameMadeFromTheModuleFindsEveryItemBeneathItsSubmenu) {
    HAB hab = desk.Join();
    ASSERT_NE(hab, 0u);
    ULONG flCreate = 0xC43F;
    HWND hwndClient = 0;
    HWND hwndFrame = WinCreateStdWindow(HWND_DESKTOP, 0, &flCreate, NULL, "TRAVEX", 0, hmod,
                                        IDR_TRAVEX, &hwndClient);
    ASSERT_NE(hwndFrame, 0u);
    HWND hwndMenu = WinWindowFromID(hwndFrame, FID_MENU);
    ASSERT_NE(hwndMenu, 0u) << "the frame did not load menu 1";
    for (const Submenu &sub : kMenu) {
        MENUITEM mi = {};
        ASSERT_TRUE(LONGFROMMR(
            WinSendMsg(hwndMenu, MM_QUERYITEM, MPFROM2SHORT(sub.id, FALSE), MPFROMP(&mi))))
            << "submenu " << sub.id;
        ASSERT_NE(mi.hwndSubMenu, 0u) << sub.id;
        std::vector<USHORT> beneath = sub.items;
        for (const Cascade &c : sub.cascades) {
            beneath.push_back(c.id);
            beneath.insert(beneath.end(), c.items.begin(), c.items.end());
        }
        // What MenuEnable and MenuCheck do: MM_SETITEMATTR searching submenus; here on the
        // submenu itself, so an item found proves it lies beneath that submenu.
        for (USHORT id : beneath) {
            MENUITEM item = {};
            EXPECT_TRUE(LONGFROMMR(
                WinSendMsg(mi.hwndSubMenu, MM_QUERYITEM, MPFROM2SHORT(id, TRUE), MPFROMP(&item))))
                << "item " << id << " beneath submenu " << sub.id;
            WinSendMsg(mi.hwndSubMenu, MM_SETITEMATTR, MPFROM2SHORT(id, TRUE),
                       MPFROM2SHORT(MIA_CHECKED, MIA_CHECKED));
            EXPECT_TRUE(WinIsMenuItemChecked(hwndMenu, id)) << id;
            WinSendMsg(mi.hwndSubMenu, MM_SETITEMATTR, MPFROM2SHORT(id, TRUE),
                       MPFROM2SHORT(MIA_CHECKED, 0));
            EXPECT_FALSE(WinIsMenuItemChecked(hwndMenu, id)) << id;
        }
    }
    WinDestroyWindow(hwndFrame);
}

}  // namespace
