// Windows: the table slots behind handles, creation with WM_CREATE, destruction with
// WM_DESTROY (each window before its children), the window relations and window text.
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/futex.h"
#include "core/process_info.h"
#include "wm/focus.h"
#include "wm/layer_tools.h"
#include "wm/process.h"
#include "wm/queue_table.h"
#include "wm/thread_state.h"
#include "wm/upcalls.h"
#include "wm/window_table.h"

namespace pm {

namespace {
void LinkChildLocked(uint32_t parent, uint32_t index, uint32_t behind) {
    WindowTable &t = Windows();
    Window &p = t.windows[parent];
    Window &w = t.windows[index];
    w.parent = parent;
    if (behind == kLinkBottom) {
        w.next = 0;
        w.prev = p.lastChild;
        if (p.lastChild)
            t.windows[p.lastChild].next = index;
        else
            p.firstChild = index;
        p.lastChild = index;
    } else if (behind && t.windows[behind].parent == parent && behind != index) {
        Window &b = t.windows[behind];
        w.prev = behind;
        w.next = b.next;
        if (b.next)
            t.windows[b.next].prev = index;
        else
            p.lastChild = index;
        b.next = index;
    } else {
        w.prev = 0;
        w.next = p.firstChild;
        if (p.firstChild)
            t.windows[p.firstChild].prev = index;
        else
            p.lastChild = index;
        p.firstChild = index;
    }
}
}  // namespace

uint32_t WindowIndexOf(HWND hwnd) {
    if (!InSession()) return 0;
    uint32_t i;
    if (hwnd == HWND_DESKTOP)
        i = kDesktopIndex;
    else if (hwnd == HWND_OBJECT)
        i = kObjectIndex;
    else if (HandleIs(HandleKind::Window, hwnd))
        i = HandleIndex(hwnd);
    else
        return 0;
    if (i == 0 || i >= kMaxWindows) return 0;
    const Window &w = Windows().windows[i];
    uint32_t state = __atomic_load_n(&w.state, __ATOMIC_ACQUIRE);
    if (state == kWindowFree) return 0;
    if (hwnd > HWND_THREADCAPTURE &&
        !HandleMatches(HandleKind::Window, hwnd, __atomic_load_n(&w.gen, __ATOMIC_ACQUIRE)))
        return 0;
    return i;
}

uint32_t CheckedWindowIndex(HWND hwnd) {
    uint32_t i = WindowIndexOf(hwnd);
    if (!i) SetError(PMERR_INVALID_HWND);
    return i;
}

void UnlinkWindowLocked(uint32_t index) {
    WindowTable &t = Windows();
    Window &w = t.windows[index];
    if (!w.parent) return;
    Window &p = t.windows[w.parent];
    if (w.prev)
        t.windows[w.prev].next = w.next;
    else
        p.firstChild = w.next;
    if (w.next)
        t.windows[w.next].prev = w.prev;
    else
        p.lastChild = w.prev;
    w.parent = w.next = w.prev = 0;
}

void RelinkWindowLocked(uint32_t index, uint32_t parent, uint32_t behind) {
    UnlinkWindowLocked(index);
    LinkChildLocked(parent, index, behind);
}

namespace {
// Frees one window whose children are gone already.
void FreeLeafWindowLocked(uint32_t index, Waker &waker) {
    WindowTable &t = Windows();
    Window &w = t.windows[index];
    uint32_t h = WindowHandle(t, index);
    PurgeWindowLocked(h, waker);
    UnlinkWindowLocked(index);
    if (t.focus == h) t.focus = 0;
    if (t.active == h) t.active = 0;
    if (t.capture == h) t.capture = 0;
    if (t.lockUpdate == h) t.lockUpdate = 0;
    uint32_t gen = w.gen;
    std::memset(&w, 0, sizeof w);
    __atomic_store_n(&w.gen, NextGen(HandleKind::Window, gen), __ATOMIC_RELEASE);
    if (index < t.nextFree) t.nextFree = index;
}
}  // namespace

void FreeWindowLocked(uint32_t index, Waker &waker) {
    WindowTable &t = Windows();
    if (t.windows[index].state == kWindowFree) return;
    // Deepest first, without recursion: go down to a window without children, free it, and
    // go on from its parent until `index` itself is free.
    uint32_t i = index;
    for (;;) {
        while (t.windows[i].firstChild) i = t.windows[i].firstChild;
        uint32_t parent = t.windows[i].parent;
        bool last = i == index;
        FreeLeafWindowLocked(i, waker);
        if (last) return;
        i = parent;
    }
}

// Allocates and links a window (under the lock); 0 when the table is full.
uint32_t AllocWindowLocked(uint32_t parent, uint32_t cls, uint32_t behind) {
    WindowTable &t = Windows();
    uint32_t start = t.nextFree > kObjectIndex ? t.nextFree : kObjectIndex + 1;
    for (uint32_t n = 0; n < kMaxWindows; ++n) {
        uint32_t i = start + n;
        if (i >= kMaxWindows)
            i = kObjectIndex + 1 + (i - kMaxWindows) % (kMaxWindows - kObjectIndex - 1);
        Window &w = t.windows[i];
        if (w.state != kWindowFree) continue;
        uint32_t gen = FirstGen(HandleKind::Window, w.gen);
        std::memset(&w, 0, sizeof w);
        w.gen = gen;
        w.cls = cls;
        if (parent) LinkChildLocked(parent, i, behind);
        __atomic_store_n(&w.state, kWindowLive, __ATOMIC_RELEASE);
        t.nextFree = i + 1;
        if (i + 1 > t.highWater) t.highWater = i + 1;
        return i;
    }
    return 0;
}

// The window procedure of a window as a callable, or nullptr.
PFNWP WindowProcOf(uint32_t index) {
    return reinterpret_cast<PFNWP>(
        __atomic_load_n(&Windows().windows[index].pfnwp, __ATOMIC_ACQUIRE));
}

// Whether the window belongs to the calling thread (safe without the lock).
bool IsOwnWindow(uint32_t index) {
    const Window &w = Windows().windows[index];
    return __atomic_load_n(&w.sysTid, __ATOMIC_RELAXED) == MySysTid() &&
           __atomic_load_n(&w.pid, __ATOMIC_RELAXED) == CurrentPid();
}

void SetWindowTextLocked(uint32_t index, const char *text, size_t len) {
    Window &w = Windows().windows[index];
    if (len > kWindowTextMax - 1) len = kWindowTextMax - 1;
    if (text && len) std::memcpy(w.text, text, len);
    w.text[len] = '\0';
    w.textLen = static_cast<uint32_t>(len);
}

namespace {
// The procedure of the desktop and object windows: they are never closed by a message.
MRESULT EXPENTRY SystemWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_CLOSE || msg == WM_QUIT) return 0;
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}
}  // namespace

