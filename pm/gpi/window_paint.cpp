// Painting of windows: visible regions from the window table, update regions kept in the
// screen state, invalidation on geometry changes and by the program (WinInvalidateRect,
// WinValidateRect, WinUpdateWindow), moving a window's pels with it, and the WM_PAINT the
// message loop hands out.
#include "gpi/window_paint.h"

#include <algorithm>
#include <vector>

#define INCL_WIN
#define INCL_GPI
#include <os2.h>

#include "core/futex.h"
#include "core/process_info.h"
#include "wm/paint_hold.h"
#include "wm/queue_table.h"
#include "wm/upcalls.h"
#include "wm/window_table.h"
#include "gpi/colors.h"
#include "gpi/raster.h"
#include "gpi/screen.h"

namespace pm {

static_assert(kUpdateSlots == kMaxWindows, "one update slot per window slot");

namespace {

bool Shown(const Window &w) {
    return (w.style & WS_VISIBLE) != 0;
}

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

// Adds screen area to a window's update region and wakes the window's thread; `origin`
// is the window's lower left corner on the screen.
void AddUpdateLocked(ScreenState &s, uint32_t index, POINTL origin, RectList screenArea,
                     Waker &waker) {
    screenArea.Offset(-origin.x, -origin.y);
    RectList u = LoadUpdate(s, index);
    u.Add(screenArea);
    StoreUpdate(s, index, u);
    uint32_t thread = QueueIndexOf(Windows().windows[index].hmq);
    if (thread) NotifyThreadLocked(thread, waker);
}

// A window on the way down a walk of the tree: where it lies and where its contents may
// show (its rectangle within its ancestors', less the siblings above it and above them).
struct ShowableWindow {
    uint32_t index;
    POINTL origin;
    RectList showable;
};

// The children of `w` with where each may show, top of the z-order first, pruned to those
// that may show inside `area`.
void PushShownChildren(const ShowableWindow &w, const RectList &area,
                       std::vector<ShowableWindow> &out) {
    WindowTable &t = Windows();
    uint32_t locked = WindowIndexOf(t.lockUpdate);
    RectList above;
    for (uint32_t c = t.windows[w.index].firstChild; c; c = t.windows[c].next) {
        const Window &cw = t.windows[c];
        if (cw.state != kWindowLive || !Shown(cw)) continue;
        RECTL r{w.origin.x + cw.x, w.origin.y + cw.y, w.origin.x + cw.x + cw.cx,
                w.origin.y + cw.y + cw.cy};
        if (c != locked) {
            ShowableWindow child{c, POINTL{r.xLeft, r.yBottom}, w.showable};
            child.showable.Intersect(r);
            child.showable.Subtract(above);
            RectList inArea = child.showable;
            inArea.Intersect(area);
            if (!inArea.Empty()) out.push_back(std::move(child));
        }
        above.Add(r);
    }
}

// Records `area` for `root` (and its descendants) where it shows; the desktop's share is
// collected in `desktop` to be painted with the background colour. The walk goes down the
// tree once, each window's showable region taken from its parent's, so its cost grows with
// the number of windows, not with their depth.
void InvalidateTreeLocked(ScreenState &s, uint32_t root, const RectList &area, bool descendants,
                          RectList &desktop, Waker &waker) {
    WindowTable &t = Windows();
    const Window &w = t.windows[root];
    if (w.state != kWindowLive || !Shown(w) || !WindowReallyVisible(root) ||
        InLockedTreeLocked(root))
        return;
    RECTL r = WindowScreenRect(root);
    std::vector<ShowableWindow> todo;
    todo.push_back(ShowableWindow{root, POINTL{r.xLeft, r.yBottom}, ShowableRegionLocked(root)});
    while (!todo.empty()) {
        ShowableWindow cur = std::move(todo.back());
        todo.pop_back();
        RectList vis = cur.showable;
        const Window &cw = t.windows[cur.index];
        for (uint32_t c = cw.firstChild; c; c = t.windows[c].next) {
            const Window &k = t.windows[c];
            if (Shown(k))
                vis.Subtract(RECTL{cur.origin.x + k.x, cur.origin.y + k.y,
                                   cur.origin.x + k.x + k.cx, cur.origin.y + k.y + k.cy});
        }
        vis.Intersect(area);
        if (!vis.Empty()) {
            if (cur.index == kDesktopIndex)
                desktop.Add(vis);
            else
                AddUpdateLocked(s, cur.index, cur.origin, vis, waker);
        }
        if (descendants) PushShownChildren(cur, area, todo);
    }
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

// Where a window showed before a WinSetWindowPos, and what became visible of it after.
struct PosPaintState {
    HWND hwnd = 0;            // the window, to tell it from a later occupant of its slot
    bool wasVisible = false;  // the window and its ancestors were visible
    bool wasShown = false;    // and its drawing was not locked
    RECTL oldRect{};
    RectList oldShowable;  // where it and its descendants showed (screen)
    RectList own;          // what became visible of it (window coordinates), for kDone
};

// `showable` less the rectangles of the window's visible children, its origin at `origin`
// (under the lock).
RectList WithoutChildrenLocked(uint32_t index, RectList showable, POINTL origin) {
    WindowTable &t = Windows();
    for (uint32_t c = t.windows[index].firstChild; c; c = t.windows[c].next) {
        const Window &k = t.windows[c];
        if (Shown(k))
            showable.Subtract(RECTL{origin.x + k.x, origin.y + k.y, origin.x + k.x + k.cx,
                                    origin.y + k.y + k.cy});
    }
    return showable;
}

// Whether a window shows on the screen: live, visible with its ancestors, its drawing not
// locked (under the lock).
bool ShowsLocked(uint32_t index) {
    return Windows().windows[index].state == kWindowLive && WindowReallyVisible(index) &&
           !InLockedTreeLocked(index);
}

// The screen area whose pels stay valid after the window went from `n` to `newRect` /
// `newShowable`, and by how much they move (`validFlags`: the WM_CALCVALIDRECTS answer).
// Where the contents keep to another edge than the origin, only the window's own pels move
// (its children go with the origin) and its update region follows the contents (under
// the lock).
RectList ValidAfterChangeLocked(uint32_t index, const PosPaintState &n, const RECTL &newRect,
                                const RectList &newShowable, ULONG validFlags, POINTL &delta,
                                Waker &waker) {
    LONG ox = newRect.xLeft - n.oldRect.xLeft, oy = newRect.yBottom - n.oldRect.yBottom;
    LONG dx = ox, dy = oy;
    bool widthChanged = newRect.xRight - newRect.xLeft != n.oldRect.xRight - n.oldRect.xLeft;
    bool heightChanged = newRect.yTop - newRect.yBottom != n.oldRect.yTop - n.oldRect.yBottom;
    if (widthChanged && (validFlags & CVR_ALIGNRIGHT) && !(validFlags & CVR_ALIGNLEFT))
        dx = newRect.xRight - n.oldRect.xRight;
    if (heightChanged && (validFlags & CVR_ALIGNTOP) && !(validFlags & CVR_ALIGNBOTTOM))
        dy = newRect.yTop - n.oldRect.yTop;
    delta = POINTL{dx, dy};
    RectList valid;
    if (dx == ox && dy == oy) {
        valid = n.oldShowable;
        valid.Offset(dx, dy);
        valid.Intersect(newShowable);
        return valid;
    }
    valid = WithoutChildrenLocked(index, n.oldShowable, POINTL{n.oldRect.xLeft, n.oldRect.yBottom});
    valid.Offset(dx, dy);
    valid.Intersect(
        WithoutChildrenLocked(index, newShowable, POINTL{newRect.xLeft, newRect.yBottom}));
    RectList update = UpdateRegionLocked(index);
    if (!update.Empty()) {
        update.Offset(dx - ox, dy - oy);
        update.Intersect(
            RECTL{0, 0, newRect.xRight - newRect.xLeft, newRect.yTop - newRect.yBottom});
        SetUpdateRegionLocked(index, update, waker);
    }
    return valid;
}

// After the change: the pels that stay valid move, then what the window no longer covers
// is invalidated for whatever shows there now (not before: a window woken for it could
// paint where the pels are still to be read), and what became visible of the window
// waits in the note.
void RepaintAfterChange(uint32_t index, ULONG validFlags, PosPaintState &n) {
    ScreenState *s = Screen();
    if (!s) return;
    RectList valid, uncovered;
    POINTL delta{0, 0};
    {
        Waker waker;
        SessionLock lock;
        if (!DesktopLive() || WindowIndexOf(n.hwnd) != index) return;
        bool nowShown = ShowsLocked(index);
        RECTL newRect = WindowScreenRect(index);
        RectList newShowable = nowShown ? ShowableRegionLocked(index) : RectList();
        if (n.wasShown && nowShown && !(validFlags & CVR_REDRAW))
            valid =
                ValidAfterChangeLocked(index, n, newRect, newShowable, validFlags, delta, waker);
        uncovered = n.wasShown ? n.oldShowable : n.wasVisible ? RectList(n.oldRect) : RectList();
        uncovered.Subtract(newShowable);
        n.own = newShowable;
        n.own.Subtract(valid);
        n.own.Offset(-newRect.xLeft, -newRect.yBottom);
    }
    if (!valid.Empty() && (delta.x || delta.y)) {
        MovePelsOnScreen(*s, valid, delta.x, delta.y);
        ScreenTouch(*s);
    }
    ScreenLayoutChanged(*s);
    Invalidate(kDesktopIndex, uncovered, true);
}

// The screen side of WinSetWindowPos, step by step (WindowPosPaintFn in wm/upcalls.h).
void OnWindowPos(uint32_t index, WindowPosStep step, ULONG validFlags, WindowPosNote &note) {
    auto *n = static_cast<PosPaintState *>(note.state);
    switch (step) {
        case WindowPosStep::kBefore: {
            n = new PosPaintState;
            note.state = n;
            n->hwnd = WindowHandle(Windows(), index);
            n->wasVisible = WindowReallyVisible(index);
            n->wasShown = ShowsLocked(index);
            n->oldRect = WindowScreenRect(index);
            if (n->wasShown) n->oldShowable = ShowableRegionLocked(index);
            return;
        }
        case WindowPosStep::kAfter:
            if (n) RepaintAfterChange(index, validFlags, *n);
            return;
        case WindowPosStep::kDone:
            if (ScreenState *s = Screen(); s && n && !n->own.Empty()) {
                Waker waker;
                SessionLock lock;
                if (DesktopLive() && WindowIndexOf(n->hwnd) == index) {
                    RECTL r = WindowScreenRect(index);
                    RectList area = n->own, desktop;  // the desktop is never the window here
                    area.Offset(r.xLeft, r.yBottom);
                    InvalidateTreeLocked(*s, index, area, true, desktop, waker);
                }
            }
            delete n;
            note.state = nullptr;
            return;
    }
}

// WM_PAINT for a window of the thread with a non-empty update region whose painting the
// thread does not hold back (under the lock).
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
        if (PaintHeld(u.hwnd)) continue;  // painted when its hold ends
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
        SetWindowPosPaintHandler(OnWindowPos);
        SetPaintSource(NextPaint);
    }
} g_installer;

}  // namespace

