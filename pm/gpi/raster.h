// Pel operations on the shared framebuffer, clipped to a region: filling, inverting,
// single pels and coverage blending for anti-aliased text and pointer images. All
// coordinates are screen coordinates with the origin at the lower left.
#pragma once

#include <cstdint>

#include "gpi/region.h"
#include "gpi/screen.h"

namespace pm {

enum class PelOp { Copy, Xor, Invert };

class Raster {
  public:
    Raster(ScreenState &screen, const RectList &clip) : s_(screen), clip_(clip) {}

    void Fill(const RECTL &r, uint32_t rgb, PelOp op = PelOp::Copy);
    void Plot(LONG x, LONG y, uint32_t rgb, PelOp op = PelOp::Copy);
    // Blends `rgb` over the pels of a coverage bitmap (rows from the top) whose top-left
    // pel lies at (x, yTop); with `halftone` only every other pel is touched.
    void BlendCoverage(LONG x, LONG yTop, int w, int h, const uint8_t *cov, int pitch, uint32_t rgb,
                       bool halftone);
    // Draws an 0xAARRGGBB image (rows from the top) with its lower-left pel at (x, y).
    void DrawImage(LONG x, LONG y, int w, int h, const uint32_t *argb, bool halftone,
                   bool inverted);
    uint32_t Read(LONG x, LONG y) const;
    const RectList &Clip() const { return clip_; }

  private:
    uint32_t *Pel(LONG x, LONG y) const {
        return &s_.framebuffer[static_cast<size_t>(s_.cy - 1 - y) * s_.cx + x];
    }
    ScreenState &s_;
    const RectList &clip_;
};

}  // namespace pm