bool CreateSystemWindows() {
    ThreadState &self = Self();
    if (!self.hmq) return false;
    SessionLock lock;
    WindowTable &t = Windows();
    const char *names[] = {"#32766", "#32767"};
    for (uint32_t k = 0; k < 2; ++k) {
        uint32_t i = k == 0 ? kDesktopIndex : kObjectIndex;
        Window &w = t.windows[i];
        uint32_t gen = FirstGen(HandleKind::Window, w.gen);
        std::memset(&w, 0, sizeof w);
        w.gen = gen;
        w.hmq = self.hmq;
        w.hab = self.hab;
        w.pid = CurrentPid();
        w.sysTid = MySysTid();
        w.tid = self.tid;
        w.style = k == 0 ? WS_VISIBLE : 0;
        w.cx = k == 0 ? t.screenCx : 0;
        w.cy = k == 0 ? t.screenCy : 0;
        w.pfnwp = reinterpret_cast<uint64_t>(&SystemWindowProc);
        // The class entries of the system windows, owned by the shell.
        WindowClass &c = t.classes[k + 1];
        c.used = 1;
        c.pid = CurrentPid();
        c.style = CS_PUBLIC;
        c.pfnwp = w.pfnwp;
        std::snprintf(c.name, sizeof c.name, "%s", names[k]);
        w.cls = k + 1;
        __atomic_store_n(&w.state, kWindowLive, __ATOMIC_RELEASE);
    }
    if (t.highWater <= kObjectIndex) t.highWater = kObjectIndex + 1;
    return true;
}

}  // namespace pm