RectList ShowableRegionLocked(uint32_t index) {
    WindowTable &t = Windows();
    // The window and its ancestors below the desktop, the window first (never deeper than
    // the windows may nest, so no allocation on this path of every clip).
    uint32_t chain[kMaxWindowDepth + 1];
    uint32_t depth = 0;
    for (uint32_t i = index; i && i != kDesktopIndex && depth <= kMaxWindowDepth;
         i = t.windows[i].parent)
        chain[depth++] = i;
    const Window &desk = t.windows[kDesktopIndex];
    RectList out(RECTL{0, 0, desk.cx, desk.cy});
    POINTL origin{0, 0};  // of the parent of the window at hand
    for (uint32_t k = depth; k-- > 0 && !out.Empty();) {
        const Window &w = t.windows[chain[k]];
        out.Intersect(
            RECTL{origin.x + w.x, origin.y + w.y, origin.x + w.x + w.cx, origin.y + w.y + w.cy});
        for (uint32_t above = w.prev; above; above = t.windows[above].prev) {
            const Window &a = t.windows[above];
            if (Shown(a))
                out.Subtract(RECTL{origin.x + a.x, origin.y + a.y, origin.x + a.x + a.cx,
                                   origin.y + a.y + a.cy});
        }
        origin = POINTL{origin.x + w.x, origin.y + w.y};
    }
    return out;
}

