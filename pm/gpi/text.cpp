// Text: character strings at a point (GpiCharStringAt), text in a rectangle (WinDrawText
// with alignment, word breaks, mnemonics and extents), text boxes, the font queries and
// the logical fonts of a presentation space.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

#define INCL_WIN
#define INCL_GPI
#include <os2.h>

#include "gpi/draw_context.h"
#include "gpi/font_catalog.h"

namespace pm {

namespace {

int FontOf(const PresentationSpace &ps) {
    return ps.font >= 0 ? ps.font : FontDefault();
}

struct LineMetrics {
    LONG asc = 0, desc = 0, extLeading = 0, underPos = 1, underSize = 1, strikePos = 0;
};

LineMetrics MetricsOf(int font) {
    LineMetrics m;
    FONTMETRICS fm;
    if (FontMetricsOf(font, fm)) {
        m.asc = fm.lMaxAscender;
        m.desc = fm.lMaxDescender;
        m.extLeading = fm.lExternalLeading;
        m.underPos = fm.lUnderscorePosition;
        m.underSize = fm.lUnderscoreSize;
        m.strikePos = fm.lStrikeoutPosition;
    }
    return m;
}

// The glyphs of a run of text, fetched with one lock.
class GlyphRun {
  public:
    GlyphRun(int font, const char *s, LONG n) : big_(n > kSmall ? static_cast<size_t>(n) : 0) {
        glyphs_ = big_.empty() ? small_ : big_.data();
        FontGlyphs(font, s, n, glyphs_);
    }
    GlyphRun(const GlyphRun &) = delete;
    GlyphRun &operator=(const GlyphRun &) = delete;
    const Glyph &operator[](LONG i) const { return *glyphs_[i]; }

  private:
    static constexpr LONG kSmall = 256;
    const Glyph *small_[kSmall];
    std::vector<const Glyph *> big_;
    const Glyph **glyphs_;
};

// Width in pels of text; with `mnemonic` the '~' markers take no room.
LONG Measure(int font, const char *s, LONG n, bool mnemonic) {
    GlyphRun run(font, s, n);
    LONG w = 0;
    for (LONG i = 0; i < n; ++i) {
        if (mnemonic && s[i] == '~') continue;
        w += run[i].advance;
    }
    return w;
}

struct RunStyle {
    uint32_t rgb = 0;
    bool halftone = false;
    bool mnemonic = false;
    bool underscore = false;
    bool strikeout = false;
};

// Draws text with its baseline at `baseline` starting at x (screen coordinates); returns
// the pen position after it.
LONG DrawRun(ScreenState &s, const RectList &clip, int font, const LineMetrics &m, LONG x,
             LONG baseline, const char *text, LONG n, const RunStyle &st) {
    Raster r(s, clip);
    GlyphRun run(font, text, n);
    LONG start = x;
    bool underlineNext = false;
    for (LONG i = 0; i < n; ++i) {
        unsigned char ch = static_cast<unsigned char>(text[i]);
        if (st.mnemonic && ch == '~') {
            underlineNext = true;
            continue;
        }
        const Glyph &g = run[i];
        if (g.bits && g.width > 0 && g.rows > 0)
            r.BlendCoverage(x + g.left, baseline + g.top - 1, g.width, g.rows, g.bits, g.width,
                            st.rgb, st.halftone);
        if (underlineNext) {
            r.Fill(RECTL{x, baseline - m.underPos - m.underSize + 1, x + g.advance,
                         baseline - m.underPos + 1},
                   st.rgb);
            underlineNext = false;
        }
        x += g.advance;
    }
    if (st.underscore)
        r.Fill(RECTL{start, baseline - m.underPos - m.underSize + 1, x, baseline - m.underPos + 1},
               st.rgb);
    if (st.strikeout)
        r.Fill(RECTL{start, baseline + m.strikePos, x, baseline + m.strikePos + m.underSize},
               st.rgb);
    return x;
}

LONG TextLength(LONG count, const char *text) {
    if (!text) return -1;
    if (count == -1) return static_cast<LONG>(std::strlen(text));
    return count < 0 ? -1 : count;
}

}  // namespace

bool PsSetFontNameSize(HPS hps, const char *nameSize) {
    PresentationSpace *ps = PsFromHandle(hps);
    int entry = FontFromNameSize(nameSize);
    if (!ps || entry < 0) return false;
    ps->font = entry;
    ps->charSet = 0;
    return true;
}

}  // namespace pm