using namespace pm;

namespace {

// How many levels a window and its descendants span (1 for a window without children),
// walked without recursion (under the lock).
uint32_t SubtreeHeightLocked(uint32_t root) {
    WindowTable &t = Windows();
    uint32_t height = 0;
    std::vector<std::pair<uint32_t, uint32_t>> todo{{root, 1}};
    while (!todo.empty()) {
        auto [i, level] = todo.back();
        todo.pop_back();
        if (level > height) height = level;
        for (uint32_t c = t.windows[i].firstChild; c; c = t.windows[c].next)
            todo.push_back({c, level + 1});
    }
    return height;
}

// The windows WinDestroyWindow of `root` sends WM_DESTROY to, each before its children and
// the children from the top of the z-order, marking them as going (under the lock). Windows
// already on their way, with everything below them, are left to the call destroying them.
// The walk keeps its place in a list of its own, not on the stack.
std::vector<HWND> DestroyOrderLocked(uint32_t root) {
    WindowTable &t = Windows();
    std::vector<HWND> order;
    std::vector<uint32_t> todo{root};
    std::vector<uint32_t> children;
    while (!todo.empty()) {
        uint32_t i = todo.back();
        todo.pop_back();
        Window &w = t.windows[i];
        if (i != root && w.state != kWindowLive) continue;
        w.state = kWindowDying;
        order.push_back(WindowHandle(t, i));
        // Pushed bottom first, so the top child is taken next.
        children.clear();
        for (uint32_t c = w.firstChild; c; c = t.windows[c].next) children.push_back(c);
        todo.insert(todo.end(), children.rbegin(), children.rend());
    }
    return order;
}

// The window a WinCreateWindow call asks for, as the table records it.
struct NewWindow {
    HWND parent, owner, insertBehind;
    uint32_t cls;
    ULONG style, id;
    LONG x, y, cx, cy;
    PCSZ text;
};

// Allocates, links and fills in a window of the class `className` (under the lock); 0
// with the error recorded.
uint32_t RecordWindowLocked(NewWindow &nw, const char *className, const ThreadState &self) {
    WindowTable &t = Windows();
    uint32_t parent = WindowIndexOf(nw.parent ? nw.parent : HWND_OBJECT);
    if (!parent) {
        SetError(PMERR_INVALID_HWND);
        return 0;
    }
    if (WindowDepthLocked(parent) + 1 > kMaxWindowDepth) {
        SetError(PMERR_PARAMETER_OUT_OF_RANGE);
        return 0;
    }
    nw.cls = FindClassLocked(CurrentPid(), className);
    if (!nw.cls) {
        SetError(PMERR_INVALID_CLASS);
        return 0;
    }
    uint32_t behind = 0;
    if (nw.insertBehind == HWND_BOTTOM)
        behind = kLinkBottom;
    else if (nw.insertBehind && nw.insertBehind != HWND_TOP)
        behind = WindowIndexOf(nw.insertBehind);
    uint32_t index = AllocWindowLocked(parent, nw.cls, behind);
    if (!index) {
        SetError(PMERR_PARAMETER_OUT_OF_RANGE);
        return 0;
    }
    Window &w = t.windows[index];
    const WindowClass &c = t.classes[nw.cls];
    w.hmq = self.hmq;
    w.hab = self.hab;
    w.pid = CurrentPid();
    w.sysTid = MySysTid();
    w.tid = self.tid;
    uint32_t owner = nw.owner ? WindowIndexOf(nw.owner) : 0;
    w.owner = owner ? WindowHandle(t, owner) : 0;
    w.id = nw.id;
    // The class styles that act on the window are kept with its own.
    w.style = nw.style | (c.style & (CS_CLIPCHILDREN | CS_CLIPSIBLINGS | CS_PARENTCLIP |
                                     CS_SAVEBITS | CS_SYNCPAINT));
    w.x = nw.x;
    w.y = nw.y;
    w.cx = nw.cx;
    w.cy = nw.cy;
    w.pfnwp = c.pfnwp;
    if (nw.text) SetWindowTextLocked(index, nw.text, std::strlen(nw.text));
    return index;
}

// WM_CREATE with the CREATESTRUCT of the call; false when the window refused to be made.
bool SendCreate(HWND hwnd, const NewWindow &nw, PCSZ pszClass, PVOID pCtlData, PVOID pPresParams) {
    CREATESTRUCT cs{};
    cs.pPresParams = pPresParams;
    cs.pCtlData = pCtlData;
    cs.id = nw.id;
    cs.hwndInsertBehind = nw.insertBehind;
    cs.hwndOwner = nw.owner;
    cs.cy = nw.cy;
    cs.cx = nw.cx;
    cs.y = nw.y;
    cs.x = nw.x;
    cs.flStyle = nw.style;
    cs.pszText = const_cast<PSZ>(nw.text);
    cs.pszClass = const_cast<PSZ>(pszClass);
    cs.hwndParent = nw.parent;
    return !WinSendMsg(hwnd, WM_CREATE, MPFROMP(pCtlData), MPFROMP(&cs));
}

}  // namespace

