// Drawing primitives of presentation spaces: rectangles (WinFillRect, WinInvertRect,
// WinDrawBorder), the current position, lines, boxes with rounded corners and single pels.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#define INCL_WIN
#define INCL_GPI
#include <os2.h>

#include "gpi/colors.h"
#include "gpi/draw_context.h"

namespace pm {

namespace {

PelOp OpOfMix(LONG mix) {
    switch (mix) {
        case FM_XOR:
            return PelOp::Xor;
        case FM_INVERT:
            return PelOp::Invert;
        default:
            return PelOp::Copy;
    }
}

// One inclusive row span [a, b] of a box with elliptic corners, or a > b when empty.
struct Span {
    LONG a, b;
};

Span BoxSpan(LONG y, LONG x0, LONG y0, LONG x1, LONG y1, double rx, double ry) {
    if (y < y0 || y > y1) return Span{1, 0};
    double inset = 0;
    double cy = y + 0.5;
    if (rx > 0 && ry > 0) {
        double d = 0;
        if (cy < y0 + ry)
            d = (y0 + ry - cy) / ry;
        else if (cy > y1 + 1 - ry)
            d = (cy - (y1 + 1 - ry)) / ry;
        if (d > 0) inset = rx * (1 - std::sqrt(std::max(0.0, 1 - d * d)));
    }
    LONG a = static_cast<LONG>(std::ceil(x0 + inset - 0.5));
    LONG b = static_cast<LONG>(std::floor(x1 + 1 - inset - 0.5));
    return Span{std::max(a, x0), std::min(b, x1)};
}

}  // namespace

bool DrawContext::Open(HPS hps) {
    ps = PsFromHandle(hps);
    screen = Screen();
    if (!ps || !screen) return false;
    PsFollowWindow(*ps);
    return true;
}

uint32_t DrawContext::Rgb(LONG value, bool background) const {
    uint32_t rgb = 0;
    if (!ColorResolve(value, ps->rgbMode, background, rgb))
        ColorFromIndex(CLR_DEFAULT, background, rgb);
    return rgb;
}

RECTL DrawContext::ToScreen(const RECTL &r) const {
    return RECTL{r.xLeft + ps->origin.x, r.yBottom + ps->origin.y, r.xRight + ps->origin.x,
                 r.yTop + ps->origin.y};
}

// Draws the line from (x0, y0) to (x1, y1), both ends included, window coordinates.
void DrawLine(DrawContext &dc, LONG x0, LONG y0, LONG x1, LONG y1) {
    if (dc.ps->mix == FM_LEAVEALONE) return;
    Raster r(*dc.screen, dc.ps->clip);
    uint32_t rgb = dc.Rgb(dc.ps->color, false);
    PelOp op = OpOfMix(dc.ps->mix);
    LONG ox = dc.ps->origin.x, oy = dc.ps->origin.y;
    if (y0 == y1 || x0 == x1) {  // straight lines are rectangles
        r.Fill(RECTL{std::min(x0, x1) + ox, std::min(y0, y1) + oy, std::max(x0, x1) + ox + 1,
                     std::max(y0, y1) + oy + 1},
               rgb, op);
        return;
    }
    // A line reaching far outside the screen is first cut to the screen (with a margin), so
    // that only pels that may be visible are walked.
    double sx0 = double(x0) + ox, sy0 = double(y0) + oy, sx1 = double(x1) + ox,
           sy1 = double(y1) + oy;
    double lo = -2, hiX = dc.screen->cx + 2.0, hiY = dc.screen->cy + 2.0;
    if (std::min(sx0, sx1) < lo || std::max(sx0, sx1) > hiX || std::min(sy0, sy1) < lo ||
        std::max(sy0, sy1) > hiY) {
        double t0 = 0, t1 = 1, ddx = sx1 - sx0, ddy = sy1 - sy0;
        auto cut = [&](double p, double q) {  // the part where p * t <= q
            if (p == 0) return q >= 0;
            double t = q / p;
            if (p < 0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
            return t0 <= t1;
        };
        if (!cut(-ddx, sx0 - lo) || !cut(ddx, hiX - sx0) || !cut(-ddy, sy0 - lo) ||
            !cut(ddy, hiY - sy0))
            return;
        x1 = static_cast<LONG>(std::lround(sx0 + t1 * ddx)) - ox;
        y1 = static_cast<LONG>(std::lround(sy0 + t1 * ddy)) - oy;
        x0 = static_cast<LONG>(std::lround(sx0 + t0 * ddx)) - ox;
        y0 = static_cast<LONG>(std::lround(sy0 + t0 * ddy)) - oy;
    }
    long long dx = std::llabs(static_cast<long long>(x1) - x0);
    long long dy = -std::llabs(static_cast<long long>(y1) - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    long long err = dx + dy;
    long long x = x0, y = y0;
    for (;;) {
        r.Plot(static_cast<LONG>(x + ox), static_cast<LONG>(y + oy), rgb, op);
        if (x == x1 && y == y1) break;
        long long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

void FillRectScreen(DrawContext &dc, const RECTL &screenRect, uint32_t rgb, PelOp op) {
    Raster(*dc.screen, dc.ps->clip).Fill(screenRect, rgb, op);
}

}  // namespace pm

using pm::DrawContext;

extern "C" {

PMAPI BOOL APIENTRY WinFillRect(HPS hps, PRECTL prcl, LONG lColor) {
    DrawContext dc;
    if (!dc.Open(hps) || !prcl) return FALSE;
    uint32_t rgb;
    if (!pm::ColorResolve(lColor, dc.ps->rgbMode, true, rgb)) return FALSE;
    pm::FillRectScreen(dc, dc.ToScreen(*prcl), rgb, pm::PelOp::Copy);
    dc.Done();
    return TRUE;
}

PMAPI BOOL APIENTRY WinInvertRect(HPS hps, PRECTL prcl) {
    DrawContext dc;
    if (!dc.Open(hps) || !prcl) return FALSE;
    pm::FillRectScreen(dc, dc.ToScreen(*prcl), 0, pm::PelOp::Invert);
    dc.Done();
    return TRUE;
}

PMAPI BOOL APIENTRY WinDrawBorder(HPS hps, PRECTL prcl, LONG cx, LONG cy, LONG clrFore,
                                  LONG clrBack, ULONG flCmd) {
    DrawContext dc;
    if (!dc.Open(hps) || !prcl || cx < 0 || cy < 0) return FALSE;
    if (flCmd & DB_AREAATTRS) {
        clrFore = dc.ps->color;
        clrBack = dc.ps->backColor;
    }
    if (flCmd & DB_STANDARD) {  // widths count in border widths of the system
        cx *= 1;
        cy *= 1;
    }
    RECTL r = dc.ToScreen(*prcl);
    cx = std::min(cx, (r.xRight - r.xLeft + 1) / 2);
    cy = std::min(cy, (r.yTop - r.yBottom + 1) / 2);
    if (flCmd & DB_INTERIOR)
        pm::FillRectScreen(dc, RECTL{r.xLeft + cx, r.yBottom + cy, r.xRight - cx, r.yTop - cy},
                           dc.Rgb(clrBack, true), pm::PelOp::Copy);
    uint32_t fore = dc.Rgb(clrFore, false);
    pm::PelOp op = pm::PelOp::Copy;
    switch (flCmd & DB_ROP) {
        case DB_PATINVERT:
            op = pm::PelOp::Xor;
            break;
        case DB_DESTINVERT:
            op = pm::PelOp::Invert;
            break;
        case DB_AREAMIXMODE:
            op = dc.ps->mix == FM_XOR      ? pm::PelOp::Xor
                 : dc.ps->mix == FM_INVERT ? pm::PelOp::Invert
                                           : pm::PelOp::Copy;
            break;
        default:
            break;
    }
    const RECTL strips[4] = {{r.xLeft, r.yBottom, r.xRight, r.yBottom + cy},        // bottom
                             {r.xLeft, r.yTop - cy, r.xRight, r.yTop},              // top
                             {r.xLeft, r.yBottom + cy, r.xLeft + cx, r.yTop - cy},  // left
                             {r.xRight - cx, r.yBottom + cy, r.xRight, r.yTop - cy}};
    for (const RECTL &s : strips) pm::FillRectScreen(dc, s, fore, op);
    if ((flCmd & DB_DLGBORDER) && cx > 0 && cy > 0) {
        // The raised look of a dialog border: light outer edge above and left, dark below
        // and right.
        uint32_t light = dc.Rgb(SYSCLR_BUTTONLIGHT, false), dark = dc.Rgb(SYSCLR_BUTTONDARK, false);
        pm::FillRectScreen(dc, {r.xLeft, r.yTop - 1, r.xRight, r.yTop}, light, pm::PelOp::Copy);
        pm::FillRectScreen(dc, {r.xLeft, r.yBottom, r.xLeft + 1, r.yTop}, light, pm::PelOp::Copy);
        pm::FillRectScreen(dc, {r.xLeft, r.yBottom, r.xRight, r.yBottom + 1}, dark,
                           pm::PelOp::Copy);
        pm::FillRectScreen(dc, {r.xRight - 1, r.yBottom, r.xRight, r.yTop}, dark, pm::PelOp::Copy);
    }
    dc.Done();
    return TRUE;
}

PMAPI BOOL APIENTRY GpiMove(HPS hps, PPOINTL pptlPoint) {
    pm::PresentationSpace *ps = pm::PsFromHandle(hps);
    if (!ps || !pptlPoint) return FALSE;
    ps->pos = *pptlPoint;
    return TRUE;
}

PMAPI BOOL APIENTRY GpiQueryCurrentPosition(HPS hps, PPOINTL pptlPoint) {
    pm::PresentationSpace *ps = pm::PsFromHandle(hps);
    if (!ps || !pptlPoint) return FALSE;
    *pptlPoint = ps->pos;
    return TRUE;
}

PMAPI LONG APIENTRY GpiLine(HPS hps, PPOINTL pptlEndPoint) {
    DrawContext dc;
    if (!dc.Open(hps) || !pptlEndPoint) return GPI_ERROR;
    pm::DrawLine(dc, dc.ps->pos.x, dc.ps->pos.y, pptlEndPoint->x, pptlEndPoint->y);
    dc.ps->pos = *pptlEndPoint;
    dc.Done();
    return GPI_OK;
}

PMAPI LONG APIENTRY GpiBox(HPS hps, LONG lControl, PPOINTL pptlPoint, LONG lHRound, LONG lVRound) {
    DrawContext dc;
    if (!dc.Open(hps) || !pptlPoint || lControl < DRO_FILL || lControl > DRO_OUTLINEFILL ||
        lHRound < 0 || lVRound < 0)
        return GPI_ERROR;
    LONG x0 = std::min(dc.ps->pos.x, pptlPoint->x), x1 = std::max(dc.ps->pos.x, pptlPoint->x);
    LONG y0 = std::min(dc.ps->pos.y, pptlPoint->y), y1 = std::max(dc.ps->pos.y, pptlPoint->y);
    double rx = std::min<double>(lHRound / 2.0, (x1 - x0 + 1) / 2.0);
    double ry = std::min<double>(lVRound / 2.0, (y1 - y0 + 1) / 2.0);
    if (dc.ps->mix != FM_LEAVEALONE) {
        pm::Raster r(*dc.screen, dc.ps->clip);
        uint32_t rgb = dc.Rgb(dc.ps->color, false);
        pm::PelOp op = pm::OpOfMix(dc.ps->mix);
        LONG ox = dc.ps->origin.x, oy = dc.ps->origin.y;
        // Only the rows that can reach the screen are walked.
        LONG ya = std::max(y0, -oy - 1), yb = std::min(y1, dc.screen->cy - oy);
        for (LONG y = ya; y <= yb; ++y) {
            pm::Span s = pm::BoxSpan(y, x0, y0, x1, y1, rx, ry);
            if (s.a > s.b) continue;
            // A filled box holds its outline (same colour), so it is only filled.
            if (lControl & DRO_FILL) {
                r.Fill(RECTL{s.a + ox, y + oy, s.b + ox + 1, y + oy + 1}, rgb, op);
                continue;
            }
            // Outline pels: the ends of the span and those not covered by the rows above
            // and below.
            pm::Span up = pm::BoxSpan(y + 1, x0, y0, x1, y1, rx, ry);
            pm::Span dn = pm::BoxSpan(y - 1, x0, y0, x1, y1, rx, ry);
            LONG ia = std::max({s.a + 1, up.a, dn.a}), ib = std::min({s.b - 1, up.b, dn.b});
            if (up.a > up.b || dn.a > dn.b || ia > ib) {
                r.Fill(RECTL{s.a + ox, y + oy, s.b + ox + 1, y + oy + 1}, rgb, op);
            } else {
                r.Fill(RECTL{s.a + ox, y + oy, ia + ox, y + oy + 1}, rgb, op);
                r.Fill(RECTL{ib + 1 + ox, y + oy, s.b + ox + 1, y + oy + 1}, rgb, op);
            }
        }
    }
    dc.Done();
    return GPI_OK;
}

PMAPI LONG APIENTRY GpiSetPel(HPS hps, PPOINTL pptlPoint) {
    DrawContext dc;
    if (!dc.Open(hps) || !pptlPoint) return GPI_ERROR;
    if (dc.ps->mix != FM_LEAVEALONE)
        pm::Raster(*dc.screen, dc.ps->clip)
            .Plot(pptlPoint->x + dc.ps->origin.x, pptlPoint->y + dc.ps->origin.y,
                  dc.Rgb(dc.ps->color, false), pm::OpOfMix(dc.ps->mix));
    dc.Done();
    return GPI_OK;
}

// The colour of a visible pel: its RGB value in RGB mode, else the nearest CLR_ index.
PMAPI LONG APIENTRY GpiQueryPel(HPS hps, PPOINTL pptlPoint) {
    DrawContext dc;
    if (!dc.Open(hps) || !pptlPoint) return CLR_ERROR;
    LONG x = pptlPoint->x + dc.ps->origin.x, y = pptlPoint->y + dc.ps->origin.y;
    if (!dc.ps->clip.Contains(x, y)) return CLR_ERROR;
    uint32_t rgb = pm::Raster(*dc.screen, dc.ps->clip).Read(x, y);
    if (dc.ps->rgbMode) return static_cast<LONG>(rgb);
    LONG best = CLR_BACKGROUND;
    long bestDist = -1;
    for (LONG i = CLR_BACKGROUND; i <= CLR_PALEGRAY; ++i) {
        uint32_t p = 0;
        pm::ColorFromIndex(i, false, p);
        long dr = long((p >> 16) & 0xFF) - long((rgb >> 16) & 0xFF);
        long dg = long((p >> 8) & 0xFF) - long((rgb >> 8) & 0xFF);
        long db = long(p & 0xFF) - long(rgb & 0xFF);
        long d = dr * dr + dg * dg + db * db;
        if (bestDist < 0 || d < bestDist) bestDist = d, best = i;
    }
    return best;
}
}