void VisibleRegionLocked(uint32_t index, bool clipChildren, RectList &out) {
    out.Clear();
    WindowTable &t = Windows();
    if (!index || t.windows[index].state != kWindowLive || !WindowReallyVisible(index) ||
        InLockedTreeLocked(index))
        return;
    out = ShowableRegionLocked(index);
    if (clipChildren && !out.Empty()) {
        RECTL r = WindowScreenRect(index);
        for (uint32_t c = t.windows[index].firstChild; c; c = t.windows[c].next) {
            const Window &k = t.windows[c];
            if (Shown(k))
                out.Subtract(RECTL{r.xLeft + k.x, r.yBottom + k.y, r.xLeft + k.x + k.cx,
                                   r.yBottom + k.y + k.cy});
        }
    }
}

void InvalidateScreenArea(const RectList &area) {
    Invalidate(kDesktopIndex, area, true);
}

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

// Whether a window draws over its children (it lacks WS_CLIPCHILDREN), so that what is
// invalidated or validated of it is of its children too (under the lock).
bool DrawsOverChildrenLocked(uint32_t index) {
    return !(Windows().windows[index].style & WS_CLIPCHILDREN);
}

// Takes screen `area` out of the update regions of `root` and, with `descendants`, of every
// window below it.
void ValidateTreeLocked(ScreenState &s, uint32_t root, const RectList &area, bool descendants) {
    WindowTable &t = Windows();
    RECTL r = WindowScreenRect(root);
    std::vector<std::pair<uint32_t, POINTL>> todo{{root, POINTL{r.xLeft, r.yBottom}}};
    while (!todo.empty()) {
        auto [index, origin] = todo.back();
        todo.pop_back();
        RectList u = LoadUpdate(s, index);
        if (!u.Empty()) {
            RectList local = area;
            local.Offset(-origin.x, -origin.y);
            u.Subtract(local);
            StoreUpdate(s, index, u);
        }
        if (!descendants) break;
        for (uint32_t c = t.windows[index].firstChild; c; c = t.windows[c].next)
            todo.push_back({c, POINTL{origin.x + t.windows[c].x, origin.y + t.windows[c].y}});
    }
}

