// The program file's own resources, read back from a program that carries them as TRAVEX
// does: string bundle 1 with the three tuning numbers, help table 1600 and its subtables 1
// and 20000 item by item, the program's icon, and the cross-hair pointer whose hot spot is
// the centre of its cross, also loaded as the main window loads it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#define INCL_DOS
#define INCL_WIN
#include <os2.h>

#include "pm/testing/desktop.h"
#include "resources/resource_formats.h"

namespace {

namespace rf = pm::resfmt;

struct Resource {
    PVOID p = nullptr;
    ULONG cb = 0;
};

Resource Get(ULONG type, ULONG id)
{
    Resource r;
    EXPECT_EQ(DosGetResource(0, type, id, &r.p), 0u) << "type " << type << " id " << id;
    EXPECT_EQ(DosQueryResourceSize(0, type, id, &r.cb), 0u);
    return r;
}

TEST(ProgramResources, StringBundleOneHoldsTheThreeTuningNumbers)
{
    Resource r = Get(RT_STRING, 1);
    ASSERT_NE(r.p, nullptr);
    const std::vector<std::string> numbers = {"400", "400", "20"};
    for (unsigned i = 0; i < rf::kStringsPerBundle; ++i) {
        auto text = rf::StringBundleText(r.p, r.cb, i);
        ASSERT_TRUE(text.has_value()) << i;
        EXPECT_EQ(std::string(*text), i < numbers.size() ? numbers[i] : "") << "string " << i;
    }
    // They are read as numbers: the list limit, the queue size, the lines trimmed at once.
    auto limit = rf::StringBundleText(r.p, r.cb, 0), trim = rf::StringBundleText(r.p, r.cb, 2);
    EXPECT_GT(std::stol(std::string(*limit)), std::stol(std::string(*trim)));
    DosFreeResource(r.p);
    PVOID more = nullptr;
    EXPECT_NE(DosGetResource(0, RT_STRING, 2, &more), 0u) << "the program has one bundle";
}

TEST(ProgramResources, HelpTableTiesEachWindowToItsSubtableAndExtendedHelp)
{
    Resource r = Get(RT_HELPTABLE, 1600);
    rf::HelpTableForm table;
    ASSERT_TRUE(rf::DecodeHelpTable(r.p, r.cb, table));
    const std::vector<std::vector<uint16_t>> expected = {
        {1, 1, 20100},       {2000, 20000, 2000}, {3000, 20000, 3000}, {5000, 20000, 20100},
        {7000, 20000, 7000}, {6000, 20000, 6000}, {8000, 20000, 8000}, {9000, 20000, 9000},
        {85, 20000, 85},     {86, 20000, 86},     {87, 20000, 87},     {83, 20000, 83},
        {82, 20000, 82},     {9, 20000, 9},       {80, 20000, 80},     {88, 20000, 88},
        {89, 20000, 89}};
    ASSERT_EQ(table.items.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(table.items[i].window, expected[i][0]) << "item " << i;
        EXPECT_EQ(table.items[i].subtable, expected[i][1]) << "item " << i;
        EXPECT_EQ(table.items[i].extendedPanel, expected[i][2]) << "item " << i;
    }
    DosFreeResource(r.p);
    // Every subtable the table names is there.
    for (const auto &item : table.items) {
        PVOID p = nullptr;
        EXPECT_EQ(DosGetResource(0, RT_HELPSUBTABLE, item.subtable, &p), 0u) << item.subtable;
        if (p)
            DosFreeResource(p);
    }
}

TEST(ProgramResources, HelpSubtablesGiveMenuItemsTheirPanelsAndDialogsNone)
{
    Resource r = Get(RT_HELPSUBTABLE, 1);
    rf::HelpSubtableForm sub;
    ASSERT_TRUE(rf::DecodeHelpSubtable(r.p, r.cb, sub));
    EXPECT_EQ(sub.wordsPerItem, 2);
    std::vector<uint16_t> same = {
        1500, 1510, 1511, 1512, 1513, 1520, 1521, 1522, 1523, 1530, 1531, 1532, 1515, 1100, 1101,
        1102, 1103, 1104, 1200, 1201, 1202, 1300, 1310, 1311, 1312, 1313, 1314, 1320, 1321, 1322,
        1330, 1340, 1370, 1360, 1400, 1401, 1402, 1403, 1404, 1405, 1406, 1407, 1600, 1610, 1615};
    std::vector<std::vector<uint16_t>> expected;
    for (uint16_t id : same)
        expected.push_back({id, id});
    expected.push_back({SC_HELPEXTENDED, 1611});
    expected.push_back({SC_HELPKEYS, 1612});
    expected.push_back({SC_HELPINDEX, 1613});
    expected.push_back({1001, 20205});
    ASSERT_EQ(sub.items.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(sub.items[i], expected[i]) << "item " << i;
    DosFreeResource(r.p);

    Resource empty = Get(RT_HELPSUBTABLE, 20000);
    rf::HelpSubtableForm none;
    ASSERT_TRUE(rf::DecodeHelpSubtable(empty.p, empty.cb, none));
    EXPECT_EQ(none.wordsPerItem, 2);
    EXPECT_TRUE(none.items.empty());
    DosFreeResource(empty.p);
}

TEST(ProgramResources, BuiltInProfileTravelsAlongside)
{
    Resource r = Get(256, 1);
    ASSERT_NE(r.p, nullptr);
    std::string text(static_cast<const char *>(r.p), r.cb);
    EXPECT_EQ(text.find("Include All"), text.rfind("Include All")) << "one general line";
    EXPECT_NE(text.find("\r\nInclude All\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n\x1a"), std::string::npos) << "ended by Ctrl-Z at a line start";
    DosFreeResource(r.p);
}

rf::PointerForm Pointer(ULONG id)
{
    Resource r = Get(RT_POINTER, id);
    rf::PointerForm form;
    EXPECT_TRUE(rf::DecodePointer(r.p, r.cb, form)) << id;
    if (r.p)
        DosFreeResource(r.p);
    return form;
}

TEST(ProgramResources, ProgramIconIsAColourIconIn32And40Pixels)
{
    rf::PointerForm icon = Pointer(1);
    EXPECT_TRUE(icon.icon);
    ASSERT_EQ(icon.images.size(), 2u);
    std::set<std::pair<int, int>> sizes;
    for (const auto &image : icon.images) {
        sizes.insert({image.cx, image.cy});
        std::set<uint32_t> colours;
        size_t opaque = 0;
        for (uint32_t px : image.pixels)
            if ((px >> 24) >= 128) {
                colours.insert(px & 0xFFFFFF);
                ++opaque;
            }
        EXPECT_GE(colours.size(), 4u);
        EXPECT_GT(opaque, image.pixels.size() / 2) << "the picture fills the cell";
        EXPECT_LT(opaque, image.pixels.size()) << "the corners stay clear";
    }
    EXPECT_EQ(sizes, (std::set<std::pair<int, int>>{{32, 32}, {40, 40}}));
}

// The opaque pixels of row `y` (counted from the bottom) and of column `x` of an image.
std::vector<int> OpaqueInRow(const rf::PointerImageForm &image, int y)
{
    std::vector<int> xs;
    int row = image.cy - 1 - y;
    for (int x = 0; x < image.cx; ++x)
        if ((image.pixels[static_cast<size_t>(row * image.cx + x)] >> 24) >= 128)
            xs.push_back(x);
    return xs;
}
std::vector<int> OpaqueInColumn(const rf::PointerImageForm &image, int x)
{
    std::vector<int> ys;
    for (int y = 0; y < image.cy; ++y) {
        int row = image.cy - 1 - y;
        if ((image.pixels[static_cast<size_t>(row * image.cx + x)] >> 24) >= 128)
            ys.push_back(y);
    }
    return ys;
}
std::vector<int> Span(int from, int to)
{
    std::vector<int> v;
    for (int i = from; i <= to; ++i)
        v.push_back(i);
    return v;
}

TEST(ProgramResources, CrossHairCrossesTheWholeCellAtItsHotSpot)
{
    rf::PointerForm pointer = Pointer(310);
    EXPECT_FALSE(pointer.icon);
    struct Case {
        int size, hotX, hotY;
    };
    const std::vector<Case> cases = {{32, 16, 17}, {64, 31, 33}};
    ASSERT_EQ(pointer.images.size(), cases.size());
    for (const Case &c : cases) {
        const rf::PointerImageForm *image = nullptr;
        for (const auto &im : pointer.images)
            if (im.cx == c.size && im.cy == c.size)
                image = &im;
        ASSERT_NE(image, nullptr) << c.size;
        EXPECT_EQ(image->xHotspot, c.hotX) << c.size;
        EXPECT_EQ(image->yHotspot, c.hotY) << c.size;
        // The row and column through the hot spot run across the whole cell.
        EXPECT_EQ(OpaqueInRow(*image, c.hotY), Span(0, c.size - 1)) << c.size;
        EXPECT_EQ(OpaqueInColumn(*image, c.hotX), Span(0, c.size - 1)) << c.size;
        // Away from the centre each arm is 3 pixels thick, centred on the hot spot.
        for (int d : {5, 8}) {
            for (int y : {c.hotY - d, c.hotY + d})
                EXPECT_EQ(OpaqueInRow(*image, y), Span(c.hotX - 1, c.hotX + 1))
                    << c.size << " row " << y;
            for (int x : {c.hotX - d, c.hotX + d})
                EXPECT_EQ(OpaqueInColumn(*image, x), Span(c.hotY - 1, c.hotY + 1))
                    << c.size << " column " << x;
        }
        // At the ends too: the arms reach the cell's edges.
        EXPECT_EQ(OpaqueInRow(*image, 0), Span(c.hotX - 1, c.hotX + 1)) << c.size;
        EXPECT_EQ(OpaqueInRow(*image, c.size - 1), Span(c.hotX - 1, c.hotX + 1)) << c.size;
        EXPECT_EQ(OpaqueInColumn(*image, 0), Span(c.hotY - 1, c.hotY + 1)) << c.size;
        EXPECT_EQ(OpaqueInColumn(*image, c.size - 1), Span(c.hotY - 1, c.hotY + 1)) << c.size;
        // Next to the crossing the arms widen to 5.
        EXPECT_EQ(OpaqueInRow(*image, c.hotY + 3), Span(c.hotX - 2, c.hotX + 2)) << c.size;
        EXPECT_EQ(OpaqueInRow(*image, c.hotY - 3), Span(c.hotX - 2, c.hotX + 2)) << c.size;
        EXPECT_EQ(OpaqueInColumn(*image, c.hotX + 3), Span(c.hotY - 2, c.hotY + 2)) << c.size;
        EXPECT_EQ(OpaqueInColumn(*image, c.hotX - 3), Span(c.hotY - 2, c.hotY + 2)) << c.size;
        // Dark and light pixels both, so the cross shows over any window.
        std::set<uint32_t> colours;
        for (uint32_t px : image->pixels)
            if ((px >> 24) >= 128)
                colours.insert(px & 0xFFFFFF);
        EXPECT_TRUE(colours.count(0x000000) && colours.count(0xFFFFFF)) << c.size;
    }
}

// What the main window does at creation: the pointing pointer from the program file itself.
TEST(ProgramResources, PointersLoadFromTheProgramFileOnADesktop)
{
    pm::testing::Desktop desk;
    ASSERT_TRUE(desk.ok()) << desk.error();
    ASSERT_NE(desk.Join(), 0u);
    HPOINTER hptrPick = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, 310);
    EXPECT_NE(hptrPick, 0u);
    HPOINTER hptrIcon = WinLoadPointer(HWND_DESKTOP, NULLHANDLE, 1);
    EXPECT_NE(hptrIcon, 0u);
    EXPECT_NE(hptrPick, hptrIcon);
    EXPECT_EQ(WinLoadPointer(HWND_DESKTOP, NULLHANDLE, 311), 0u) << "no such pointer";
    EXPECT_TRUE(WinSetPointer(HWND_DESKTOP, hptrPick));
    EXPECT_EQ(WinQueryPointer(HWND_DESKTOP), hptrPick);
    WinDestroyPointer(hptrPick);
    WinDestroyPointer(hptrIcon);
}

}  // namespace
