// Fonts and text: the catalogue GpiQueryFonts lists, metrics that agree with what is
// drawn, PP_FONTNAMESIZE names, and WinDrawText's alignment, word breaks and mnemonics.
#define INCL_WIN
#define INCL_GPI
#include <os2.h>

#include <cstring>
#include <string>
#include <vector>

#include "gpi/font_catalog.h"
#include "gpi/ps.h"
#include "screen_fixture.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000;

std::vector<FONTMETRICS> AllFonts(HPS hps) {
    LONG n = 0;
    LONG total =
        GpiQueryFonts(hps, QF_PUBLIC | QF_PRIVATE, nullptr, &n, sizeof(FONTMETRICS), nullptr);
    std::vector<FONTMETRICS> v(total > 0 ? total : 0);
    n = total;
    LONG left =
        GpiQueryFonts(hps, QF_PUBLIC | QF_PRIVATE, nullptr, &n, sizeof(FONTMETRICS), v.data());
    EXPECT_EQ(left, 0);
    EXPECT_EQ(n, total);
    return v;
}

class TextTest : public ScreenTest {
  protected:
    // The bounding box of the pels that differ from `bg` inside r (screen coordinates);
    // empty when there are none.
    RECTL Ink(const RECTL &r, uint32_t bg) const {
        RECTL b{r.xRight, r.yTop, r.xLeft, r.yBottom};
        for (LONG y = r.yBottom; y < r.yTop; ++y)
            for (LONG x = r.xLeft; x < r.xRight; ++x)
                if (Pel(x, y) != bg) {
                    b.xLeft = std::min(b.xLeft, x);
                    b.xRight = std::max(b.xRight, x + 1);
                    b.yBottom = std::min(b.yBottom, y);
                    b.yTop = std::max(b.yTop, y + 1);
                }
        return b;
    }
    HPS FontPs(const char *nameSize) {
        HPS hps = ScreenPs();
        EXPECT_TRUE(pm::PsSetFontNameSize(hps, nameSize)) << nameSize;
        return hps;
    }
    FONTMETRICS Metrics(HPS hps) {
        FONTMETRICS fm{};
        EXPECT_TRUE(GpiQueryFontMetrics(hps, sizeof fm, &fm));
        return fm;
    }
};

TEST_F(TextTest, CountQueryThenFillReturnsTheWholeCatalogue) {
    HPS hps = ScreenPs();
    LONG n = 0;
    LONG total = GpiQueryFonts(hps, QF_PUBLIC, nullptr, &n, sizeof(FONTMETRICS), nullptr);
    ASSERT_GT(total, 0);
    EXPECT_EQ(n, 0);
    // A partial request fills what was asked for and says how many are left.
    std::vector<FONTMETRICS> some(3);
    n = 3;
    EXPECT_EQ(GpiQueryFonts(hps, QF_PUBLIC, nullptr, &n, sizeof(FONTMETRICS), some.data()),
              total - 3);
    EXPECT_EQ(n, 3);
    std::vector<FONTMETRICS> all = AllFonts(hps);
    ASSERT_EQ(LONG(all.size()), total);
    EXPECT_EQ(std::memcmp(&some[0], &all[0], sizeof(FONTMETRICS)), 0);
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i].lMatch, LONG(i + 1));
    // Only private fonts: programs load none.
    n = 0;
    EXPECT_EQ(GpiQueryFonts(hps, QF_PRIVATE, nullptr, &n, sizeof(FONTMETRICS), nullptr), 0);
    // One face only.
    n = 0;
    LONG courier = GpiQueryFonts(hps, QF_PUBLIC, "Courier", &n, sizeof(FONTMETRICS), nullptr);
    EXPECT_GT(courier, 0);
    EXPECT_LT(courier, total);
    n = 1;
    EXPECT_EQ(GpiQueryFonts(hps, QF_PUBLIC, nullptr, &n, sizeof(FONTMETRICS), nullptr),
              GPI_ALTERROR);
    WinReleasePS(hps);
}

TEST_F(TextTest, EachFaceAndSizeIsListedAtMoreThanOneResolution) {
    HPS hps = ScreenPs();
    std::vector<FONTMETRICS> all = AllFonts(hps);
    std::vector<SHORT> res;
    for (const FONTMETRICS &fm : all)
        if (std::strcmp(fm.szFacename, "System Monospaced") == 0 && fm.sNominalPointSize == 100)
            res.push_back(fm.sXDeviceRes);
    ASSERT_GE(res.size(), 2u);
    EXPECT_NE(res[0], res[1]);
    // The same nominal size has more pels at the higher resolution.
    LONG em96 = 0, em120 = 0;
    for (const FONTMETRICS &fm : all)
        if (std::strcmp(fm.szFacename, "Helv") == 0 && fm.sNominalPointSize == 120)
            (fm.sXDeviceRes == 96 ? em96 : em120) = fm.lEmHeight;
    EXPECT_EQ(em96, 16);
    EXPECT_EQ(em120, 20);
    WinReleasePS(hps);
}

