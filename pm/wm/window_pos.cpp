// Window geometry: positions and sizes relative to the parent, z-order among siblings,
// showing and hiding, enabling, mapping points between windows, hit testing by point,
// and the enumeration of a window's children.
#include <cstring>

#include "core/process_info.h"
#include "wm/focus.h"
#include "wm/process.h"
#include "wm/thread_state.h"
#include "wm/upcalls.h"
#include "wm/window_table.h"

namespace pm {

RECTL WindowScreenRect(uint32_t index) {
    WindowTable &t = Windows();
    const Window &w = t.windows[index];
    LONG x = 0, y = 0;
    for (uint32_t i = index; i && i != kDesktopIndex; i = t.windows[i].parent) {
        x += t.windows[i].x;
        y += t.windows[i].y;
    }
    return RECTL{x, y, x + w.cx, y + w.cy};
}

uint32_t WindowDepthLocked(uint32_t index) {
    uint32_t depth = 0;
    for (uint32_t i = Windows().windows[index].parent; i; i = Windows().windows[i].parent) ++depth;
    return depth;
}

bool WindowReallyVisible(uint32_t index) {
    WindowTable &t = Windows();
    for (uint32_t i = index; i; i = t.windows[i].parent) {
        if (!(t.windows[i].style & WS_VISIBLE)) return false;
        if (i == kDesktopIndex) return true;
    }
    return false;  // not under the desktop (the object window's tree)
}

namespace {
// Offset of a window's origin on the screen (under the lock).
POINTL ScreenOrigin(uint32_t index) {
    RECTL r = WindowScreenRect(index);
    return POINTL{r.xLeft, r.yBottom};
}

uint32_t HitTestLocked(uint32_t index, LONG x, LONG y, bool children) {
    WindowTable &t = Windows();
    const Window &w = t.windows[index];
    if (x < 0 || y < 0 || x >= w.cx || y >= w.cy) return 0;
    // Down the visible children that hold the point, topmost first, as deep as asked.
    for (uint32_t at = index;;) {
        uint32_t hit = 0;
        for (uint32_t c = t.windows[at].firstChild; c && !hit; c = t.windows[c].next) {
            const Window &cw = t.windows[c];
            if (!(cw.style & WS_VISIBLE)) continue;
            LONG cx = x - cw.x, cy = y - cw.y;
            if (cx < 0 || cy < 0 || cx >= cw.cx || cy >= cw.cy) continue;
            hit = c;
            x = cx;
            y = cy;
        }
        if (!hit || !children) return hit ? hit : at;
        at = hit;
    }
}
}  // namespace

}  // namespace pm

using namespace pm;

PM_EXTERN_C PMAPI BOOL APIENTRY WinQueryWindowPos(HWND hwnd, PSWP pswp) {
    if (!pswp || !InSession()) return FALSE;
    SessionLock lock;
    uint32_t i = CheckedWindowIndex(hwnd);
    if (!i) return FALSE;
    WindowTable &t = Windows();
    const Window &w = t.windows[i];
    *pswp = SWP{};
    if (w.style & WS_MINIMIZED) pswp->fl |= SWP_MINIMIZE;
    if (w.style & WS_MAXIMIZED) pswp->fl |= SWP_MAXIMIZE;
    pswp->x = w.x;
    pswp->y = w.y;
    pswp->cx = w.cx;
    pswp->cy = w.cy;
    pswp->hwndInsertBehind = w.prev ? WindowHandle(t, w.prev) : HWND_TOP;
    pswp->hwnd = WindowHandle(t, i);
    return TRUE;
}

