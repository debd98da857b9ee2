// Painting a thread holds back for a moment: a window whose contents change faster than a
// screen can show them (a list box taking one line after another) is painted once for the
// whole run instead of once per change. Only the WM_PAINT the message loop makes waits;
// WinUpdateWindow paints the window at once all the same.
#pragma once

#include <cstdint>

#include "core/session_id.h"
#include "pm/win.h"

namespace pm {

// The message loop of the calling thread makes no WM_PAINT for hwnd, a window of that
// thread, for `delayMs` from now. Asking again while it is held keeps the time asked for
// first, so a window that goes on changing is still painted that often.
PM_LAYER_EXPORT void HoldPaint(HWND hwnd, uint32_t delayMs);

// The paint source's side: whether hwnd's WM_PAINT is held back now (the clock is read only
// while the thread holds something); and how long the message loop's wait may last before a
// hold ends (-1: no hold).
bool PaintHeld(HWND hwnd);
int64_t NsUntilPaintHoldEnds(uint64_t nowNs);

}  // namespace pm