TEST_F(TextTest, FacesOfTheCatalogueWithBoldItalicAndFixedPitch) {
    HPS hps = ScreenPs();
    std::vector<FONTMETRICS> all = AllFonts(hps);
    struct Case {
        const char *face, *family;
        bool fixed;
        USHORT sel;
    };
    const Case cases[] = {
        {"System Monospaced", "System Monospaced", true, 0},
        {"System Proportional", "System Proportional", false, 0},
        {"Courier", "Courier", true, 0},
        {"Courier Bold", "Courier", true, FM_SEL_BOLD},
        {"Courier Italic", "Courier", true, FM_SEL_ITALIC},
        {"Helv", "Helv", false, 0},
        {"Helv Bold", "Helv", false, FM_SEL_BOLD},
        {"Tms Rmn Italic", "Tms Rmn", false, FM_SEL_ITALIC},
        {"Tms Rmn Bold Italic", "Tms Rmn", false, FM_SEL_BOLD | FM_SEL_ITALIC},
    };
    for (const Case &c : cases) {
        int found = 0;
        for (const FONTMETRICS &fm : all) {
            if (std::strcmp(fm.szFacename, c.face) != 0) continue;
            ++found;
            EXPECT_STREQ(fm.szFamilyname, c.family);
            EXPECT_EQ((fm.fsType & FM_TYPE_FIXED) != 0, c.fixed) << c.face;
            EXPECT_EQ(fm.fsSelection & (FM_SEL_BOLD | FM_SEL_ITALIC), c.sel) << c.face;
            EXPECT_EQ(fm.sNominalPointSize % 10, 0);
            EXPECT_EQ(fm.lMaxBaselineExt, fm.lMaxAscender + fm.lMaxDescender);
            if (c.fixed) {
                EXPECT_EQ(fm.lAveCharWidth, fm.lMaxCharInc) << c.face;
            }
        }
        EXPECT_GE(found, 2) << c.face;
    }
    WinReleasePS(hps);
}

TEST_F(TextTest, InkOfMFitsTheAscenderAndAdvancesMatchTheMetrics) {
    for (const char *name :
         {"8.System Monospaced", "10.System Monospaced", "14.Courier", "10.Helv", "12.Tms Rmn"}) {
        Clear(kWhite);
        HPS hps = FontPs(name);
        FONTMETRICS fm = Metrics(hps);
        POINTL at{20, 100};
        GpiSetColor(hps, CLR_BLACK);
        ASSERT_EQ(GpiCharStringAt(hps, &at, 4, const_cast<PCH>("MMMM")), GPI_OK);
        RECTL ink = Ink(RECTL{0, 0, cx, cy}, kWhite);
        ASSERT_FALSE(pm::RectEmpty(ink)) << name;
        EXPECT_GE(ink.yBottom, 100) << name;  // M stands on the baseline
        EXPECT_LE(ink.yBottom, 101) << name;
        EXPECT_LE(ink.yTop, 100 + fm.lMaxAscender) << name;
        EXPECT_GE(ink.yTop - ink.yBottom, fm.lEmHeight / 2) << name;
        POINTL pos{};
        GpiQueryCurrentPosition(hps, &pos);
        EXPECT_EQ(pos.y, 100);
        if (fm.fsType & FM_TYPE_FIXED) {
            EXPECT_EQ(pos.x - 20, 4 * fm.lAveCharWidth) << name;
            // Every character of a fixed font has the same advance.
            POINTL at2{20, 200};
            GpiCharStringAt(hps, &at2, 4, const_cast<PCH>("i.W "));
            GpiQueryCurrentPosition(hps, &pos);
            EXPECT_EQ(pos.x - 20, 4 * fm.lAveCharWidth) << name;
        } else {
            EXPECT_GT(pos.x - 20, 0);
            EXPECT_LE(pos.x - 20, 4 * fm.lMaxCharInc);
        }
        // A descender reaches below the baseline, within lMaxDescender.
        Clear(kWhite);
        POINTL at3{20, 100};
        GpiCharStringAt(hps, &at3, 2, const_cast<PCH>("gy"));
        ink = Ink(RECTL{0, 0, cx, cy}, kWhite);
        EXPECT_LT(ink.yBottom, 100) << name;
        EXPECT_GE(ink.yBottom, 100 - fm.lMaxDescender) << name;
        WinReleasePS(hps);
    }
}

