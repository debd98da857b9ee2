// Hit testing: which window a pointer event at a point of the screen is for. The deepest
// visible window there is asked with WM_HITTEST when its class has CS_HITTEST; for any other
// window the layer gives the answer WinDefWindowProc gives. A window that answers
// HT_TRANSPARENT lets the event through to the window below it.
#pragma once

#include "pm/win.h"

namespace pm {

struct HitTarget {
    HWND hwnd = 0;  // 0: no window takes the event
    // The answer: HT_NORMAL, HT_DISCARD, HT_ERROR or another value the window gave.
    SHORT hit = HT_DISCARD;
};

// The window for a pointer event at screen point `pt` and its answer, WM_HITTEST sent (mp1:
// the point in the window's coordinates) to each window on the way whose class asks for it.
HitTarget HitTestAt(POINTL pt);

// WinDefWindowProc's answer to WM_HITTEST: HT_ERROR for a window that is disabled or lies in
// a disabled window, else HT_NORMAL.
SHORT DefaultHitTest(HWND hwnd);

}  // namespace pm
