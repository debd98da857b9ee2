// The font catalogue: faces and sizes, their installed fonts (fontconfig), metrics in the
// platform's terms, and the glyph cache (FreeType, anti-aliased, light hinting). One mutex
// guards FreeType and the cache; rendered glyphs never move, so callers keep pointers.
#include "gpi/font_catalog.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

namespace pm {

static_assert(sizeof(FONTMETRICS) == 228, "FONTMETRICS keeps the platform's layout");
static_assert(offsetof(FONTMETRICS, lEmHeight) == 68);
static_assert(offsetof(FONTMETRICS, sNominalPointSize) == 138);
static_assert(offsetof(FONTMETRICS, fsType) == 144);
static_assert(offsetof(FONTMETRICS, lMatch) == 204);

namespace {

struct FamilyDef {
    const char *face;      // the platform's face name
    const char *fcFamily;  // the installed family it maps to
    bool fixed;
    std::vector<int> sizes;  // nominal point sizes
};

const FamilyDef kFamilies[] = {
    {"System Monospaced", "DejaVu Sans Mono", true, {8, 10, 12, 14}},
    {"System Proportional", "DejaVu Sans", false, {8, 10, 12, 14}},
    {"Courier", "Liberation Mono", true, {8, 10, 12, 14}},
    {"Helv", "Liberation Sans", false, {8, 10, 12, 14, 18, 24}},
    {"Tms Rmn", "Liberation Serif", false, {8, 10, 12, 14, 18, 24}},
};
const char *const kStyleSuffix[4] = {"", " Bold", " Italic", " Bold Italic"};
const int kResolutions[2] = {96, 120};

// Code page 850, bytes 0x80 to 0xFF, as Unicode.
const uint16_t kCp850High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557,
    0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB,
    0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE, 0x00DE, 0x00DA, 0x00DB, 0x00D9,
    0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

struct Entry {
    int family, style, points, res, px;
    int instance;  // index into instances
};

struct CachedGlyph {
    bool done = false;
    Glyph g;
    std::vector<uint8_t> bits;
};

// One face file at one pel size.
struct Instance {
    int file;
    int px;
    bool fixed;
    FT_Size size = nullptr;
    bool metricsDone = false;
    int ascender = 0, descender = 0, aveWidth = 0, maxInc = 0, xHeight = 0;
    int fixedAdvance = 0;
    std::unique_ptr<CachedGlyph[]> glyphs{new CachedGlyph[256]};
};

struct FaceFile {
    std::string path;
    int index = 0;
    FT_Face face = nullptr;
};

struct Catalog {
    bool built = false;
    FT_Library lib = nullptr;
    std::vector<FaceFile> files;
    std::vector<Instance> instances;
    std::vector<Entry> entries;
};

std::mutex g_mutex;
Catalog g_cat;

// Gives FreeType and fontconfig back what they hold when the process ends.
struct CatalogCleanup {
    ~CatalogCleanup() {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (!g_cat.built) return;
        for (FaceFile &f : g_cat.files)
            if (f.face) FT_Done_Face(f.face);  // its sizes go with it
        g_cat.files.clear();
        g_cat.instances.clear();
        g_cat.entries.clear();
        if (g_cat.lib) FT_Done_FreeType(g_cat.lib);
        g_cat.lib = nullptr;
        FcFini();
    }
} g_cleanup;

void Trace(const char *what, const char *detail) {
    if (std::getenv("PM_TRACE")) std::fprintf(stderr, "pm fonts: %s %s\n", what, detail);
}

// The installed font file of a family and style, found with fontconfig.
bool FindFile(const char *family, int style, std::string &path, int &index) {
    FcPattern *pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8 *>(family));
    FcPatternAddInteger(pat, FC_WEIGHT, (style & 1) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pat, FC_SLANT, (style & 2) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    FcPattern *match = FcFontMatch(nullptr, pat, &result);
    FcPatternDestroy(pat);
    if (!match) return false;
    FcChar8 *file = nullptr;
    bool ok = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file;
    if (ok) {
        path = reinterpret_cast<const char *>(file);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    }
    FcPatternDestroy(match);
    return ok;
}

void Build() {
    Catalog &c = g_cat;
    c.built = true;
    if (FT_Init_FreeType(&c.lib) != 0) {
        Trace("cannot start", "FreeType");
        return;
    }
    if (!FcInit()) Trace("cannot start", "fontconfig");
    std::map<std::pair<int, int>, int> instanceOf;  // (file, px) -> instance
    for (int f = 0; f < int(std::size(kFamilies)); ++f)
        for (int st = 0; st < 4; ++st) {
            FaceFile ff;
            if (!FindFile(kFamilies[f].fcFamily, st, ff.path, ff.index) ||
                FT_New_Face(c.lib, ff.path.c_str(), ff.index, &ff.face) != 0) {
                Trace("no installed font for", kFamilies[f].face);
                continue;
            }
            int file = static_cast<int>(c.files.size());
            c.files.push_back(ff);
            for (int pt : kFamilies[f].sizes)
                for (int res : kResolutions) {
                    int px = static_cast<int>(std::lround(pt * res / 72.0));
                    auto key = std::make_pair(file, px);
                    auto it = instanceOf.find(key);
                    int inst;
                    if (it == instanceOf.end()) {
                        inst = static_cast<int>(c.instances.size());
                        c.instances.emplace_back();
                        c.instances.back().file = file;
                        c.instances.back().px = px;
                        c.instances.back().fixed = kFamilies[f].fixed;
                        instanceOf[key] = inst;
                    } else {
                        inst = it->second;
                    }
                    c.entries.push_back(Entry{f, st, pt, res, px, inst});
                }
        }
}

Catalog &Cat() {
    if (!g_cat.built) Build();
    return g_cat;
}

FT_Face Activate(Instance &in) {
    FT_Face face = g_cat.files[in.file].face;
    if (!in.size) {
        if (FT_New_Size(face, &in.size) != 0) return nullptr;
        FT_Activate_Size(in.size);
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(in.px));
    } else {
        FT_Activate_Size(in.size);
    }
    return face;
}

FT_UInt GlyphIndex(FT_Face face, unsigned char ch) {
    FT_ULong code = ch < 0x80 ? ch : kCp850High[ch - 0x80];
    FT_UInt gi = FT_Get_Char_Index(face, code);
    if (!gi) gi = FT_Get_Char_Index(face, '?');
    return gi;
}

constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT;

int Advance(FT_Face face, unsigned char ch) {
    if (FT_Load_Glyph(face, GlyphIndex(face, ch), kLoadFlags) != 0) return 0;
    return static_cast<int>((face->glyph->advance.x + 32) >> 6);
}

void Measure(Instance &in) {
    if (in.metricsDone) return;
    in.metricsDone = true;
    FT_Face face = Activate(in);
    if (!face) return;
    const FT_Size_Metrics &m = face->size->metrics;
    in.ascender = static_cast<int>((m.ascender + 63) >> 6);
    in.descender = static_cast<int>((-m.descender + 63) >> 6);
    in.maxInc = static_cast<int>((m.max_advance + 32) >> 6);
    auto *os2 = static_cast<TT_OS2 *>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    double scale = static_cast<double>(in.px) / face->units_per_EM;
    if (in.fixed) {
        in.fixedAdvance = Advance(face, 'M');
        in.aveWidth = in.maxInc = in.fixedAdvance;
    } else if (os2 && os2->xAvgCharWidth > 0) {
        in.aveWidth = static_cast<int>(std::lround(os2->xAvgCharWidth * scale));
    } else {
        in.aveWidth = Advance(face, 'x');
    }
    in.xHeight = (os2 && os2->version >= 2 && os2->sxHeight > 0)
                     ? static_cast<int>(std::lround(os2->sxHeight * scale))
                     : in.px / 2;
}

const Glyph &Render(Instance &in, unsigned char ch) {
    CachedGlyph &cg = in.glyphs[ch];
    if (cg.done) return cg.g;
    cg.done = true;
    Measure(in);
    FT_Face face = Activate(in);
    if (!face) return cg.g;
    if (FT_Load_Glyph(face, GlyphIndex(face, ch), kLoadFlags) != 0) return cg.g;
    cg.g.advance =
        in.fixed ? in.fixedAdvance : static_cast<int>((face->glyph->advance.x + 32) >> 6);
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_LIGHT) != 0) return cg.g;
    const FT_Bitmap &bm = face->glyph->bitmap;
    cg.g.left = face->glyph->bitmap_left;
    cg.g.top = face->glyph->bitmap_top;
    cg.g.width = static_cast<int>(bm.width);
    cg.g.rows = static_cast<int>(bm.rows);
    if (in.fixed && cg.g.left + cg.g.width > cg.g.advance + 1) {
        // Keep a fixed font's glyphs within their cell where they allow it.
        cg.g.left = std::max(0, cg.g.advance - cg.g.width);
    }
    cg.bits.resize(static_cast<size_t>(cg.g.width) * cg.g.rows);
    for (int y = 0; y < cg.g.rows; ++y)
        std::memcpy(&cg.bits[static_cast<size_t>(y) * cg.g.width], bm.buffer + y * bm.pitch,
                    static_cast<size_t>(cg.g.width));
    cg.g.bits = cg.bits.data();
    return cg.g;
}

