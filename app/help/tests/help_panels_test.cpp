// TRAVEX.HLP as the help manager's reader sees it: it reads without faults, holds a panel for
// every number the program asks for and for every panel its help tables name (read from the
// program file's resources, which this test carries), every panel has a title and text, every link
// leads to another panel, every panel can be reached from the overview by links, each menu's panel
// leads to the panels of its items, and no two panels share a title (the index lists them
// by title).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "dialogs/help_file.h"
#include "help_tables.h"
#include "panel_ids.h"

namespace {

using pm::help::HelpFile;
using pm::help::Panel;

class TravexHelpFile : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::vector<pm::help::Fault> faults;
        read_ = pm::help::ReadHelpFileAt(TRAVEX_HLP, file_, faults);
        for (const auto &f : faults)
            faults_ += std::to_string(f.line) + ": " + f.message + "\n";
    }
    void SetUp() override { ASSERT_TRUE(read_) << TRAVEX_HLP << "\n" << faults_; }

    static const Panel &PanelOf(uint16_t id)
    {
        return file_.panels[static_cast<size_t>(file_.FindId(id))];
    }
    // The panels a panel's links lead to, as indexes.
    static std::set<int> LinksOf(const Panel &p)
    {
        std::set<int> to;
        for (const auto &b : p.blocks)
            for (const auto &r : b.runs)
                if (r.link >= 0)
                    to.insert(r.link);
        return to;
    }
    static bool Blank(const std::string &s)
    {
        return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
    }

    static inline HelpFile file_;
    static inline bool read_ = false;
    static inline std::string faults_;
};

TEST_F(TravexHelpFile, HoldsAPanelForEveryNumberTheProgramAsksFor)
{
    for (const PanelUse &use : kPanelUses)
        EXPECT_GE(file_.FindId(use.id), 0) << "no panel " << use.id << " (" << use.what << ")";
}

TEST_F(TravexHelpFile, HoldsEveryPanelTheProgramsHelpTablesName)
{
    HelpTables tables;
    std::string error;
    ASSERT_TRUE(ReadHelpTables(1600, tables, error)) << error;
    ASSERT_FALSE(tables.entries.empty());
    for (const HelpTableEntry &e : tables.entries) {
        if (!e.extendedPanel)
            continue;
        EXPECT_GE(file_.FindId(e.extendedPanel), 0)
            << "no panel " << e.extendedPanel << ", the extended help of window " << e.window;
    }
    for (const auto &[subtable, items] : tables.subtables)
        for (auto [item, panel] : items)
            EXPECT_GE(file_.FindId(panel), 0)
                << "no panel " << panel << " for item " << item << " of subtable " << subtable;
}

TEST_F(TravexHelpFile, EveryPanelHasATitleAndText)
{
    for (const Panel &p : file_.panels) {
        EXPECT_FALSE(Blank(p.title)) << "panel " << p.id << " at line " << p.line;
        std::string text;
        for (const auto &b : p.blocks)
            for (const auto &r : b.runs)
                text += r.text;
        EXPECT_FALSE(Blank(text)) << "panel " << p.id << " (" << p.title << ") has no text";
    }
}

TEST_F(TravexHelpFile, EveryLinkLeadsToAnotherPanel)
{
    const int count = static_cast<int>(file_.panels.size());
    for (int i = 0; i < count; ++i) {
        const Panel &p = file_.panels[static_cast<size_t>(i)];
        for (const auto &b : p.blocks)
            for (const auto &r : b.runs) {
                if (r.link < 0)
                    continue;
                EXPECT_LT(r.link, count) << "panel " << p.id << ", link \"" << r.text << "\"";
                EXPECT_NE(r.link, i) << "panel " << p.id << " links to itself: " << r.text;
                EXPECT_FALSE(Blank(r.text)) << "panel " << p.id << " has a link without text";
            }
    }
}

TEST_F(TravexHelpFile, EveryPanelCanBeReachedFromTheOverview)
{
    ASSERT_GE(file_.FindId(20100), 0);
    std::vector<bool> seen(file_.panels.size());
    std::vector<int> todo{file_.FindId(20100)};
    seen[static_cast<size_t>(todo[0])] = true;
    while (!todo.empty()) {
        int at = todo.back();
        todo.pop_back();
        for (int to : LinksOf(file_.panels[static_cast<size_t>(at)]))
            if (to >= 0 && to < static_cast<int>(seen.size()) && !seen[static_cast<size_t>(to)]) {
                seen[static_cast<size_t>(to)] = true;
                todo.push_back(to);
            }
    }
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_TRUE(seen[i]) << "panel " << file_.panels[i].id << " (" << file_.panels[i].title
                             << ") cannot be reached from the overview";
}

// Each submenu's and cascade's panel names all of its items, so that a reader who asked for
// help on a menu finds every choice in it.
TEST_F(TravexHelpFile, MenuPanelsLeadToTheirItems)
{
    struct Menu {
        uint16_t menu;
        std::vector<uint16_t> items;
    };
    const Menu menus[] = {
        {1500, {1510, 1520, 1530, 1515}},
        {1510, {1511, 1512, 1513}},
        {1520, {1521, 1522, 1523}},
        {1530, {1531, 1532}},
        {1100, {1101, 1102, 1103, 1104}},
        {1200, {1201, 1202}},
        {1300, {1310, 1320, 1330, 1340, 1360, 1370}},
        {1310, {1311, 1312, 1313, 1314}},
        {1320, {1321, 1322}},
        {1400, {1401, 1402, 1403, 1404, 1405, 1406, 1407}},
        {1600, {1610, 1611, 1612, 1613, 1615}},
    };
    for (const Menu &m : menus) {
        ASSERT_GE(file_.FindId(m.menu), 0) << m.menu;
        std::set<int> links = LinksOf(PanelOf(m.menu));
        for (uint16_t item : m.items)
            EXPECT_TRUE(links.count(file_.FindId(item)))
                << "panel " << m.menu << " does not lead to panel " << item;
    }
}

// The panels that the program's commands and its help table show in place of an item's own
// panel lead where the command goes: command 1330 shows 20204, 1610 shows 20102, and the
// items of the help menu's system commands lead to the panels they show.
TEST_F(TravexHelpFile, CommandPanelsLeadToThePanelsTheCommandsShow)
{
    const std::pair<uint16_t, uint16_t> leads[] = {
        {1330, 20204}, {1610, 20102}, {1611, 20100}, {1612, 20101}, {1403, 2000},
        {1404, 3000},  {1103, 6000},  {1340, 7000},  {1360, 8000},
    };
    for (auto [from, to] : leads) {
        ASSERT_GE(file_.FindId(from), 0) << from;
        EXPECT_TRUE(LinksOf(PanelOf(from)).count(file_.FindId(to)))
            << "panel " << from << " does not lead to panel " << to;
    }
}

TEST_F(TravexHelpFile, NoTwoPanelsShareATitle)
{
    std::set<std::string> titles;
    for (const Panel &p : file_.panels)
        EXPECT_TRUE(titles.insert(p.title).second) << "title \"" << p.title << "\" twice";
}

}  // namespace