namespace {

// What one WinSetWindowPos changed, gathered under the lock and acted on after it.
struct PosChange {
    bool wasVisible = false, nowVisible = false;
    bool moved = false, sized = false, restacked = false, showChanged = false;
    RECTL oldRect{};
    SWP aswp[2]{};  // new and old position, as WM_WINDOWPOSCHANGED carries them
    bool Changed() const { return moved || sized || restacked || showChanged; }
};

// Applies the position, size, z-order and show state of `swp` to window `i` (under the
// lock) and records what changed.
void ApplyWindowPosLocked(uint32_t i, const SWP &swp, PosChange &c) {
    WindowTable &t = Windows();
    Window &w = t.windows[i];
    HWND hwnd = swp.hwnd;
    ULONG fl = swp.fl;
    c.wasVisible = WindowReallyVisible(i);
    c.oldRect = WindowScreenRect(i);
    c.aswp[1] =
        SWP{0, w.cy, w.cx, w.y, w.x, w.prev ? WindowHandle(t, w.prev) : HWND_TOP, hwnd, 0, 0};
    if ((fl & SWP_MOVE) && (w.x != swp.x || w.y != swp.y)) {
        w.x = swp.x;
        w.y = swp.y;
        c.moved = true;
    }
    if ((fl & SWP_SIZE) && (w.cx != swp.cx || w.cy != swp.cy)) {
        w.cx = swp.cx;
        w.cy = swp.cy;
        c.sized = true;
    }
    if ((fl & SWP_ZORDER) && w.parent) {
        HWND behind = swp.hwndInsertBehind;
        uint32_t b = behind == HWND_TOP      ? 0
                     : behind == HWND_BOTTOM ? kLinkBottom
                                             : WindowIndexOf(behind);
        if (b == 0 || b == kLinkBottom || (b != i && t.windows[b].parent == w.parent)) {
            uint32_t oldPrev = w.prev;
            RelinkWindowLocked(i, w.parent, b);
            c.restacked = w.prev != oldPrev || b == kLinkBottom;
        }
    }
    if ((fl & SWP_SHOW) && !(w.style & WS_VISIBLE)) {
        w.style |= WS_VISIBLE;
        c.showChanged = true;
    } else if ((fl & SWP_HIDE) && (w.style & WS_VISIBLE)) {
        w.style &= ~WS_VISIBLE;
        c.showChanged = true;
    }
    if (fl & SWP_MINIMIZE) w.style = (w.style | WS_MINIMIZED) & ~WS_MAXIMIZED;
    if (fl & SWP_MAXIMIZE) w.style = (w.style | WS_MAXIMIZED) & ~WS_MINIMIZED;
    if (fl & SWP_RESTORE) w.style &= ~(WS_MINIMIZED | WS_MAXIMIZED);
    c.nowVisible = WindowReallyVisible(i);
    c.aswp[0] =
        SWP{fl, w.cy, w.cx, w.y, w.x, w.prev ? WindowHandle(t, w.prev) : HWND_TOP, hwnd, 0, 0};
    if (!c.moved) c.aswp[0].fl &= ~SWP_MOVE;
    if (!c.sized) c.aswp[0].fl &= ~SWP_SIZE;
}

// Fills what a move or size leaves as it is with the window's current values, as
// WM_ADJUSTWINDOWPOS shows them (under the lock).
void FillUnchangedLocked(uint32_t i, SWP &swp) {
    WindowTable &t = Windows();
    const Window &w = t.windows[i];
    if (!(swp.fl & SWP_MOVE)) {
        swp.x = w.x;
        swp.y = w.y;
    }
    if (!(swp.fl & SWP_SIZE)) {
        swp.cx = w.cx;
        swp.cy = w.cy;
    }
    if (!(swp.fl & SWP_ZORDER)) swp.hwndInsertBehind = w.prev ? WindowHandle(t, w.prev) : HWND_TOP;
}

// Whether `swp` moves or sizes window `i`; `rects` gets its old and new rectangle (parent
// coordinates), as WM_CALCVALIDRECTS carries them (under the lock).
bool ReshapeLocked(uint32_t i, const SWP &swp, RECTL (&rects)[2]) {
    const Window &w = Windows().windows[i];
    LONG x = (swp.fl & SWP_MOVE) ? swp.x : w.x, y = (swp.fl & SWP_MOVE) ? swp.y : w.y;
    LONG cx = (swp.fl & SWP_SIZE) ? swp.cx : w.cx, cy = (swp.fl & SWP_SIZE) ? swp.cy : w.cy;
    rects[0] = RECTL{w.x, w.y, w.x + w.cx, w.y + w.cy};
    rects[1] = RECTL{x, y, x + cx, y + cy};
    return x != w.x || y != w.y || cx != w.cx || cy != w.cy;
}

}  // namespace