bool SameFace(const char *a, const char *b) {
    for (; *a && *b; ++a, ++b)
        if (std::tolower(static_cast<unsigned char>(*a)) !=
            std::tolower(static_cast<unsigned char>(*b)))
            return false;
    return *a == *b;
}

}  // namespace

int FontCount() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return static_cast<int>(Cat().entries.size());
}

bool FontMetricsOf(int entry, FONTMETRICS &fm) {
    std::lock_guard<std::mutex> lock(g_mutex);
    Catalog &c = Cat();
    if (entry < 0 || entry >= int(c.entries.size())) return false;
    const Entry &e = c.entries[entry];
    Instance &in = c.instances[e.instance];
    Measure(in);
    const FamilyDef &fam = kFamilies[e.family];
    fm = FONTMETRICS{};
    std::snprintf(fm.szFamilyname, sizeof fm.szFamilyname, "%s", fam.face);
    std::snprintf(fm.szFacename, sizeof fm.szFacename, "%s%s", fam.face, kStyleSuffix[e.style]);
    fm.idRegistry = 0;
    fm.usCodePage = 850;
    fm.lEmHeight = e.px;
    fm.lXHeight = in.xHeight;
    fm.lMaxAscender = in.ascender;
    fm.lMaxDescender = in.descender;
    fm.lLowerCaseAscent = in.ascender;
    fm.lLowerCaseDescent = in.descender;
    fm.lMaxBaselineExt = in.ascender + in.descender;
    fm.lInternalLeading = std::max(0, fm.lMaxBaselineExt - e.px);
    fm.lExternalLeading = 0;
    fm.lAveCharWidth = in.aveWidth;
    fm.lMaxCharInc = in.maxInc;
    fm.lEmInc = in.fixed ? in.fixedAdvance : e.px;
    fm.sCharSlope = 0;
    fm.sInlineDir = 0;
    fm.sCharRot = 0;
    fm.usWeightClass = (e.style & 1) ? 7 : 5;
    fm.usWidthClass = 5;
    fm.sXDeviceRes = static_cast<SHORT>(e.res);
    fm.sYDeviceRes = static_cast<SHORT>(e.res);
    fm.sFirstChar = 32;
    fm.sLastChar = 255 - 32;  // counted from sFirstChar
    fm.sDefaultChar = '?' - 32;
    fm.sBreakChar = 0;  // the space
    fm.sNominalPointSize = static_cast<SHORT>(e.points * 10);
    fm.sMinimumPointSize = fm.sNominalPointSize;
    fm.sMaximumPointSize = fm.sNominalPointSize;
    fm.fsType = fam.fixed ? FM_TYPE_FIXED : 0;
    fm.fsDefn = 0;  // an image font of fixed sizes
    fm.fsSelection = static_cast<USHORT>(((e.style & 1) ? FM_SEL_BOLD : 0) |
                                         ((e.style & 2) ? FM_SEL_ITALIC : 0));
    fm.fsCapabilities = 0;
    fm.lSubscriptXSize = fm.lSuperscriptXSize = e.px * 2 / 3;
    fm.lSubscriptYSize = fm.lSuperscriptYSize = e.px * 2 / 3;
    fm.lSubscriptXOffset = fm.lSuperscriptXOffset = 0;
    fm.lSubscriptYOffset = in.descender;
    fm.lSuperscriptYOffset = in.xHeight;
    fm.lUnderscoreSize = std::max(1, e.px / 14);
    fm.lUnderscorePosition = std::max(1, in.descender / 2);
    fm.lStrikeoutSize = fm.lUnderscoreSize;
    fm.lStrikeoutPosition = in.xHeight / 2;
    fm.sKerningPairs = 0;
    fm.sFamilyClass = 0;
    fm.lMatch = entry + 1;
    return true;
}

