// Pel operations on the framebuffer through a clip region.
#include "gpi/raster.h"

#include <algorithm>

namespace pm {

namespace {
inline uint32_t Blend(uint32_t dst, uint32_t src, unsigned a) {
    if (a >= 255) return src;
    unsigned ia = 255 - a;
    unsigned r = (((src >> 16) & 0xFF) * a + ((dst >> 16) & 0xFF) * ia + 127) / 255;
    unsigned g = (((src >> 8) & 0xFF) * a + ((dst >> 8) & 0xFF) * ia + 127) / 255;
    unsigned b = ((src & 0xFF) * a + (dst & 0xFF) * ia + 127) / 255;
    return (r << 16) | (g << 8) | b;
}
}  // namespace

void Raster::Fill(const RECTL &r, uint32_t rgb, PelOp op) {
    for (const RECTL &c : clip_.Rects()) {
        RECTL i = RectIntersect(r, c);
        if (RectEmpty(i)) continue;
        for (LONG y = i.yBottom; y < i.yTop; ++y) {
            uint32_t *p = Pel(i.xLeft, y);
            uint32_t *end = p + (i.xRight - i.xLeft);
            switch (op) {
                case PelOp::Copy:
                    std::fill(p, end, rgb);
                    break;
                case PelOp::Xor:
                    for (; p < end; ++p) *p ^= rgb;
                    break;
                case PelOp::Invert:
                    for (; p < end; ++p) *p ^= 0xFFFFFF;
                    break;
            }
        }
    }
}

void Raster::Plot(LONG x, LONG y, uint32_t rgb, PelOp op) {
    if (!clip_.Contains(x, y)) return;
    uint32_t *p = Pel(x, y);
    switch (op) {
        case PelOp::Copy:
            *p = rgb;
            break;
        case PelOp::Xor:
            *p ^= rgb;
            break;
        case PelOp::Invert:
            *p ^= 0xFFFFFF;
            break;
    }
}

uint32_t Raster::Read(LONG x, LONG y) const {
    if (x < 0 || y < 0 || x >= s_.cx || y >= s_.cy) return 0;
    return *Pel(x, y) & 0xFFFFFF;
}

void Raster::BlendCoverage(LONG x, LONG yTop, int w, int h, const uint8_t *cov, int pitch,
                           uint32_t rgb, bool halftone) {
    RECTL box{x, yTop - h + 1, x + w, yTop + 1};
    for (const RECTL &c : clip_.Rects()) {
        RECTL i = RectIntersect(box, c);
        if (RectEmpty(i)) continue;
        for (LONG y = i.yBottom; y < i.yTop; ++y) {
            const uint8_t *row = cov + static_cast<ptrdiff_t>(yTop - y) * pitch;
            uint32_t *p = Pel(i.xLeft, y);
            for (LONG px = i.xLeft; px < i.xRight; ++px, ++p) {
                unsigned a = row[px - x];
                if (!a || (halftone && ((px + y) & 1))) continue;
                *p = Blend(*p, rgb, a);
            }
        }
    }
}

void Raster::DrawImage(LONG x, LONG y, int w, int h, const uint32_t *argb, bool halftone,
                       bool inverted) {
    RECTL box{x, y, x + w, y + h};
    for (const RECTL &c : clip_.Rects()) {
        RECTL i = RectIntersect(box, c);
        if (RectEmpty(i)) continue;
        for (LONG py = i.yBottom; py < i.yTop; ++py) {
            const uint32_t *row = argb + static_cast<ptrdiff_t>(y + h - 1 - py) * w;
            uint32_t *p = Pel(i.xLeft, py);
            for (LONG px = i.xLeft; px < i.xRight; ++px, ++p) {
                uint32_t v = row[px - x];
                if ((v >> 24) < 128 || (halftone && ((px + py) & 1))) continue;
                *p = inverted ? (*p ^ 0xFFFFFF) : (v & 0xFFFFFF);
            }
        }
    }
}

}  // namespace pm
