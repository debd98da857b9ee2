// Painting of windows: visible regions from the window table, update regions kept in the
// screen state, invalidation on geometry changes and by the program (WinInvalidateRect,
// WinValidateRect, WinUpdateWindow), and the WM_PAINT the message loop hands out.
#include "gpi/window_paint.h"

#include <algorithm>
#include <vector>

#define INCL_WIN
#define INCL_GPI
#include <os2.h>

#include "core/futex.h"
#include "core/process_info.h"
#include "wm/queue_table.h"
#include "wm/upcalls.h"
#include "wm/window_table.h"
#include "gpi/colors.h"
#include "gpi/raster.h"
#include "gpi/screen.h"

namespace pm {

static_assert(kUpdateSlots == kMaxWindows, "one update slot per window slot");

namespace {

bool Shown(const Window &w) { return (w.style & WS_VISIBLE) != 0; }

// Whether the window lies in the tree whose drawing WinLockWindowUpdate holds back.
bool InLockedTreeLocked(uint32_t index) {
    WindowTable &t = Windows();
    uint32_t locked = WindowIndexOf(t.lockUpdate);
    if (!locked) return false;
    for (uint32_t i = index; i; i = t.windows[i].parent)
        if (i == locked) return true;
    return false;
}

bool DesktopLive() {
    return Windows().windows[kDesktopIndex].state == kWindowLive;
}

RectList LoadUpdate(const ScreenState &s, uint32_t index) {
    RectList r;
    const UpdateSlot &u = s.updates[index];
    if (u.hwnd != WindowHandle(Windows(), index)) return r;
    for (uint32_t i = 0; i < u.count && i < kUpdateRects; ++i) r.Add(u.rects[i]);
    return r;
}

void StoreUpdate(ScreenState &s, uint32_t index, const RectList &r) {
    UpdateSlot &u = s.updates[index];
    bool before = u.count > 0;
    u.hwnd = WindowHandle(Windows(), index);
    if (r.Rects().size() > kUpdateRects) {
        u.rects[0] = r.Bounds();
        u.count = 1;
    } else {
        u.count = static_cast<uint32_t>(r.Rects().size());
        for (uint32_t i = 0; i < u.count; ++i) u.rects[i] = r.Rects()[i];
    }
    bool after = u.count > 0;
    if (after && !before) ++s.pendingUpdates;
    if (!after && before) --s.pendingUpdates;
}

// Adds screen area to a window's update region and wakes the window's thread.
void AddUpdateLocked(ScreenState &s, uint32_t index, RectList screenArea, Waker &waker) {
    RECTL r = WindowScreenRect(index);
    screenArea.Offset(-r.xLeft, -r.yBottom);
    RectList u = LoadUpdate(s, index);
    u.Add(screenArea);
    StoreUpdate(s, index, u);
    uint32_t thread = QueueIndexOf(Windows().windows[index].hmq);
    if (thread) NotifyThreadLocked(thread, waker);
}

// Records `area` for `index` (and its descendants) where it shows; the desktop's share is
// collected in `desktop` to be painted with the background colour.
void InvalidateTreeLocked(ScreenState &s, uint32_t index, const RectList &area, bool descendants,
                          RectList &desktop, Waker &waker) {
    WindowTable &t = Windows();
    const Window &w = t.windows[index];
    if (w.state != kWindowLive || !Shown(w)) return;
    RectList vis;
    VisibleRegionLocked(index, true, vis);
    vis.Intersect(area);
    if (!vis.Empty()) {
        if (index == kDesktopIndex) desktop.Add(vis);
        else AddUpdateLocked(s, index, vis, waker);
    }
    if (!descendants) return;
    for (uint32_t c = w.firstChild; c; c = t.windows[c].next)
        InvalidateTreeLocked(s, c, area, true, desktop, waker);
}

void PaintDesktop(ScreenState &s, const RectList &area) {
    if (area.Empty()) return;
    uint32_t bg = 0;
    ColorFromIndex(SYSCLR_BACKGROUND, true, bg);
    Raster r(s, area);
    for (const RECTL &rc : area.Rects()) r.Fill(rc, bg);
    ScreenTouch(s);
}

// Invalidates screen area in the tree of `root` (all windows for the desktop).
void Invalidate(uint32_t root, const RectList &area, bool descendants) {
    ScreenState *s = Screen();
    if (!s || area.Empty()) return;
    RectList desktop;
    {
        Waker waker;
        SessionLock lock;
        if (!DesktopLive()) return;
        InvalidateTreeLocked(*s, root, area, descendants, desktop, waker);
    }
    PaintDesktop(*s, desktop);
}

void OnGeometryChange(uint32_t index, const RECTL &oldScreen, bool wasVisible) {
    if (ScreenState *s = Screen()) ScreenLayoutChanged(*s);
    RectList area;
    if (wasVisible) area.Add(oldScreen);
    {
        SessionLock lock;
        WindowTable &t = Windows();
        if (index && t.windows[index].state == kWindowLive && WindowReallyVisible(index))
            area.Add(WindowScreenRect(index));
    }
    Invalidate(kDesktopIndex, area, true);
}

// WM_PAINT for a window of the thread with a non-empty update region (under the lock).
bool NextPaint(uint32_t thread, HWND hwndFilter, QMSG *out) {
    ScreenState *s = Screen();
    if (!s || !s->pendingUpdates) return false;
    WindowTable &t = Windows();
    uint32_t end = std::min<uint32_t>(t.highWater, kUpdateSlots);
    for (uint32_t i = 1; i < end; ++i) {
        const UpdateSlot &u = s->updates[i];
        if (!u.count) continue;
        if (u.hwnd != WindowHandle(t, i) || t.windows[i].state != kWindowLive) {
            StoreUpdate(*s, i, RectList());  // left behind by a window that is gone
            continue;
        }
        if (QueueIndexOf(t.windows[i].hmq) != thread || InLockedTreeLocked(i)) continue;
        if (hwndFilter && !WindowMatchesFilter(u.hwnd, hwndFilter)) continue;
        *out = QMSG{};
        out->hwnd = u.hwnd;
        out->msg = WM_PAINT;
        out->time = MonotonicMs();
        out->ptl = t.pointer;
        return true;
    }
    return false;
}

struct Installer {
    Installer() {
        SetGeometryChangeHandler(OnGeometryChange);
        SetPaintSource(NextPaint);
    }
} g_installer;

}  // namespace

void VisibleRegionLocked(uint32_t index, bool clipChildren, RectList &out) {
    out.Clear();
    WindowTable &t = Windows();
    if (!index || t.windows[index].state != kWindowLive || !WindowReallyVisible(index) ||
        InLockedTreeLocked(index))
        return;
    out.Add(WindowScreenRect(index));
    for (uint32_t i = index; i && i != kDesktopIndex; i = t.windows[i].parent) {
        uint32_t p = t.windows[i].parent;
        out.Intersect(WindowScreenRect(p));
        for (uint32_t above = t.windows[i].prev; above; above = t.windows[above].prev)
            if (Shown(t.windows[above])) out.Subtract(WindowScreenRect(above));
        if (out.Empty()) return;
    }
    if (clipChildren)
        for (uint32_t c = t.windows[index].firstChild; c; c = t.windows[c].next)
            if (Shown(t.windows[c])) out.Subtract(WindowScreenRect(c));
}

void InvalidateScreenArea(const RectList &area) { Invalidate(kDesktopIndex, area, true); }

RectList UpdateRegionLocked(uint32_t index) {
    ScreenState *s = Screen();
    return s ? LoadUpdate(*s, index) : RectList();
}

void SetUpdateRegionLocked(uint32_t index, const RectList &region, Waker &waker) {
    ScreenState *s = Screen();
    if (!s) return;
    StoreUpdate(*s, index, region);
    uint32_t thread = QueueIndexOf(Windows().windows[index].hmq);
    if (!region.Empty() && thread) NotifyThreadLocked(thread, waker);
}

bool WindowAreaOf(HWND hwnd, bool clipChildren, WindowDrawArea &out) {
    ScreenState *s = Screen();
    if (!s) return false;
    if (!SessionHead()) return false;
    SessionLock lock;
    if (!DesktopLive()) {
        // A screen without a window manager: only the desktop, and all of it.
        if (hwnd != HWND_DESKTOP) return false;
        out.origin = POINTL{0, 0};
        out.visible = RectList(RECTL{0, 0, s->cx, s->cy});
        return true;
    }
    uint32_t index = WindowIndexOf(hwnd);
    if (!index || index == kObjectIndex) return false;
    RECTL r = WindowScreenRect(index);
    out.origin = POINTL{r.xLeft, r.yBottom};
    VisibleRegionLocked(index, clipChildren, out.visible);
    return true;
}

bool WindowTakeUpdate(HWND hwnd, RectList &update) {
    ScreenState *s = Screen();
    update.Clear();
    if (!s) return false;
    SessionLock lock;
    if (!DesktopLive()) return hwnd == HWND_DESKTOP;
    uint32_t index = WindowIndexOf(hwnd);
    if (!index || index == kObjectIndex) return false;
    update = LoadUpdate(*s, index);
    StoreUpdate(*s, index, RectList());
    RECTL r = WindowScreenRect(index);
    update.Offset(r.xLeft, r.yBottom);
    return true;
}

}  // namespace pm

