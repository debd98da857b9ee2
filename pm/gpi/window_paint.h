// Painting of windows: visible regions computed from the window table (each window clipped
// by its ancestors, the siblings above it and its children), update regions, invalidation
// when windows move, size, show, hide or restack (moving the pels that stay valid), and
// WM_PAINT for the message loop.
#pragma once

#include "gpi/ps.h"
#include "core/futex.h"
#include "gpi/region.h"

namespace pm {

struct ScreenState;

// The screen origin and visible region of a window; false when it is not a window. The
// desktop of a session without a window manager covers the whole screen.
bool WindowAreaOf(HWND hwnd, bool clipChildren, WindowDrawArea &out);
// Takes the update region of a window (screen coordinates) and validates it.
bool WindowTakeUpdate(HWND hwnd, RectList &update);
// Where a window's contents may show on the screen, before its own children are taken
// away: its rectangle within its ancestors', less the visible siblings above it and above
// each of them (under the lock). Visibility and drawing locks are not looked at.
RectList ShowableRegionLocked(uint32_t index);
// The visible region of a window of the table (under the lock); empty when hidden, inside
// a tree whose drawing is locked, or covered.
PM_LAYER_EXPORT void VisibleRegionLocked(uint32_t index, bool clipChildren, RectList &out);
// The update region of a window (window coordinates), and setting it, waking the window's
// thread when it is not empty (under the lock).
RectList UpdateRegionLocked(uint32_t index);
void SetUpdateRegionLocked(uint32_t index, const RectList &region, Waker &waker);
// Copies the pels of every rectangle of `dst` (screen) from (dx, dy) away; all sources are
// read before anything is written, so overlapping moves come out right.
void MovePelsOnScreen(ScreenState &s, const RectList &dst, LONG dx, LONG dy);
// Marks part of the screen as due for repainting for every window that shows it.
PM_LAYER_EXPORT void InvalidateScreenArea(const RectList &area);

}  // namespace pm
