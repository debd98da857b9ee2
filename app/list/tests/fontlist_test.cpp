// Tests of the fixed-pitch font list on a private headless desktop, against what the
// platform's font enumeration reports for the same window.
#include "list/fontlist.h"
#include "shell/memory.h"

#include <pm/testing/desktop.h>

#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <set>
#include <string>
#include <vector>

namespace {

class FontList : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop.ok()) << desktop.error();
        HAB hab = desktop.Join();
        ASSERT_NE(hab, 0u);
        hwnd = WinCreateWindow(HWND_DESKTOP, WC_STATIC, "fonts", 0, 0, 0, 100, 100, NULLHANDLE,
                               HWND_TOP, 1, NULL, NULL);
        ASSERT_NE(hwnd, 0u);
    }
    // Every font the system lists for the window, in its order.
    std::vector<FONTMETRICS> SystemFonts()
    {
        HPS hps = WinGetPS(hwnd);
        LONG cWanted = 0;
        LONG cFonts = GpiQueryFonts(hps, QF_PUBLIC | QF_PRIVATE, NULL, &cWanted, 0, NULL);
        std::vector<FONTMETRICS> fonts(cFonts > 0 ? (size_t)cFonts : 0);
        cWanted = cFonts;
        if (cFonts > 0)
            GpiQueryFonts(hps, QF_PUBLIC | QF_PRIVATE, NULL, &cWanted, sizeof(FONTMETRICS),
                          fonts.data());
        WinReleasePS(hps);
        fonts.resize(cWanted > 0 ? (size_t)cWanted : 0);
        return fonts;
    }
    static std::vector<std::string> Entries(const FontNameEntry *pList)
    {
        std::vector<std::string> names;
        for (const FontNameEntry *p = pList; (*p)[0] != '\0'; p++)
            names.push_back(std::string(*p, strnlen(*p, FONTNAME_SIZE)));
        return names;
    }
    pm::testing::Desktop desktop;
    HWND hwnd = NULLHANDLE;
};

// The list is the system's fixed-pitch fonts in their order, each "size.face" once, and
// no face with Bold or Italic in its name.
TEST_F(FontList, HoldsEachFixedFaceAndSizeOnceInTheSystemsOrder)
{
    std::vector<FONTMETRICS> fonts = SystemFonts();
    ASSERT_FALSE(fonts.empty());
    std::vector<std::string> expected;
    std::set<std::string> seen;
    size_t cFixed = 0, cRepeats = 0, cStyled = 0;
    for (const FONTMETRICS &fm : fonts) {
        if (!(fm.fsType & FM_TYPE_FIXED))
            continue;
        cFixed++;
        std::string face(fm.szFacename, strnlen(fm.szFacename, sizeof(fm.szFacename)));
        std::string name = std::to_string(fm.sNominalPointSize / 10) + "." + face;
        if (face.find("Bold") != std::string::npos || face.find("Italic") != std::string::npos) {
            cStyled++;
            continue;
        }
        if (!seen.insert(name).second) {
            cRepeats++;
            continue;
        }
        expected.push_back(name);
    }
    // The display offers what makes the rules matter: fixed faces in several resolutions
    // and bold and italic ones, and proportional faces besides.
    ASSERT_GT(cRepeats, 0u);
    ASSERT_GT(cStyled, 0u);
    ASSERT_LT(cFixed, fonts.size());

    FontNameEntry *pList = EnumFixedFonts(hwnd);
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(Entries(pList), expected);
    // Every entry after the last one filled is zero, up to the room for all fixed fonts.
    for (size_t i = expected.size(); i <= cFixed; i++) {
        for (size_t k = 0; k < FONTNAME_SIZE; k++)
            ASSERT_EQ(pList[i][k], '\0') << "entry " << i << " byte " << k;
    }
    CheckedFree(pList);
}

TEST_F(FontList, OffersTheDefaultFaceAndNoProportionalOrStyledOne)
{
    FontNameEntry *pList = EnumFixedFonts(hwnd);
    ASSERT_NE(pList, nullptr);
    std::vector<std::string> names = Entries(pList);
    std::set<std::string> names_set(names.begin(), names.end());
    EXPECT_EQ(names_set.size(), names.size());
    for (const char *pszName : {"8.System Monospaced", "10.System Monospaced",
                                "12.System Monospaced", "14.System Monospaced", "10.Courier"})
        EXPECT_EQ(names_set.count(pszName), 1u) << pszName;
    for (const std::string &name : names) {
        EXPECT_EQ(name.find("Proportional"), std::string::npos) << name;
        EXPECT_EQ(name.find("Helv"), std::string::npos) << name;
        EXPECT_EQ(name.find("Bold"), std::string::npos) << name;
        EXPECT_EQ(name.find("Italic"), std::string::npos) << name;
        EXPECT_NE(name.find('.'), std::string::npos) << name;
    }
    CheckedFree(pList);
}

// The two allocations are the documented ones: the records of every font, released at
// once, and the list with room for one entry more than the fixed-pitch fonts, kept.
TEST_F(FontList, AllocatesTheRecordsAndTheListAndKeepsOnlyTheList)
{
    std::vector<FONTMETRICS> fonts = SystemFonts();
    ULONG cFixed = 0;
    for (const FONTMETRICS &fm : fonts)
        cFixed += (fm.fsType & FM_TYPE_FIXED) ? 1 : 0;
    MemoryCounters before = memoryCounters;
    FontNameEntry *pList = EnumFixedFonts(hwnd);
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(memoryCounters.ulAllocations - before.ulAllocations, 2u);
    EXPECT_EQ(memoryCounters.ulFrees - before.ulFrees, 1u);
    EXPECT_EQ(memoryCounters.ulBytes - before.ulBytes,
              fonts.size() * sizeof(FONTMETRICS) + (cFixed + 1) * FONTNAME_SIZE);
    CheckedFree(pList);
}

// A window handle that names no window gives no presentation space: the list is empty.
TEST_F(FontList, WithoutAPresentationSpaceTheListIsEmpty)
{
    FontNameEntry *pList = EnumFixedFonts((HWND)0x7FFF0001);
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(pList[0][0], '\0');
    CheckedFree(pList);
}

}  // namespace
