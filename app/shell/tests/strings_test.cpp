// Tests of the string tables with real modules on a headless desktop: every string of the
// resource module and of the program file in place, each bundle released once, and a module
// that lacks a bundle.
#include <gtest/gtest.h>

#include <stdlib.h>

#include "shell/strings.h"
#include "travex_testing.h"

using travex_testing::TravexDesktop;

namespace {

class StringTableTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(td.ok()) << td.error(); }
    // Loads the resource module TRAVEX from one test module set.
    HMODULE LoadModule(const char *set)
    {
        td.UseModules({set}, false);
        HMODULE hmod = 0;
        EXPECT_EQ(DosLoadModule(NULL, 0, "TRAVEX", &hmod), (APIRET)NO_ERROR);
        return hmod;
    }
    TravexDesktop td;
};

TEST_F(StringTableTest, AllHundredStringsAreTheModuleTextsInPlace)
{
    HMODULE hmod = LoadModule("full");
    ASSERT_NE(hmod, 0u);
    PSZ apsz[100];
    ASSERT_TRUE(LoadStringTable(hmod, 100, apsz));
    struct Case {
        ULONG id;
        const char *text;
    } cases[] = {
        {0, "TRAVEX"}, {1, "TRAVEX Help"},  {2, ""},          {5, "TRAVEX %d"},
        {15, ""},      {16, "%s - %d"},     {30, " "},        {69, "All"},
        {70, "/P:"},   {71, "/M:"},         {90, "Closing."}, {95, "Monitoring stopped."},
        {96, ""},      {99, "End of list"},
    };
    for (const Case &c : cases) {
        ASSERT_NE(apsz[c.id], nullptr) << c.id;
        EXPECT_STREQ(apsz[c.id], c.text) << c.id;
    }
    // The texts lie in the bundle: the first of each is 3 bytes behind its start.
    for (ULONG i = 0; i < 100; i += 16) {
        PVOID pv = NULL;
        ASSERT_EQ(DosGetResource(hmod, RT_STRING, i / 16 + 1, &pv), (APIRET)NO_ERROR);
        EXPECT_EQ((PBYTE)apsz[i], (PBYTE)pv + 3) << i;
        DosFreeResource(pv);
    }
    PVOID pvFirst = (PBYTE)apsz[0] - 3;
    PVOID pvLast = (PBYTE)apsz[96] - 3;
    EXPECT_TRUE(FreeStringTable(100, apsz));
    for (PSZ psz : apsz)
        EXPECT_EQ(psz, nullptr);
    // Each bundle was given back: a second release of one is refused.
    EXPECT_NE(DosFreeResource(pvFirst), (APIRET)NO_ERROR);
    EXPECT_NE(DosFreeResource(pvLast), (APIRET)NO_ERROR);
    // A cleared table releases nothing more.
    EXPECT_TRUE(FreeStringTable(100, apsz));
    DosFreeModule(hmod);
}

TEST_F(StringTableTest, TheProgramFileHoldsItsThreeNumbers)
{
    PSZ apsz[3];
    ASSERT_TRUE(LoadStringTable(0, 3, apsz));
    EXPECT_STREQ(apsz[0], "400");
    EXPECT_STREQ(apsz[1], "400");
    EXPECT_STREQ(apsz[2], "20");
    EXPECT_EQ(atoi(apsz[1]), 400);
    EXPECT_TRUE(FreeStringTable(3, apsz));
}

TEST_F(StringTableTest, AMissingBundleStopsTheLoadAndOnlyObtainedBundlesAreReleased)
{
    HMODULE hmod = LoadModule("short");
    ASSERT_NE(hmod, 0u);
    PSZ apsz[100];
    EXPECT_FALSE(LoadStringTable(hmod, 100, apsz));
    EXPECT_STREQ(apsz[0], "TRAVEX");
    EXPECT_STREQ(apsz[90], "Closing.");
    ASSERT_NE(apsz[95], nullptr);
    for (ULONG i = 96; i < 100; i++)
        EXPECT_EQ(apsz[i], nullptr) << i;
    PVOID pvSixth = (PBYTE)apsz[80] - 3;
    EXPECT_TRUE(FreeStringTable(100, apsz));
    EXPECT_NE(DosFreeResource(pvSixth), (APIRET)NO_ERROR);
    DosFreeModule(hmod);
}

}  // namespace