int FontFind(const char *face, int points, int resolution) {
    if (!face) return -1;
    std::lock_guard<std::mutex> lock(g_mutex);
    Catalog &c = Cat();
    int best = -1, bestDist = 0;
    for (int i = 0; i < int(c.entries.size()); ++i) {
        const Entry &e = c.entries[i];
        std::string name = std::string(kFamilies[e.family].face) + kStyleSuffix[e.style];
        if (e.res != resolution || !SameFace(name.c_str(), face)) continue;
        int dist = std::abs(e.points - points);
        if (best < 0 || dist < bestDist) best = i, bestDist = dist;
    }
    return best;
}

int FontDefault() {
    static const int entry = FontFind("System Proportional", 10, kScreenResolution);
    return entry;
}

const Glyph &FontGlyph(int entry, unsigned char ch) {
    static const Glyph none;
    std::lock_guard<std::mutex> lock(g_mutex);
    Catalog &c = Cat();
    if (entry < 0 || entry >= int(c.entries.size())) return none;
    return Render(c.instances[c.entries[entry].instance], ch);
}

int FontAdvance(int entry, unsigned char ch) {
    return FontGlyph(entry, ch).advance;
}

void FontGlyphs(int entry, const char *text, long n, const Glyph **out) {
    static const Glyph none;
    std::lock_guard<std::mutex> lock(g_mutex);
    Catalog &c = Cat();
    bool valid = entry >= 0 && entry < int(c.entries.size());
    for (long i = 0; i < n; ++i)
        out[i] = valid ? &Render(c.instances[c.entries[entry].instance],
                                 static_cast<unsigned char>(text[i]))
                       : &none;
}