TEST_F(TextTest, TextIsAntiAliasedAndGrowsWithItsSize) {
    LONG lastHeight = 0;
    for (const char *name : {"8.Helv", "10.Helv", "12.Helv", "14.Helv"}) {
        Clear(kWhite);
        HPS hps = FontPs(name);
        GpiSetColor(hps, CLR_BLACK);
        POINTL at{10, 50};
        GpiCharStringAt(hps, &at, 5, const_cast<PCH>("Hello"));
        RECTL ink = Ink(RECTL{0, 0, cx, cy}, kWhite);
        LONG h = ink.yTop - ink.yBottom;
        EXPECT_GT(h, lastHeight) << name;
        lastHeight = h;
        long grey = 0, black = 0;
        for (LONG y = ink.yBottom; y < ink.yTop; ++y)
            for (LONG x = ink.xLeft; x < ink.xRight; ++x) {
                uint32_t p = Pel(x, y);
                if (p == kBlack)
                    ++black;
                else if (p != kWhite)
                    ++grey;
            }
        EXPECT_GT(grey, 0) << name;
        EXPECT_GT(black, 0) << name;
        WinReleasePS(hps);
    }
    EXPECT_GE(lastHeight, 10);
}

TEST_F(TextTest, HigherResolutionFontSelectedByMatchDrawsLarger) {
    HPS hps = ScreenPs();
    std::vector<FONTMETRICS> all = AllFonts(hps);
    LONG m96 = 0, m120 = 0;
    for (const FONTMETRICS &fm : all)
        if (std::strcmp(fm.szFacename, "Courier") == 0 && fm.sNominalPointSize == 100)
            (fm.sXDeviceRes == 96 ? m96 : m120) = fm.lMatch;
    ASSERT_TRUE(m96 && m120);
    LONG widths[2];
    for (int i = 0; i < 2; ++i) {
        FATTRS fat{};
        fat.usRecordLength = sizeof fat;
        fat.lMatch = i == 0 ? m96 : m120;
        ASSERT_EQ(GpiCreateLogFont(hps, nullptr, 1, &fat), FONT_MATCH);
        ASSERT_TRUE(GpiSetCharSet(hps, 1));
        EXPECT_EQ(GpiQueryCharSet(hps), 1);
        FONTMETRICS fm = Metrics(hps);
        EXPECT_EQ(fm.lMatch, fat.lMatch);
        widths[i] = fm.lAveCharWidth;
        EXPECT_FALSE(GpiDeleteSetId(hps, 1));  // in use
        ASSERT_TRUE(GpiSetCharSet(hps, LCID_DEFAULT));
        EXPECT_TRUE(GpiDeleteSetId(hps, 1));
    }
    EXPECT_GT(widths[1], widths[0]);
    // By face name the screen resolution and the nearest baseline extent are taken.
    FATTRS fat{};
    fat.usRecordLength = sizeof fat;
    std::snprintf(fat.szFacename, sizeof fat.szFacename, "Tms Rmn");
    fat.lMaxBaselineExt = 40;
    ASSERT_EQ(GpiCreateLogFont(hps, nullptr, 2, &fat), FONT_MATCH);
    GpiSetCharSet(hps, 2);
    FONTMETRICS fm = Metrics(hps);
    EXPECT_STREQ(fm.szFacename, "Tms Rmn");
    EXPECT_EQ(fm.sNominalPointSize, 240);
    EXPECT_EQ(fm.sXDeviceRes, 96);
    std::snprintf(fat.szFacename, sizeof fat.szFacename, "No Such Face");
    EXPECT_EQ(GpiCreateLogFont(hps, nullptr, 3, &fat), FONT_DEFAULT);
    EXPECT_EQ(GpiCreateLogFont(hps, nullptr, 255, &fat), GPI_ERROR);
    WinReleasePS(hps);
}