using pm::DrawContext;

extern "C" {

PMAPI LONG APIENTRY GpiCharStringAt(HPS hps, PPOINTL pptlPoint, LONG lCount, PCH pchString) {
    DrawContext dc;
    if (!dc.Open(hps) || !pptlPoint || lCount < 0 || (lCount > 0 && !pchString)) return GPI_ERROR;
    int font = pm::FontOf(*dc.ps);
    pm::LineMetrics m = pm::MetricsOf(font);
    LONG x = pptlPoint->x + dc.ps->origin.x, base = pptlPoint->y + dc.ps->origin.y;
    LONG width = pm::Measure(font, pchString, lCount, false);
    if (dc.ps->backMix == BM_OVERPAINT)
        pm::Raster(*dc.screen, dc.ps->clip)
            .Fill(RECTL{x, base - m.desc, x + width, base + m.asc}, dc.Rgb(dc.ps->backColor, true));
    if (dc.ps->mix != FM_LEAVEALONE) {
        pm::RunStyle st;
        st.rgb = dc.Rgb(dc.ps->color, false);
        pm::DrawRun(*dc.screen, dc.ps->clip, font, m, x, base, pchString, lCount, st);
    }
    dc.ps->pos = POINTL{pptlPoint->x + width, pptlPoint->y};
    dc.Done();
    return GPI_OK;
}

PMAPI LONG APIENTRY GpiCharString(HPS hps, LONG lCount, PCH pchString) {
    pm::PresentationSpace *ps = pm::PsFromHandle(hps);
    if (!ps) return GPI_ERROR;
    POINTL at = ps->pos;
    return GpiCharStringAt(hps, &at, lCount, pchString);
}

PMAPI BOOL APIENTRY GpiQueryTextBox(HPS hps, LONG lCount1, PCH pchString, LONG lCount2,
                                    PPOINTL aptlPoints) {
    pm::PresentationSpace *ps = pm::PsFromHandle(hps);
    if (!ps || lCount1 < 0 || (lCount1 > 0 && !pchString) || lCount2 < 0 ||
        lCount2 > TXTBOX_COUNT || (lCount2 > 0 && !aptlPoints))
        return FALSE;
    int font = pm::FontOf(*ps);
    pm::LineMetrics m = pm::MetricsOf(font);
    LONG w = pm::Measure(font, pchString, lCount1, false);
    const POINTL box[TXTBOX_COUNT] = {{0, m.asc}, {0, -m.desc}, {w, m.asc}, {w, -m.desc}, {w, 0}};
    for (LONG i = 0; i < lCount2; ++i) aptlPoints[i] = box[i];
    return TRUE;
}

PMAPI LONG APIENTRY WinDrawText(HPS hps, LONG cchText, PCH lpchText, PRECTL prcl, LONG clrFore,
                                LONG clrBack, ULONG flCmd) {
    DrawContext dc;
    LONG n = pm::TextLength(cchText, lpchText);
    if (!dc.Open(hps) || !prcl || n < 0) return 0;
    if (flCmd & DT_TEXTATTRS) {
        clrFore = dc.ps->color;
        clrBack = dc.ps->backColor;
    }
    int font = pm::FontOf(*dc.ps);
    pm::LineMetrics m = pm::MetricsOf(font);
    bool mnemonic = (flCmd & DT_MNEMONIC) != 0;
    const char *s = lpchText;
    LONG avail = prcl->xRight - prcl->xLeft;

    // The line: up to the first line end, and with DT_WORDBREAK as many whole words as fit.
    LONG end = 0;
    while (end < n && s[end] != '\r' && s[end] != '\n') ++end;
    LONG lineLen = end, consumed = end;
    if (flCmd & DT_WORDBREAK) {
        LONG w = 0, lastBreak = -1;
        LONG i = 0;
        for (; i < end; ++i) {
            if (s[i] == ' ') lastBreak = i;
            if (mnemonic && s[i] == '~') continue;
            w += pm::FontAdvance(font, static_cast<unsigned char>(s[i]));
            if (w > avail && s[i] != ' ') break;
        }
        if (i < end) {
            if (lastBreak >= 0) {
                lineLen = lastBreak;
                consumed = lastBreak;
            } else {
                lineLen = consumed = std::max<LONG>(1, i);  // a word wider than the line
            }
            while (consumed < n && s[consumed] == ' ') ++consumed;
        } else {
            consumed = end;
            if (consumed < n && s[consumed] == '\r') ++consumed;
            if (consumed < n && s[consumed] == '\n') ++consumed;
        }
        while (lineLen > 0 && s[lineLen - 1] == ' ') --lineLen;
    }

    LONG width = pm::Measure(font, s, lineLen, mnemonic);
    LONG x = prcl->xLeft;
    if (flCmd & DT_CENTER)
        x = prcl->xLeft + (avail - width) / 2;
    else if (flCmd & DT_RIGHT)
        x = prcl->xRight - width;
    LONG ext = m.asc + m.desc + ((flCmd & DT_EXTERNALLEADING) ? m.extLeading : 0);
    LONG base;
    if (flCmd & DT_VCENTER)
        base = prcl->yBottom + (prcl->yTop - prcl->yBottom - ext) / 2 + m.desc;
    else if (flCmd & DT_BOTTOM)
        base = prcl->yBottom + m.desc;
    else
        base = prcl->yTop - m.asc - ((flCmd & DT_EXTERNALLEADING) ? m.extLeading : 0);

    if (flCmd & DT_QUERYEXTENT) {
        *prcl = RECTL{x, base - m.desc, x + width, base + m.asc};
        return consumed;
    }
    RECTL screenRect = dc.ToScreen(*prcl);
    if (flCmd & DT_ERASERECT)
        pm::FillRectScreen(dc, screenRect, dc.Rgb(clrBack, true), pm::PelOp::Copy);
    pm::RectList clip = dc.ps->clip;
    clip.Intersect(screenRect);
    pm::RunStyle st;
    st.rgb = dc.Rgb(clrFore, false);
    st.halftone = (flCmd & DT_HALFTONE) != 0;
    st.mnemonic = mnemonic;
    st.underscore = (flCmd & DT_UNDERSCORE) != 0;
    st.strikeout = (flCmd & DT_STRIKEOUT) != 0;
    pm::DrawRun(*dc.screen, clip, font, m, x + dc.ps->origin.x, base + dc.ps->origin.y, s, lineLen,
                st);
    dc.Done();
    return (flCmd & DT_WORDBREAK) ? consumed : lineLen;
}

PMAPI LONG APIENTRY GpiQueryFonts(HPS hps, ULONG flOptions, PCSZ pszFacename, PLONG plReqFonts,
                                  LONG lMetricsLength, PFONTMETRICS afmMetrics) {
    if (!pm::PsFromHandle(hps) || !plReqFonts || *plReqFonts < 0 || lMetricsLength < 0 ||
        !(flOptions & (QF_PUBLIC | QF_PRIVATE)))
        return GPI_ALTERROR;
    // Every font of the catalogue is public; no program loads private fonts.
    LONG total = 0;
    int count = (flOptions & QF_PUBLIC) ? pm::FontCount() : 0;
    LONG want = *plReqFonts, filled = 0;
    if (want > 0 && (!afmMetrics || lMetricsLength == 0)) return GPI_ALTERROR;
    size_t len = std::min<size_t>(static_cast<size_t>(lMetricsLength), sizeof(FONTMETRICS));
    for (int i = 0; i < count; ++i) {
        FONTMETRICS fm;
        if (!pm::FontMetricsOf(i, fm)) continue;
        if (pszFacename && *pszFacename && strcasecmp(pszFacename, fm.szFacename) != 0) continue;
        ++total;
        if (filled < want) {
            std::memcpy(
                reinterpret_cast<char *>(afmMetrics) + static_cast<size_t>(filled) * lMetricsLength,
                &fm, len);
            ++filled;
        }
    }
    *plReqFonts = filled;
    return total - filled;
}

PMAPI BOOL APIENTRY GpiQueryFontMetrics(HPS hps, LONG lMetricsLength, PFONTMETRICS pfmMetrics) {
    pm::PresentationSpace *ps = pm::PsFromHandle(hps);
    if (!ps || lMetricsLength < 0 || (lMetricsLength > 0 && !pfmMetrics)) return FALSE;
    FONTMETRICS fm;
    if (!pm::FontMetricsOf(pm::FontOf(*ps), fm)) return FALSE;
    std::memcpy(pfmMetrics, &fm, std::min<size_t>(static_cast<size_t>(lMetricsLength), sizeof fm));
    return TRUE;
}

PMAPI LONG APIENTRY GpiCreateLogFont(HPS hps, PSTR8, LONG lLcid, PFATTRS pfatAttrs) {
    pm::PresentationSpace *ps = pm::PsFromHandle(hps);
    if (!ps || !pfatAttrs || lLcid < 1 || lLcid > 254) return GPI_ERROR;
    int entry = -1;
    FONTMETRICS fm;
    if (pfatAttrs->lMatch > 0 && pm::FontMetricsOf(pfatAttrs->lMatch - 1, fm)) {
        entry = pfatAttrs->lMatch - 1;
    } else {
        // By face name, then the size whose baseline extent (or else average width) is
        // nearest the one asked for; 10 points when neither is given.
        char face[FACESIZE + 1];
        std::snprintf(face, sizeof face, "%.*s", FACESIZE, pfatAttrs->szFacename);
        int best = -1;
        LONG bestDist = 0;
        for (int i = 0, n = pm::FontCount(); i < n; ++i) {
            if (!pm::FontMetricsOf(i, fm) || strcasecmp(fm.szFacename, face) != 0 ||
                fm.sXDeviceRes != pm::kScreenResolution)
                continue;
            LONG dist = pfatAttrs->lMaxBaselineExt > 0
                            ? std::abs(fm.lMaxBaselineExt - pfatAttrs->lMaxBaselineExt)
                        : pfatAttrs->lAveCharWidth > 0
                            ? std::abs(fm.lAveCharWidth - pfatAttrs->lAveCharWidth)
                            : std::abs(fm.sNominalPointSize - 100);
            if (best < 0 || dist < bestDist) best = i, bestDist = dist;
        }
        entry = best;
    }
    if (entry < 0) {
        ps->logicalFonts[lLcid] = pm::FontDefault();
        return FONT_DEFAULT;
    }
    ps->logicalFonts[lLcid] = entry;
    return FONT_MATCH;
}

PMAPI BOOL APIENTRY GpiSetCharSet(HPS hps, LONG llcid) {
    pm::PresentationSpace *ps = pm::PsFromHandle(hps);
    if (!ps || llcid < 0 || llcid > 254) return FALSE;
    if (llcid == LCID_DEFAULT) {
        ps->font = -1;
    } else {
        if (ps->logicalFonts[llcid] < 0) return FALSE;
        ps->font = ps->logicalFonts[llcid];
    }
    ps->charSet = llcid;
    return TRUE;
}

PMAPI LONG APIENTRY GpiQueryCharSet(HPS hps) {
    pm::PresentationSpace *ps = pm::PsFromHandle(hps);
    return ps ? ps->charSet : LCID_ERROR;
}

PMAPI BOOL APIENTRY GpiDeleteSetId(HPS hps, LONG lLcid) {
    pm::PresentationSpace *ps = pm::PsFromHandle(hps);
    if (!ps || lLcid < 1 || lLcid > 254 || ps->logicalFonts[lLcid] < 0) return FALSE;
    if (ps->charSet == lLcid) return FALSE;  // the font in use cannot be deleted
    ps->logicalFonts[lLcid] = -1;
    return TRUE;
}
}