PM_EXTERN_C PMAPI HWND APIENTRY WinCreateWindow(HWND hwndParent, PCSZ pszClass, PCSZ pszName,
                                                ULONG flStyle, LONG x, LONG y, LONG cx, LONG cy,
                                                HWND hwndOwner, HWND hwndInsertBehind, ULONG id,
                                                PVOID pCtlData, PVOID pPresParams) {
    ThreadState &self = Self();
    if (!InSession() || !self.thread) {
        SetError(PMERR_INVALID_HAB);
        return 0;
    }
    if (!self.hmq) {
        SetError(PMERR_NO_MSG_QUEUE);
        return 0;
    }
    char name[kClassNameMax];
    if (!ClassNameOf(pszClass, name)) {
        SetError(PMERR_INVALID_CLASS);
        return 0;
    }
    NewWindow nw{hwndParent, hwndOwner, hwndInsertBehind, 0, flStyle, id, x, y, cx, cy, pszName};
    HWND hwnd = 0;
    uint32_t index = 0;
    {
        SessionLock lock;
        index = RecordWindowLocked(nw, name, self);
        if (!index) return 0;
        hwnd = WindowHandle(Windows(), index);
    }
    if (pPresParams)
        if (PresParamsFn keep = PresParamsHandler()) keep(hwnd, pPresParams);
    if (!SendCreate(hwnd, nw, pszClass, pCtlData, pPresParams)) {
        WinDestroyWindow(hwnd);
        SetError(PMERR_INVALID_PARAMETER);
        return 0;
    }
    if (!WindowIndexOf(hwnd)) return 0;
    if (cx || cy) WinSendMsg(hwnd, WM_SIZE, MPFROM2SHORT(0, 0), MPFROM2SHORT(cx, cy));
    if (flStyle & WS_VISIBLE) {
        if (GeometryChangeFn fn = GeometryChangeHandler()) {
            RECTL empty{};
            fn(index, empty, false);
        }
    }
    return hwnd;
}

PM_EXTERN_C PMAPI BOOL APIENTRY WinDestroyWindow(HWND hwnd) {
    uint32_t index = WindowIndexOf(hwnd);
    if (!index || index == kDesktopIndex || index == kObjectIndex) {
        SetError(PMERR_INVALID_HWND);
        return FALSE;
    }
    if (!IsOwnWindow(index)) {
        SetError(PMERR_CALL_FROM_WRONG_THREAD);
        return FALSE;
    }
    hwnd = WindowHandle(Windows(), index);
    {
        SessionLock lock;
        Window &w = Windows().windows[index];
        if (w.state == kWindowDying) return TRUE;  // already on its way
        w.state = kWindowDying;
    }
    // The focus and the activation leave first, with their messages.
    GiveUpFocusBeforeDestroy(index);
    RECTL oldRect{};
    bool wasVisible = false;
    std::vector<HWND> order;
    {
        SessionLock lock;
        if (WindowIndexOf(hwnd) != index) return TRUE;  // released meanwhile
        WindowTable &t = Windows();
        Window &w = t.windows[index];
        wasVisible = WindowReallyVisible(index);
        oldRect = WindowScreenRect(index);
        w.style &= ~WS_VISIBLE;
        order = DestroyOrderLocked(index);
    }
    if (wasVisible) {
        if (GeometryChangeFn fn = GeometryChangeHandler()) fn(index, oldRect, true);
    }
    // WM_DESTROY to each window before its children, while they all still exist; then the
    // whole tree is freed.
    for (HWND h : order)
        if (WindowIndexOf(h)) WinSendMsg(h, WM_DESTROY, 0, 0);
    Waker waker;
    SessionLock lock;
    if (WindowIndexOf(hwnd) == index) {
        FreeWindowLocked(index, waker);
    }
    return TRUE;
}