TEST(FontNameSize, ParsesSizeFaceAndAttributes) {
    struct Case {
        const char *text;
        bool ok;
        int points;
        const char *face;
    };
    const Case cases[] = {
        {"10.System Monospaced", true, 10, "System Monospaced"},
        {"8.Helv", true, 8, "Helv"},
        {"12.Tms Rmn.Bold", true, 12, "Tms Rmn Bold"},
        {"14.Courier.Italic.Bold", true, 14, "Courier Bold Italic"},
        {"10.Helv Bold", true, 10, "Helv Bold"},
        {"", false, 0, ""},
        {"Helv", false, 0, ""},
        {"10", false, 0, ""},
        {"10.", false, 0, ""},
        {".Helv", false, 0, ""},
        {"0.Helv", false, 0, ""},
        {"99999999999999.Helv", false, 0, ""},
        {"10.Helv.Wide", false, 0, ""},
        {"10.AVeryLongFaceNameThatDoesNotFitInThirtyTwo", false, 0, ""},
    };
    for (const Case &c : cases) {
        int points = 0;
        std::string face;
        EXPECT_EQ(pm::ParseFontNameSize(c.text, points, face), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(points, c.points) << c.text;
            EXPECT_EQ(face, c.face) << c.text;
        }
    }
    int points = 0;
    std::string face;
    EXPECT_FALSE(pm::ParseFontNameSize(nullptr, points, face));
}

TEST_F(TextTest, FontNameSizePicksTheScreenResolutionAndTheNearestSize) {
    HPS hps = FontPs("10.System Monospaced");
    FONTMETRICS fm = Metrics(hps);
    EXPECT_STREQ(fm.szFacename, "System Monospaced");
    EXPECT_EQ(fm.sNominalPointSize, 100);
    EXPECT_EQ(fm.sXDeviceRes, 96);
    ASSERT_TRUE(pm::PsSetFontNameSize(hps, "11.Helv.Bold"));
    fm = Metrics(hps);
    EXPECT_STREQ(fm.szFacename, "Helv Bold");
    EXPECT_TRUE(fm.sNominalPointSize == 100 || fm.sNominalPointSize == 120);
    EXPECT_FALSE(pm::PsSetFontNameSize(hps, "10.Nonexistent"));
    WinReleasePS(hps);
    // Without a font the default font is used.
    hps = ScreenPs();
    fm = Metrics(hps);
    EXPECT_STREQ(fm.szFacename, "System Proportional");
    EXPECT_EQ(fm.sNominalPointSize, 100);
    WinReleasePS(hps);
}

TEST_F(TextTest, DrawTextAlignsHorizontallyAndVertically) {
    HPS hps = FontPs("10.System Monospaced");
    FONTMETRICS fm = Metrics(hps);
    RECTL box{100, 100, 300, 200};
    const char *text = "Abc";
    LONG width = 3 * fm.lAveCharWidth;
    struct Case {
        ULONG flags;
        LONG left;  // expected pen start
        LONG base;  // expected baseline
    };
    const Case cases[] = {
        {DT_LEFT | DT_TOP, 100, 200 - fm.lMaxAscender},
        {DT_CENTER | DT_VCENTER, 100 + (200 - width) / 2,
         100 + (100 - fm.lMaxBaselineExt) / 2 + fm.lMaxDescender},
        {DT_RIGHT | DT_BOTTOM, 300 - width, 100 + fm.lMaxDescender},
    };
    for (const Case &c : cases) {
        RECTL q = box;
        EXPECT_EQ(WinDrawText(hps, -1, const_cast<PCH>(text), &q, 0, 0, c.flags | DT_QUERYEXTENT),
                  3);
        EXPECT_EQ(q.xLeft, c.left) << c.flags;
        EXPECT_EQ(q.xRight, c.left + width) << c.flags;
        EXPECT_EQ(q.yBottom, c.base - fm.lMaxDescender) << c.flags;
        EXPECT_EQ(q.yTop, c.base + fm.lMaxAscender) << c.flags;
        // What is drawn lies inside the extent, and touches its baseline.
        Clear(kWhite);
        RECTL r = box;
        EXPECT_EQ(WinDrawText(hps, -1, const_cast<PCH>(text), &r, CLR_BLACK, CLR_WHITE, c.flags),
                  3);
        RECTL ink = Ink(RECTL{0, 0, cx, cy}, kWhite);
        EXPECT_GE(ink.xLeft, q.xLeft - 1) << c.flags;
        EXPECT_LE(ink.xRight, q.xRight + 1) << c.flags;
        EXPECT_GE(ink.yBottom, c.base) << c.flags;
        EXPECT_LE(ink.yBottom, c.base + 1) << c.flags;
        EXPECT_LE(ink.yTop, q.yTop) << c.flags;
    }
    WinReleasePS(hps);
}

