// What one drawing call works with: the presentation space behind a handle, the screen,
// colour resolution in the space's colour mode and window-to-screen mapping.
#pragma once

#include "gpi/ps.h"
#include "gpi/raster.h"
#include "gpi/screen.h"

namespace pm {

struct DrawContext {
    PresentationSpace *ps = nullptr;
    ScreenState *screen = nullptr;

    // false when the handle is not a presentation space of this process or no screen exists.
    bool Open(HPS hps);
    // The pel value of a colour of this space (unknown colours give the default colour).
    uint32_t Rgb(LONG value, bool background) const;
    RECTL ToScreen(const RECTL &windowRect) const;
    // Tells the displays that the framebuffer changed.
    void Done() const { ScreenTouch(*screen); }
};

void DrawLine(DrawContext &dc, LONG x0, LONG y0, LONG x1, LONG y1);
void FillRectScreen(DrawContext &dc, const RECTL &screenRect, uint32_t rgb, PelOp op);

}  // namespace pm
