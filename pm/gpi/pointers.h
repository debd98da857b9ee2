// Pointers in the screen state: colour images with mask and hot spot, the system set
// drawn at session start, and the handles that WinQuerySysPointer, WinLoadPointer and
// WinSetPointer deal in.
#pragma once

#include <cstdint>

#include "gpi/screen.h"

namespace pm {

// Makes the system pointers of a new session (no lock needed: the screen is not yet live).
void PointersSessionInit(ScreenState &s);
// Destroys the pointers an ended process created (under the lock).
void PointersReleaseProcess(ScreenState &s, int pid);
// A new pointer owned by this process from an 0xAARRGGBB image (rows from the top, alpha
// below 128 outside the mask), hot spot from the lower-left corner; 0 when it does not fit.
PM_LAYER_EXPORT HPOINTER PointerCreate(int cx, int cy, int xHot, int yHot, const uint32_t *argb);
// The slot behind a pointer handle (under the lock), or nullptr.
PM_LAYER_EXPORT PointerSlot *PointerFromHandle(ScreenState &s, HPOINTER hptr);

// A copy of a pointer's image, for displays that show it.
struct PointerImage {
    int cx = 0, cy = 0, xHot = 0, yHot = 0;
    uint32_t pixels[kPointerMaxSide * kPointerMaxSide];
};
// The image of the pointer shown now; false when none is shown.
PM_LAYER_EXPORT bool PointerImageOfCurrent(PointerImage &out);

// Draws the image of a system pointer into `argb` (cx * cy pels, rows from the top) and
// gives its hot spot; false for an unknown id.
bool DrawSystemPointer(long id, int cx, int cy, uint32_t *argb, int &xHot, int &yHot);

}  // namespace pm