using namespace pm;

namespace {

// The screen area of a rectangle of a window (the whole window for nullptr), under the lock.
RectList WindowAreaLocked(uint32_t index, const RECTL *prcl) {
    RECTL r = WindowScreenRect(index);
    RectList area(r);
    if (prcl)
        area.Intersect(RECTL{prcl->xLeft + r.xLeft, prcl->yBottom + r.yBottom,
                             prcl->xRight + r.xLeft, prcl->yTop + r.yBottom});
    return area;
}

void ValidateTreeLocked(ScreenState &s, uint32_t index, const RectList &area, bool descendants) {
    WindowTable &t = Windows();
    RectList u = LoadUpdate(s, index);
    if (!u.Empty()) {
        RECTL r = WindowScreenRect(index);
        RectList local = area;
        local.Offset(-r.xLeft, -r.yBottom);
        u.Subtract(local);
        StoreUpdate(s, index, u);
    }
    if (!descendants) return;
    for (uint32_t c = t.windows[index].firstChild; c; c = t.windows[c].next)
        ValidateTreeLocked(s, c, area, true);
}

void CollectPendingLocked(ScreenState &s, uint32_t index, std::vector<HWND> &out) {
    WindowTable &t = Windows();
    if (!LoadUpdate(s, index).Empty()) out.push_back(WindowHandle(t, index));
    for (uint32_t c = t.windows[index].firstChild; c; c = t.windows[c].next)
        CollectPendingLocked(s, c, out);
}

}  // namespace