PM_EXTERN_C PMAPI HWND APIENTRY WinQueryWindow(HWND hwnd, LONG cmd) {
    if (!InSession()) return 0;
    SessionLock lock;
    uint32_t i = CheckedWindowIndex(hwnd);
    if (!i) return 0;
    WindowTable &t = Windows();
    const Window &w = t.windows[i];
    switch (cmd) {
        case QW_PARENT:
            return WindowHandle(t, w.parent);
        case QW_OWNER:
            return WindowIndexOf(w.owner) ? w.owner : 0;
        case QW_TOP:
            return WindowHandle(t, w.firstChild);
        case QW_BOTTOM:
            return WindowHandle(t, w.lastChild);
        case QW_NEXT:
            return WindowHandle(t, w.next);
        case QW_PREV:
            return WindowHandle(t, w.prev);
        case QW_FRAMEOWNER: {
            uint32_t o = WindowIndexOf(w.owner);
            while (o && t.windows[o].parent != w.parent) o = t.windows[o].parent;
            return WindowHandle(t, o);
        }
        case QW_NEXTTOP:
        case QW_PREVTOP: {
            // The next (previous) window of the same parent in z-order, wrapping around.
            uint32_t p = w.parent;
            if (!p) return 0;
            uint32_t n = cmd == QW_NEXTTOP ? (w.next ? w.next : t.windows[p].firstChild)
                                           : (w.prev ? w.prev : t.windows[p].lastChild);
            return WindowHandle(t, n);
        }
        default:
            SetError(PMERR_PARAMETER_OUT_OF_RANGE);
            return 0;
    }
}

PM_EXTERN_C PMAPI HWND APIENTRY WinWindowFromID(HWND hwndParent, ULONG id) {
    if (!InSession()) return 0;
    SessionLock lock;
    uint32_t p = CheckedWindowIndex(hwndParent);
    if (!p) return 0;
    WindowTable &t = Windows();
    for (uint32_t c = t.windows[p].firstChild; c; c = t.windows[c].next)
        if (t.windows[c].id == id) return WindowHandle(t, c);
    return 0;
}

PM_EXTERN_C PMAPI BOOL APIENTRY WinIsWindow(HAB, HWND hwnd) {
    return WindowIndexOf(hwnd) ? TRUE : FALSE;
}

PM_EXTERN_C PMAPI BOOL APIENTRY WinIsChild(HWND hwnd, HWND hwndParent) {
    if (!InSession()) return FALSE;
    SessionLock lock;
    uint32_t i = WindowIndexOf(hwnd), p = WindowIndexOf(hwndParent);
    if (!i || !p) return FALSE;
    for (; i; i = Windows().windows[i].parent)
        if (i == p) return TRUE;
    return FALSE;
}

PM_EXTERN_C PMAPI BOOL APIENTRY WinSetParent(HWND hwnd, HWND hwndNewParent, BOOL) {
    if (!InSession()) return FALSE;
    uint32_t index = 0;
    RECTL oldRect{};
    bool wasVisible = false;
    {
        SessionLock lock;
        index = WindowIndexOf(hwnd);
        uint32_t p = WindowIndexOf(hwndNewParent ? hwndNewParent : HWND_OBJECT);
        if (!index || !p || index <= kObjectIndex) {
            SetError(PMERR_INVALID_HWND);
            return FALSE;
        }
        for (uint32_t a = p; a; a = Windows().windows[a].parent)
            if (a == index) {
                SetError(PMERR_INVALID_PARAMETER);  // would make the window its own ancestor
                return FALSE;
            }
        if (WindowDepthLocked(p) + SubtreeHeightLocked(index) > kMaxWindowDepth) {
            SetError(PMERR_PARAMETER_OUT_OF_RANGE);
            return FALSE;
        }
        wasVisible = WindowReallyVisible(index);
        oldRect = WindowScreenRect(index);
        RelinkWindowLocked(index, p, 0);
    }
    if (GeometryChangeFn fn = GeometryChangeHandler()) fn(index, oldRect, wasVisible);
    return TRUE;
}