PM_EXTERN_C PMAPI BOOL APIENTRY WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, LONG x, LONG y,
                                                LONG cx, LONG cy, ULONG fl) {
    uint32_t i = WindowIndexOf(hwnd);
    if (!i || i == kDesktopIndex || i == kObjectIndex) {
        SetError(PMERR_INVALID_HWND);
        return FALSE;
    }
    hwnd = WindowHandle(Windows(), i);
    SWP swp{fl, cy, cx, y, x, hwndInsertBehind, hwnd, 0, 0};
    // A move, a size or a change to or from the minimised or maximised state is offered to
    // the window first (a frame says there where each state puts it).
    if ((fl & (SWP_MOVE | SWP_SIZE | SWP_MINIMIZE | SWP_MAXIMIZE | SWP_RESTORE)) &&
        !(fl & SWP_NOADJUST)) {
        {
            SessionLock lock;
            if (WindowIndexOf(hwnd) != i) return FALSE;
            FillUnchangedLocked(i, swp);
        }
        WinSendMsg(hwnd, WM_ADJUSTWINDOWPOS, MPFROMP(&swp), 0);
    }
    fl = swp.fl;
    swp.hwnd = hwnd;
    // A move or size asks the window what of its old contents stays valid; without either,
    // all of it does.
    ULONG validFlags = CVR_ALIGNLEFT | CVR_ALIGNBOTTOM;
    RECTL rects[2];
    bool reshaped;
    {
        SessionLock lock;
        if (WindowIndexOf(hwnd) != i) return FALSE;
        reshaped = ReshapeLocked(i, swp, rects);
    }
    if (reshaped)
        validFlags =
            SHORT1FROMMR(WinSendMsg(hwnd, WM_CALCVALIDRECTS, MPFROMP(rects), MPFROMP(&swp)));
    WindowPosPaintFn paint = WindowPosPaintHandler();
    WindowPosNote note;
    PosChange c;
    {
        SessionLock lock;
        if (WindowIndexOf(hwnd) != i) return FALSE;
        if (paint) paint(i, WindowPosStep::kBefore, validFlags, note);
        ApplyWindowPosLocked(i, swp, c);
    }
    if (c.Changed() && (c.wasVisible || c.nowVisible)) {
        if (paint)
            paint(i, WindowPosStep::kAfter, validFlags, note);
        else if (GeometryChangeFn fn = GeometryChangeHandler())
            fn(i, c.oldRect, c.wasVisible);
    }
    if (c.showChanged) WinSendMsg(hwnd, WM_SHOW, MPFROMSHORT((fl & SWP_SHOW) ? TRUE : FALSE), 0);
    if (c.Changed() || (fl & (SWP_MINIMIZE | SWP_MAXIMIZE | SWP_RESTORE)))
        WinSendMsg(hwnd, WM_WINDOWPOSCHANGED, MPFROMP(c.aswp), MPFROMLONG(0));
    // What became visible of the window itself is painted after it has heard of the change.
    if (paint) paint(i, WindowPosStep::kDone, validFlags, note);
    if (c.showChanged && (fl & SWP_HIDE)) PassActivationAfterHide(i);
    if (fl & SWP_ACTIVATE) WinSetActiveWindow(HWND_DESKTOP, hwnd);
    return TRUE;
}

PM_EXTERN_C PMAPI BOOL APIENTRY WinQueryWindowRect(HWND hwnd, PRECTL prcl) {
    if (!prcl || !InSession()) return FALSE;
    SessionLock lock;
    uint32_t i = CheckedWindowIndex(hwnd);
    if (!i) return FALSE;
    const Window &w = Windows().windows[i];
    *prcl = RECTL{0, 0, w.cx, w.cy};
    return TRUE;
}

PM_EXTERN_C PMAPI BOOL APIENTRY WinMapWindowPoints(HWND hwndFrom, HWND hwndTo, PPOINTL prgptl,
                                                   LONG cwpt) {
    if (!InSession() || (!prgptl && cwpt > 0) || cwpt < 0) return FALSE;
    SessionLock lock;
    uint32_t from = WindowIndexOf(hwndFrom ? hwndFrom : HWND_DESKTOP);
    uint32_t to = WindowIndexOf(hwndTo ? hwndTo : HWND_DESKTOP);
    if (!from || !to) {
        SetError(PMERR_INVALID_HWND);
        return FALSE;
    }
    POINTL a = ScreenOrigin(from), b = ScreenOrigin(to);
    for (LONG k = 0; k < cwpt; ++k) {
        prgptl[k].x += a.x - b.x;
        prgptl[k].y += a.y - b.y;
    }
    return TRUE;
}

PM_EXTERN_C PMAPI HWND APIENTRY WinWindowFromPoint(HWND hwnd, PPOINTL pptl, BOOL fChildren) {
    if (!pptl || !InSession()) return 0;
    SessionLock lock;
    uint32_t i = CheckedWindowIndex(hwnd);
    if (!i) return 0;
    return WindowHandle(Windows(), HitTestLocked(i, pptl->x, pptl->y, fChildren != FALSE));
}

