// The point where a click on a window lands on it: the middle of the largest piece of its
// visible region, so that a partly covered window is still hit; a window of which nothing
// shows has none (a click there would land on whatever lies below).
#include "input/click_point.h"

#include "wm/window_table.h"
#include "gpi/region.h"
#include "gpi/window_paint.h"

namespace pm {

bool WindowClickPoint(HWND hwnd, POINTL &pt) {
    if (!SessionHead()) return false;
    SessionLock lock;
    uint32_t index = WindowIndexOf(hwnd);
    if (!index || index == kObjectIndex) return false;
    RectList vis;
    VisibleRegionLocked(index, false, vis);
    if (vis.Empty()) return false;
    const RECTL *best = &vis.Rects().front();
    for (const RECTL &c : vis.Rects())
        if (static_cast<long long>(c.xRight - c.xLeft) * (c.yTop - c.yBottom) >
            static_cast<long long>(best->xRight - best->xLeft) * (best->yTop - best->yBottom))
            best = &c;
    pt = POINTL{(best->xLeft + best->xRight) / 2, (best->yBottom + best->yTop) / 2};
    return true;
}

}  // namespace pm
