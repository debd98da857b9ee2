// Screenshots: the screen, or a rectangle of it, written as a PNG file (pmctl screenshot
// and the test helpers call this).
#pragma once

#include <cstdint>
#include <string>

#include "core/session_id.h"
#include "pm/types.h"

namespace pm {

// Writes the screen (or `rect`, screen coordinates, clipped to the screen) as an RGB PNG.
// false with `error` when there is no screen, the rectangle is empty or the file fails.
PM_LAYER_EXPORT bool ScreenshotWrite(const char *path, const RECTL *rect, std::string &error);
// Writes rows of 0x00RRGGBB pels (from the top, `stride` pels apart) as an RGB PNG.
PM_LAYER_EXPORT bool PngWrite(const char *path, int cx, int cy, const uint32_t *pels, size_t stride,
                              std::string &error);

}  // namespace pm