PM_EXTERN_C PMAPI BOOL APIENTRY WinEnableWindow(HWND hwnd, BOOL fEnable) {
    if (!InSession()) return FALSE;
    bool changed;
    {
        SessionLock lock;
        uint32_t i = CheckedWindowIndex(hwnd);
        if (!i) return FALSE;
        Window &w = Windows().windows[i];
        ULONG old = w.style;
        if (fEnable)
            w.style &= ~WS_DISABLED;
        else
            w.style |= WS_DISABLED;
        changed = old != w.style;
    }
    if (changed) WinSendMsg(hwnd, WM_ENABLE, MPFROMSHORT(fEnable ? TRUE : FALSE), 0);
    return TRUE;
}

PM_EXTERN_C PMAPI BOOL APIENTRY WinIsWindowEnabled(HWND hwnd) {
    if (!InSession()) return FALSE;
    SessionLock lock;
    uint32_t i = WindowIndexOf(hwnd);
    return i && !(Windows().windows[i].style & WS_DISABLED) ? TRUE : FALSE;
}

PM_EXTERN_C PMAPI BOOL APIENTRY WinShowWindow(HWND hwnd, BOOL fShow) {
    return WinSetWindowPos(hwnd, 0, 0, 0, 0, 0, fShow ? SWP_SHOW : SWP_HIDE);
}

PM_EXTERN_C PMAPI BOOL APIENTRY WinIsWindowVisible(HWND hwnd) {
    if (!InSession()) return FALSE;
    SessionLock lock;
    uint32_t i = WindowIndexOf(hwnd);
    return i && WindowReallyVisible(i) ? TRUE : FALSE;
}

PM_EXTERN_C PMAPI HENUM APIENTRY WinBeginEnumWindows(HWND hwnd) {
    if (!InSession()) return 0;
    SessionLock lock;
    uint32_t i = CheckedWindowIndex(hwnd);
    if (!i) return 0;
    WindowTable &t = Windows();
    for (uint32_t e = 1; e < kMaxEnums; ++e) {
        WindowEnum &en = t.enums[e];
        if (en.used) continue;
        en.used = 1;
        en.gen = FirstGen(HandleKind::Enum, en.gen);
        en.pid = CurrentPid();
        en.count = en.pos = 0;
        for (uint32_t c = t.windows[i].firstChild; c && en.count < kEnumMax; c = t.windows[c].next)
            en.items[en.count++] = WindowHandle(t, c);
        return MakeHandle(HandleKind::Enum, en.gen, e);
    }
    SetError(PMERR_PARAMETER_OUT_OF_RANGE);
    return 0;
}

namespace {
WindowEnum *EnumOf(HENUM henum) {
    if (!HandleIs(HandleKind::Enum, henum)) return nullptr;
    uint32_t e = HandleIndex(henum);
    if (e == 0 || e >= kMaxEnums) return nullptr;
    WindowEnum &en = Windows().enums[e];
    if (!en.used || !HandleMatches(HandleKind::Enum, henum, en.gen)) return nullptr;
    return &en;
}
}  // namespace

PM_EXTERN_C PMAPI HWND APIENTRY WinGetNextWindow(HENUM henum) {
    if (!InSession()) return 0;
    SessionLock lock;
    WindowEnum *en = EnumOf(henum);
    if (!en) {
        SetError(PMERR_INVALID_HENUM);
        return 0;
    }
    while (en->pos < en->count) {
        HWND h = en->items[en->pos++];
        if (WindowIndexOf(h)) return h;  // windows destroyed meanwhile are skipped
    }
    return 0;
}

PM_EXTERN_C PMAPI BOOL APIENTRY WinEndEnumWindows(HENUM henum) {
    if (!InSession()) return FALSE;
    SessionLock lock;
    WindowEnum *en = EnumOf(henum);
    if (!en) {
        SetError(PMERR_INVALID_HENUM);
        return FALSE;
    }
    en->used = 0;
    en->gen = NextGen(HandleKind::Enum, en->gen);
    return TRUE;
}

PM_EXTERN_C PMAPI HWND APIENTRY WinQueryDesktopWindow(HAB, HDC) {
    if (!InSession()) return 0;
    SessionLock lock;
    return WindowIndexOf(HWND_DESKTOP) ? WindowHandle(Windows(), kDesktopIndex) : 0;
}

PM_EXTERN_C PMAPI HWND APIENTRY WinQueryObjectWindow(HWND) {
    if (!InSession()) return 0;
    SessionLock lock;
    return WindowIndexOf(HWND_OBJECT) ? WindowHandle(Windows(), kObjectIndex) : 0;
}
