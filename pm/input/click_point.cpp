// The point where a click on a window lands on it: the middle of the largest piece of its
// visible region, so that a partly covered window is still hit.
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
    RECTL r = WindowScreenRect(index);
    if (!vis.Empty()) {
        const RECTL *best = &vis.Rects().front();
        for (const RECTL &c : vis.Rects())
            if (static_cast<long long>(c.xRight - c.xLeft) * (c.yTop - c.yBottom) >
                static_cast<long long>(best->xRight - best->xLeft) * (best->yTop - best->yBottom))
                best = &c;
        r = *best;
    }
    pt = POINTL{(r.xLeft + r.xRight) / 2, (r.yBottom + r.yTop) / 2};
    return true;
}

}  // namespace pm