PM_EXTERN_C PMAPI BOOL APIENTRY WinSetOwner(HWND hwnd, HWND hwndNewOwner) {
    if (!InSession()) return FALSE;
    SessionLock lock;
    uint32_t i = WindowIndexOf(hwnd);
    if (!i || i <= kObjectIndex) {
        SetError(PMERR_INVALID_HWND);
        return FALSE;
    }
    uint32_t o = hwndNewOwner ? WindowIndexOf(hwndNewOwner) : 0;
    if (hwndNewOwner && !o) {
        SetError(PMERR_INVALID_HWND);
        return FALSE;
    }
    Windows().windows[i].owner = WindowHandle(Windows(), o);
    return TRUE;
}

PM_EXTERN_C PMAPI LONG APIENTRY WinQueryWindowText(HWND hwnd, LONG cchBufferMax, PCH pchBuffer) {
    if (!pchBuffer || cchBufferMax <= 0) return 0;
    pchBuffer[0] = '\0';
    if (!WindowIndexOf(hwnd)) {
        SetError(PMERR_INVALID_HWND);
        return 0;
    }
    WNDPARAMS wp{};
    wp.fsStatus = WPM_TEXT;
    wp.cchText = static_cast<ULONG>(cchBufferMax);
    wp.pszText = pchBuffer;
    if (!WinSendMsg(hwnd, WM_QUERYWINDOWPARAMS, MPFROMP(&wp), 0)) {
        pchBuffer[0] = '\0';
        return 0;
    }
    LONG n = static_cast<LONG>(wp.cchText);
    if (n < 0) n = 0;
    if (n > cchBufferMax - 1) n = cchBufferMax - 1;
    pchBuffer[n] = '\0';
    return static_cast<LONG>(std::strlen(pchBuffer));
}

PM_EXTERN_C PMAPI BOOL APIENTRY WinSetWindowText(HWND hwnd, PCSZ pszText) {
    if (!WindowIndexOf(hwnd)) {
        SetError(PMERR_INVALID_HWND);
        return FALSE;
    }
    WNDPARAMS wp{};
    wp.fsStatus = WPM_TEXT;
    wp.cchText = pszText ? static_cast<ULONG>(std::strlen(pszText)) : 0;
    wp.pszText = const_cast<PSZ>(pszText ? pszText : "");
    return WinSendMsg(hwnd, WM_SETWINDOWPARAMS, MPFROMP(&wp), 0) ? TRUE : FALSE;
}

PM_EXTERN_C PMAPI LONG APIENTRY WinQueryWindowTextLength(HWND hwnd) {
    if (!WindowIndexOf(hwnd)) {
        SetError(PMERR_INVALID_HWND);
        return 0;
    }
    WNDPARAMS wp{};
    wp.fsStatus = WPM_CCHTEXT;
    if (!WinSendMsg(hwnd, WM_QUERYWINDOWPARAMS, MPFROMP(&wp), 0)) return 0;
    return static_cast<LONG>(wp.cchText);
}

PM_EXTERN_C PMAPI BOOL APIENTRY WinQueryWindowProcess(HWND hwnd, PPID ppid, PTID ptid) {
    if (!InSession()) return FALSE;
    SessionLock lock;
    uint32_t i = CheckedWindowIndex(hwnd);
    if (!i) return FALSE;
    const Window &w = Windows().windows[i];
    if (ppid) *ppid = static_cast<PID>(w.pid);
    if (ptid) *ptid = w.tid;
    return TRUE;
}

PM_EXTERN_C PMAPI HAB APIENTRY WinQueryAnchorBlock(HWND hwnd) {
    uint32_t i = CheckedWindowIndex(hwnd);
    if (!i) return 0;
    HAB hab = __atomic_load_n(&Windows().windows[i].hab, __ATOMIC_RELAXED);
    return WindowIndexOf(hwnd) == i ? hab : 0;
}
