// WinScrollWindow: moves the pels of part of a window by an offset where both the source
// and the destination are visible, shifts the window's update region with them, and makes
// what is uncovered due for painting. The pel mover serves moved windows too.
#include <cstring>
#include <vector>

#define INCL_WIN
#define INCL_GPI
#include <os2.h>

#include "core/futex.h"
#include "wm/window_table.h"
#include "gpi/region.h"
#include "gpi/screen.h"
#include "gpi/window_paint.h"

namespace pm {

namespace {

RECTL Offset(RECTL r, LONG dx, LONG dy) {
    return RECTL{r.xLeft + dx, r.yBottom + dy, r.xRight + dx, r.yTop + dy};
}

}  // namespace

void MovePelsOnScreen(ScreenState &s, const RectList &dst, LONG dx, LONG dy) {
    // The pels go through a buffer the thread keeps, so that a scroll costs the copies and
    // no fresh memory every time.
    thread_local std::vector<uint32_t> copy;
    size_t total = 0;
    for (const RECTL &r : dst.Rects())
        total += size_t(r.xRight - r.xLeft) * size_t(r.yTop - r.yBottom);
    if (copy.size() < total) copy.resize(total);
    size_t at = 0;
    for (const RECTL &r : dst.Rects())
        for (LONG y = r.yBottom; y < r.yTop; ++y) {
            const uint32_t *src =
                &s.framebuffer[size_t(s.cy - 1 - (y - dy)) * s.cx + (r.xLeft - dx)];
            std::memcpy(&copy[at], src, sizeof(uint32_t) * size_t(r.xRight - r.xLeft));
            at += size_t(r.xRight - r.xLeft);
        }
    at = 0;
    for (const RECTL &r : dst.Rects())
        for (LONG y = r.yBottom; y < r.yTop; ++y) {
            uint32_t *to = &s.framebuffer[size_t(s.cy - 1 - y) * s.cx + r.xLeft];
            std::memcpy(to, &copy[at], sizeof(uint32_t) * size_t(r.xRight - r.xLeft));
            at += size_t(r.xRight - r.xLeft);
        }
}

}  // namespace pm

using namespace pm;

extern "C" {

PMAPI LONG APIENTRY WinScrollWindow(HWND hwnd, LONG dx, LONG dy, PRECTL prclScroll, PRECTL prclClip,
                                    HRGN hrgnUpdate, PRECTL prclUpdate, ULONG rgfsw) {
    ScreenState *s = Screen();
    // Moving child windows along and region handles are not offered.
    if (!s || !SessionHead() || hrgnUpdate || (rgfsw & ~SW_INVALIDATERGN)) return RGN_ERROR;
    RectList copyable, exposed;
    RECTL win;
    {
        Waker waker;
        SessionLock lock;
        uint32_t index = WindowIndexOf(hwnd);
        if (!index || index == kObjectIndex || index == kDesktopIndex) return RGN_ERROR;
        win = WindowScreenRect(index);
        RECTL scroll = prclScroll ? Offset(*prclScroll, win.xLeft, win.yBottom) : win;
        RECTL clip = prclClip ? Offset(*prclClip, win.xLeft, win.yBottom) : win;
        RectList vis;
        VisibleRegionLocked(index, true, vis);
        RectList area(RectIntersect(RectIntersect(scroll, clip), win));
        RectList dst = vis;
        dst.Intersect(area);
        // A pel is moved where its source lies in the scrolled rectangle and is visible.
        RectList sources = vis;
        sources.Intersect(scroll);
        sources.Offset(dx, dy);
        copyable = dst;
        copyable.Intersect(sources);
        exposed = dst;
        exposed.Subtract(copyable);
        // The update region inside the scrolled rectangle moves with the pels.
        RectList update = UpdateRegionLocked(index);
        RECTL localScroll = Offset(scroll, -win.xLeft, -win.yBottom);
        RectList moving = update;
        moving.Intersect(localScroll);
        update.Subtract(localScroll);
        moving.Offset(dx, dy);
        moving.Intersect(Offset(clip, -win.xLeft, -win.yBottom));
        update.Add(moving);
        if (rgfsw & SW_INVALIDATERGN) {
            RectList local = exposed;
            local.Offset(-win.xLeft, -win.yBottom);
            update.Add(local);
        }
        SetUpdateRegionLocked(index, update, waker);
    }
    MovePelsOnScreen(*s, copyable, dx, dy);
    ScreenTouch(*s);
    if (prclUpdate) {
        RECTL b = exposed.Bounds();
        *prclUpdate = RectEmpty(b) ? RECTL{0, 0, 0, 0} : Offset(b, -win.xLeft, -win.yBottom);
    }
    if (exposed.Empty()) return RGN_NULL;
    return exposed.Rects().size() == 1 ? RGN_RECT : RGN_COMPLEX;
}
}
