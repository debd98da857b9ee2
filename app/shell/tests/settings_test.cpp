// Tests of the settings file TRAVEX.INI with the real program on headless desktops: the
// defaults of a first start, one section per instance, command 1370 saving the present
// position and size at once, a minimised frame's position saved and used again.
#include <gtest/gtest.h>

#include "travex_testing.h"

using pm::testing::Desktop;
using travex_testing::TravexDesktop;

namespace {

struct Place {
    LONG x, y, cx, cy;
    bool operator==(const Place &) const = default;
};

std::ostream &operator<<(std::ostream &os, const Place &p)
{
    return os << p.x << "," << p.y << " " << p.cx << "x" << p.cy;
}

Place PlaceOf(HWND hwnd)
{
    SWP swp;
    WinQueryWindowPos(hwnd, &swp);
    return {swp.x, swp.y, swp.cx, swp.cy};
}

// A key of a section of TRAVEX.INI as the program wrote it; "" when absent.
std::string IniValue(const std::string &app, const std::string &key)
{
    HINI hini = PrfOpenProfile(WinQueryAnchorBlock(HWND_DESKTOP), "TRAVEX.INI");
    if (hini == NULLHANDLE)
        return "";
    char sz[300] = "";
    PrfQueryProfileString(hini, app.c_str(), key.c_str(), "", sz, sizeof(sz));
    PrfCloseProfile(hini);
    return sz;
}

Place IniPlace(const std::string &app)
{
    return {atoi(IniValue(app, "POS_X").c_str()), atoi(IniValue(app, "POS_Y").c_str()),
            atoi(IniValue(app, "SIZE_CX").c_str()), atoi(IniValue(app, "SIZE_CY").c_str())};
}

void SaveNow(HWND frame)
{
    WinPostMsg(WinWindowFromID(frame, FID_CLIENT), WM_COMMAND, MPFROMSHORT(1370),
               MPFROM2SHORT(CMDSRC_MENU, FALSE));
}

// The place the defaults give: x 0, two icon heights up, 6/10 and 4/10 of the full screen.
Place DefaultPlace()
{
    return {0, (SHORT)(2 * WinQuerySysValue(HWND_DESKTOP, SV_CYICON)),
            (SHORT)(6 * WinQuerySysValue(HWND_DESKTOP, SV_CXFULLSCREEN)) / 10,
            (SHORT)(4 * WinQuerySysValue(HWND_DESKTOP, SV_CYFULLSCREEN)) / 10};
}

TEST(TravexSettings, AFirstStartPlacesTheFrameByTheDefaultsAndSavesThemWithTheDefaultFont)
{
    TravexDesktop td;
    ASSERT_TRUE(td.ok()) << td.error();
    pid_t pid = td.StartTravex();
    HWND frame = TravexDesktop::WaitForFrame("TRAVEX - 1");
    ASSERT_NE(frame, 0u);
    EXPECT_EQ(PlaceOf(frame), DefaultPlace());
    EXPECT_EQ(DefaultPlace().x, 0);
    EXPECT_GT(DefaultPlace().cx, 0);
    // Nothing is written until the settings are saved.
    EXPECT_EQ(IniValue("TRAVEX 1", "FONT"), "");
    SaveNow(frame);
    ASSERT_TRUE(Desktop::WaitUntil([] { return IniValue("TRAVEX 1", "SIZE_CY") != ""; }));
    EXPECT_EQ(IniValue("TRAVEX 1", "FONT"), "10.System Monospaced");
    EXPECT_EQ(IniValue("TRAVEX 1", "LOG"), "*.LOG");
    EXPECT_EQ(IniValue("TRAVEX 1", "PROFILE"), "*.PRO");
    EXPECT_EQ(IniPlace("TRAVEX 1"), DefaultPlace());
    td.desk().Kill(pid, SIGTERM);
}

TEST(TravexSettings, EachInstanceKeepsItsOwnSectionAndFindsItAgain)
{
    TravexDesktop td;
    ASSERT_TRUE(td.ok()) << td.error();
    pid_t p1 = td.StartTravex();
    HWND f1 = TravexDesktop::WaitForFrame("TRAVEX - 1");
    ASSERT_NE(f1, 0u);
    pid_t p2 = td.StartTravex();
    HWND f2 = TravexDesktop::WaitForFrame("TRAVEX - 2");
    ASSERT_NE(f2, 0u);
    const Place one{100, 120, 500, 300}, two{300, 20, 420, 260};
    ASSERT_TRUE(WinSetWindowPos(f1, 0, one.x, one.y, one.cx, one.cy, SWP_MOVE | SWP_SIZE));
    ASSERT_TRUE(WinSetWindowPos(f2, 0, two.x, two.y, two.cx, two.cy, SWP_MOVE | SWP_SIZE));
    // 1370 saves the present position and size at once, in the instance's own section.
    SaveNow(f1);
    ASSERT_TRUE(Desktop::WaitUntil([&] { return IniPlace("TRAVEX 1") == one; }));
    EXPECT_EQ(IniValue("TRAVEX 2", "POS_X"), "");
    SaveNow(f2);
    ASSERT_TRUE(Desktop::WaitUntil([&] { return IniPlace("TRAVEX 2") == two; }));
    EXPECT_EQ(IniPlace("TRAVEX 1"), one);
    for (pid_t p : {p1, p2}) {
        td.desk().Kill(p, SIGTERM);
        td.desk().WaitExit(p);
    }
    // Started again, each copy takes the place of its own number.
    p1 = td.StartTravex();
    f1 = TravexDesktop::WaitForFrame("TRAVEX - 1");
    ASSERT_NE(f1, 0u);
    p2 = td.StartTravex();
    f2 = TravexDesktop::WaitForFrame("TRAVEX - 2");
    ASSERT_NE(f2, 0u);
    EXPECT_EQ(PlaceOf(f1), one);
    EXPECT_EQ(PlaceOf(f2), two);
    td.desk().Kill(p1, SIGTERM);
    td.desk().Kill(p2, SIGTERM);
}

TEST(TravexSettings, AMinimisedFramesPositionIsWhatIsSavedAndUsedNextTime)
{
    TravexDesktop td;
    ASSERT_TRUE(td.ok()) << td.error();
    pid_t pid = td.StartTravex();
    HWND frame = TravexDesktop::WaitForFrame("TRAVEX - 1");
    ASSERT_NE(frame, 0u);
    Place restored = PlaceOf(frame);
    ASSERT_TRUE(WinSetWindowPos(frame, 0, 0, 0, 0, 0, SWP_MINIMIZE));
    ASSERT_TRUE(Desktop::WaitUntil([&] { return !(PlaceOf(frame) == restored); }));
    Place minimised = PlaceOf(frame);
    SaveNow(frame);
    ASSERT_TRUE(Desktop::WaitUntil([&] { return IniValue("TRAVEX 1", "SIZE_CY") != ""; }));
    EXPECT_EQ(IniPlace("TRAVEX 1"), minimised);
    td.desk().Kill(pid, SIGTERM);
    td.desk().WaitExit(pid);
    pid = td.StartTravex();
    frame = TravexDesktop::WaitForFrame("TRAVEX - 1");
    ASSERT_NE(frame, 0u);
    EXPECT_EQ(PlaceOf(frame), minimised);
    td.desk().Kill(pid, SIGTERM);
}

}  // namespace