extern "C" {

PMAPI BOOL APIENTRY WinInvalidateRect(HWND hwnd, PRECTL prcl, BOOL fIncludeChildren) {
    if (!Screen() || !SessionHead()) return FALSE;
    uint32_t index;
    RectList area;
    {
        SessionLock lock;
        index = WindowIndexOf(hwnd ? hwnd : HWND_DESKTOP);
        if (!index || index == kObjectIndex) return FALSE;
        area = WindowAreaLocked(index, prcl);
    }
    Invalidate(index, area, index == kDesktopIndex || fIncludeChildren);
    return TRUE;
}

PMAPI BOOL APIENTRY WinValidateRect(HWND hwnd, PRECTL prcl, BOOL fIncludeChildren) {
    ScreenState *s = Screen();
    if (!s || !SessionHead()) return FALSE;
    SessionLock lock;
    uint32_t index = WindowIndexOf(hwnd);
    if (!index || index == kObjectIndex) return FALSE;
    ValidateTreeLocked(*s, index, WindowAreaLocked(index, prcl), fIncludeChildren);
    return TRUE;
}

PMAPI BOOL APIENTRY WinQueryUpdateRect(HWND hwnd, PRECTL prcl) {
    ScreenState *s = Screen();
    if (!s || !SessionHead()) return FALSE;
    SessionLock lock;
    uint32_t index = WindowIndexOf(hwnd);
    if (!index) return FALSE;
    RECTL b = LoadUpdate(*s, index).Bounds();
    if (prcl) *prcl = b;
    return RectEmpty(b) ? FALSE : TRUE;
}

PMAPI BOOL APIENTRY WinUpdateWindow(HWND hwnd) {
    ScreenState *s = Screen();
    if (!s || !SessionHead()) return FALSE;
    std::vector<HWND> pending;
    {
        SessionLock lock;
        uint32_t index = WindowIndexOf(hwnd);
        if (!index) return FALSE;
        if (InLockedTreeLocked(index)) return TRUE;  // drawn once the lock ends
        CollectPendingLocked(*s, index, pending);
    }
    for (HWND h : pending) WinSendMsg(h, WM_PAINT, 0, 0);
    return TRUE;
}

}