bool ParseFontNameSize(const char *text, int &points, std::string &face) {
    if (!text || !std::isdigit(static_cast<unsigned char>(*text))) return false;
    long pt = 0;
    const char *p = text;
    while (std::isdigit(static_cast<unsigned char>(*p))) {
        pt = pt * 10 + (*p++ - '0');
        if (pt > 1000) return false;
    }
    if (*p++ != '.' || pt <= 0 || !*p) return false;
    std::string rest(p);
    std::string name = rest;
    bool bold = false, italic = false;
    // Trailing ".Bold" / ".Italic" attributes name the bold and italic faces.
    for (;;) {
        size_t dot = name.rfind('.');
        if (dot == std::string::npos) break;
        std::string attr = name.substr(dot + 1);
        if (SameFace(attr.c_str(), "Bold"))
            bold = true;
        else if (SameFace(attr.c_str(), "Italic"))
            italic = true;
        else
            return false;
        name.resize(dot);
    }
    if (name.empty() || name.size() >= FACESIZE) return false;
    if (bold) name += " Bold";
    if (italic) name += " Italic";
    points = static_cast<int>(pt);
    face = name;
    return true;
}

int FontFromNameSize(const char *text) {
    int points;
    std::string face;
    if (!ParseFontNameSize(text, points, face)) return -1;
    return FontFind(face.c_str(), points, kScreenResolution);
}

}  // namespace pm