TEST_F(TextTest, DrawTextErasesClipsAndTakesExplicitColours) {
    Clear(kBlack);
    HPS hps = FontPs("10.Helv");
    RECTL r{50, 50, 80, 70};  // narrower than the text
    WinDrawText(hps, -1, const_cast<PCH>("Wide text that does not fit"), &r, CLR_RED,
                SYSCLR_ENTRYFIELD, DT_ERASERECT | DT_VCENTER);
    EXPECT_EQ(Count(RECTL{0, 0, cx, cy}, kBlack), long(cx) * cy - 30 * 20 + 0);
    long red = Count(r, 0xFF0000), field = Count(r, 0xFFFFCC);
    EXPECT_GT(red, 0);
    EXPECT_GT(field, 0);
    // With DT_TEXTATTRS the presentation space's colours are used.
    Clear(kBlack);
    GpiSetColor(hps, CLR_BLUE);
    GpiSetBackColor(hps, CLR_YELLOW);
    WinDrawText(hps, 3, const_cast<PCH>("WWWWW"), &r, CLR_RED, CLR_WHITE,
                DT_ERASERECT | DT_TEXTATTRS);
    EXPECT_GT(Count(r, 0x0000FF), 0);
    EXPECT_GT(Count(r, 0xFFFF00), 0);
    EXPECT_EQ(Count(r, 0xFF0000), 0);
    WinReleasePS(hps);
}

TEST_F(TextTest, MnemonicMarkerIsNotDrawnAndUnderlinesItsCharacter) {
    HPS hps = FontPs("10.System Monospaced");
    FONTMETRICS fm = Metrics(hps);
    RECTL q{0, 0, 400, 100};
    WinDrawText(hps, -1, const_cast<PCH>("~File"), &q, 0, 0, DT_MNEMONIC | DT_QUERYEXTENT);
    EXPECT_EQ(q.xRight - q.xLeft, 4 * fm.lAveCharWidth);
    Clear(kWhite);
    RECTL r{100, 100, 400, 200};
    WinDrawText(hps, -1, const_cast<PCH>("~F"), &r, CLR_BLACK, CLR_WHITE, DT_MNEMONIC | DT_BOTTOM);
    LONG base = 100 + fm.lMaxDescender;
    RECTL below = Ink(RECTL{0, 0, cx, base}, kWhite);
    ASSERT_FALSE(pm::RectEmpty(below));  // the underline, under the baseline
    EXPECT_GE(below.yBottom, base - fm.lMaxDescender);
    EXPECT_LE(below.xRight - below.xLeft, fm.lAveCharWidth);
    EXPECT_GE(below.xRight - below.xLeft, fm.lAveCharWidth - 1);
    // Without DT_MNEMONIC the tilde is an ordinary character.
    RECTL q2{0, 0, 400, 100};
    WinDrawText(hps, -1, const_cast<PCH>("~File"), &q2, 0, 0, DT_QUERYEXTENT);
    EXPECT_EQ(q2.xRight - q2.xLeft, 5 * fm.lAveCharWidth);
    WinReleasePS(hps);
}

TEST_F(TextTest, WordBreakDrawsTheWholeWordsThatFitAndCountsThem) {
    HPS hps = FontPs("10.System Monospaced");
    FONTMETRICS fm = Metrics(hps);
    LONG w = fm.lAveCharWidth;
    struct Case {
        const char *text;
        LONG columns;  // width of the rectangle in characters
        LONG consumed;
    };
    const Case cases[] = {
        {"one two three", 9, 8},     // "one two " fits, "three" goes to the next line
        {"one two three", 13, 13},   // all of it
        {"abcdefghij", 4, 4},        // a word longer than the line is cut
        {"first\r\nsecond", 40, 7},  // a line end ends the line and is consumed
        {"a b", 1, 2},
    };
    for (const Case &c : cases) {
        RECTL r{0, 0, c.columns * w, 100};
        EXPECT_EQ(WinDrawText(hps, -1, const_cast<PCH>(c.text), &r, CLR_BLACK, CLR_WHITE,
                              DT_WORDBREAK | DT_QUERYEXTENT),
                  c.consumed)
            << c.text;
    }
    // A loop over the lines draws each word once.
    Clear(kWhite);
    const char *para = "alpha beta gamma delta";
    LONG done = 0, len = LONG(std::strlen(para)), top = 300, lines = 0;
    while (done < len && lines < 10) {
        RECTL r{10, top - fm.lMaxBaselineExt, 10 + 11 * w, top};
        LONG n = WinDrawText(hps, len - done, const_cast<PCH>(para + done), &r, CLR_BLACK,
                             CLR_WHITE, DT_WORDBREAK);
        ASSERT_GT(n, 0);
        done += n;
        top -= fm.lMaxBaselineExt;
        ++lines;
    }
    EXPECT_EQ(lines, 2);  // "alpha beta" and "gamma delta"
    WinReleasePS(hps);
}

}  // namespace
