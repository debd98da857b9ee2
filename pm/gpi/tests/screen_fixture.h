// A private in-process session with an initialised screen for the drawing tests, and
// helpers that read pels back from the framebuffer.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "gpi/region.h"
#include "gpi/screen.h"

class ScreenTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // The pel at screen coordinates (origin lower left), 0x00RRGGBB.
    uint32_t Pel(LONG x, LONG y) const;
    // Number of pels of the rectangle (screen coordinates, exclusive edges) equal to rgb.
    long Count(const RECTL &r, uint32_t rgb) const;
    // Paints the whole screen in one colour.
    void Clear(uint32_t rgb);
    // A presentation space on the given origin and clip (screen coordinates).
    HPS MakePs(POINTL origin, const pm::RectList &clip);
    HPS ScreenPs();

    pm::ScreenState *screen = nullptr;
    int32_t cx = 640, cy = 480;
};
