// The point where a click on a window lands on it: what automation clicks when it is given
// a window instead of a point.
#pragma once

#include "core/session_id.h"
#include "pm/types.h"

namespace pm {

// The middle of the largest visible piece of the window (screen coordinates); false when
// nothing of it shows (hidden, covered or outside the screen) or it is not a window of the
// desktop tree.
PM_LAYER_EXPORT bool WindowClickPoint(HWND hwnd, POINTL &pt);

}  // namespace pm