// The windows at and below `root` that have an update region, parents before children.
void CollectPendingLocked(ScreenState &s, uint32_t root, std::vector<HWND> &out) {
    WindowTable &t = Windows();
    std::vector<uint32_t> todo{root};
    while (!todo.empty()) {
        uint32_t index = todo.back();
        todo.pop_back();
        if (!LoadUpdate(s, index).Empty()) out.push_back(WindowHandle(t, index));
        // Pushed bottom first, so the top child is taken next, as the z-order goes.
        std::vector<uint32_t> children;
        for (uint32_t c = t.windows[index].firstChild; c; c = t.windows[c].next)
            children.push_back(c);
        todo.insert(todo.end(), children.rbegin(), children.rend());
    }
}

}  // namespace

extern "C" {

PMAPI BOOL APIENTRY WinInvalidateRect(HWND hwnd, PRECTL prcl, BOOL fIncludeChildren) {
    if (!Screen() || !SessionHead()) return FALSE;
    uint32_t index;
    RectList area;
    bool descendants;
    {
        SessionLock lock;
        index = WindowIndexOf(hwnd ? hwnd : HWND_DESKTOP);
        if (!index || index == kObjectIndex) return FALSE;
        area = WindowAreaLocked(index, prcl);
        descendants = index == kDesktopIndex || fIncludeChildren || DrawsOverChildrenLocked(index);
    }
    Invalidate(index, area, descendants);
    return TRUE;
}

PMAPI BOOL APIENTRY WinValidateRect(HWND hwnd, PRECTL prcl, BOOL fIncludeChildren) {
    ScreenState *s = Screen();
    if (!s || !SessionHead()) return FALSE;
    SessionLock lock;
    uint32_t index = WindowIndexOf(hwnd);
    if (!index || index == kObjectIndex) return FALSE;
    ValidateTreeLocked(*s, index, WindowAreaLocked(index, prcl),
                       fIncludeChildren || DrawsOverChildrenLocked(index));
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
