// Presentation parameters of windows on a private desktop: values kept per window, taken
// from the owner chain when a window has none, announced with WM_PRESPARAMCHANGED, and the
// font of PP_FONTNAMESIZE given to the window's presentation spaces.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#define INCL_WIN
#define INCL_GPI
#include <os2.h>

#include "gpi/presparams.h"
#include "pm/testing/desktop.h"

namespace {

std::vector<ULONG> g_changed;
char g_fontAtCreate[64];

MRESULT EXPENTRY Proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_PRESPARAMCHANGED) g_changed.push_back(LONGFROMMP(mp1));
    if (msg == WM_CREATE) {
        g_fontAtCreate[0] = '\0';
        WinQueryPresParam(hwnd, PP_FONTNAMESIZE, 0, nullptr, sizeof g_fontAtCreate - 1,
                          g_fontAtCreate, QPF_NOINHERIT);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class PresParamTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(desk.ok()) << desk.error();
        hab = desk.Join();
        ASSERT_TRUE(WinRegisterClass(hab, "PPTest", Proc, 0, 0));
        owner = WinCreateWindow(HWND_DESKTOP, "PPTest", "owner", 0, 0, 0, 100, 100, 0, HWND_TOP, 1,
                                nullptr, nullptr);
        owned = WinCreateWindow(HWND_DESKTOP, "PPTest", "owned", 0, 0, 0, 100, 100, owner, HWND_TOP,
                                2, nullptr, nullptr);
        ASSERT_TRUE(owner && owned);
        g_changed.clear();
    }
    pm::testing::Desktop desk;
    HAB hab = 0;
    HWND owner = 0, owned = 0;
};

TEST_F(PresParamTest, ValuesAreKeptInheritedFromOwnersAndAnnounced) {
    const char font[] = "12.Courier";
    ASSERT_TRUE(WinSetPresParam(owner, PP_FONTNAMESIZE, sizeof font, const_cast<char *>(font)));
    ASSERT_EQ(g_changed.size(), 1u);
    EXPECT_EQ(g_changed[0], ULONG(PP_FONTNAMESIZE));
    char buf[64] = {};
    ULONG id = 0;
    EXPECT_EQ(WinQueryPresParam(owned, PP_FONTNAMESIZE, 0, &id, sizeof buf, buf, 0), sizeof font);
    EXPECT_STREQ(buf, "12.Courier");
    EXPECT_EQ(id, ULONG(PP_FONTNAMESIZE));
    EXPECT_EQ(WinQueryPresParam(owned, PP_FONTNAMESIZE, 0, &id, sizeof buf, buf, QPF_NOINHERIT),
              0u);
    // The window's own value wins over the owner's; a short buffer gets a bounded copy.
    const char own[] = "8.Helv";
    ASSERT_TRUE(WinSetPresParam(owned, PP_FONTNAMESIZE, sizeof own, const_cast<char *>(own)));
    char small[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(WinQueryPresParam(owned, PP_FONTNAMESIZE, 0, &id, 3, small, 0), 3u);
    EXPECT_EQ(std::memcmp(small, "8.Hx", 4), 0);
    // The first of two ids found on the way up is returned.
    LONG index = CLR_RED;
    ASSERT_TRUE(WinSetPresParam(owner, PP_FOREGROUNDCOLORINDEX, sizeof index, &index));
    ULONG rgb = 0;
    EXPECT_EQ(WinQueryPresParam(owned, PP_FOREGROUNDCOLOR, PP_FOREGROUNDCOLORINDEX, &id, sizeof rgb,
                                &rgb, QPF_ID2COLORINDEX),
              sizeof rgb);
    EXPECT_EQ(id, ULONG(PP_FOREGROUNDCOLORINDEX));
    EXPECT_EQ(rgb, 0xFF0000u);
    ASSERT_TRUE(WinRemovePresParam(owned, PP_FONTNAMESIZE));
    EXPECT_FALSE(WinRemovePresParam(owned, PP_FONTNAMESIZE));
    std::memset(buf, 0, sizeof buf);
    EXPECT_EQ(WinQueryPresParam(owned, PP_FONTNAMESIZE, 0, nullptr, sizeof buf, buf, 0),
              sizeof font);
    // Values larger than the kept size are refused rather than cut.
    std::vector<char> big(200, 'a');
    EXPECT_FALSE(WinSetPresParam(owner, PP_USER, ULONG(big.size()), big.data()));
    EXPECT_FALSE(
        WinSetPresParam(0x80017777, PP_FONTNAMESIZE, sizeof font, const_cast<char *>(font)));
}

TEST_F(PresParamTest, PresentationSpaceOfAWindowUsesItsFontParameter) {
    HPS hps = WinGetPS(owned);
    ASSERT_NE(hps, 0u);
    FONTMETRICS fm{};
    ASSERT_TRUE(GpiQueryFontMetrics(hps, sizeof fm, &fm));
    EXPECT_STREQ(fm.szFacename, "System Proportional");  // the system default
    WinReleasePS(hps);
    const char font[] = "10.System Monospaced";
    ASSERT_TRUE(WinSetPresParam(owner, PP_FONTNAMESIZE, sizeof font, const_cast<char *>(font)));
    hps = WinGetPS(owned);
    ASSERT_TRUE(GpiQueryFontMetrics(hps, sizeof fm, &fm));
    EXPECT_STREQ(fm.szFacename, "System Monospaced");
    EXPECT_EQ(fm.sNominalPointSize, 100);
    EXPECT_TRUE(fm.fsType & FM_TYPE_FIXED);
    WinReleasePS(hps);
}

TEST_F(PresParamTest, CreationParametersAreTakenAndMalformedOnesRefused) {
    std::vector<uint8_t> block;
    auto put = [&](ULONG v) {
        const auto *b = reinterpret_cast<const uint8_t *>(&v);
        block.insert(block.end(), b, b + sizeof v);
    };
    const char font[] = "14.Tms Rmn";
    put(0);  // total, filled in below
    put(PP_FONTNAMESIZE);
    put(sizeof font);
    block.insert(block.end(), font, font + sizeof font);
    ULONG total = ULONG(block.size() - sizeof(ULONG));
    std::memcpy(block.data(), &total, sizeof total);
    ASSERT_TRUE(pm::PresParamsApply(owner, block.data()));
    char buf[64] = {};
    EXPECT_EQ(WinQueryPresParam(owner, PP_FONTNAMESIZE, 0, nullptr, sizeof buf, buf, QPF_NOINHERIT),
              sizeof font);
    EXPECT_STREQ(buf, "14.Tms Rmn");
    // Given to WinCreateWindow, they are there at WM_CREATE, without WM_PRESPARAMCHANGED.
    g_changed.clear();
    HWND made = WinCreateWindow(HWND_DESKTOP, "PPTest", "made", 0, 0, 0, 10, 10, 0, HWND_TOP, 3,
                                nullptr, block.data());
    ASSERT_NE(made, 0u);
    EXPECT_STREQ(g_fontAtCreate, "14.Tms Rmn");
    EXPECT_TRUE(g_changed.empty());
    // A value that claims more bytes than the block holds.
    ULONG bad[4] = {12, PP_FOREGROUNDCOLOR, 400, 0};
    EXPECT_FALSE(pm::PresParamsApply(owned, bad));
}

}  // namespace
