// Window classes and windows: registration, creation with WM_CREATE, destruction with
// WM_DESTROY (children first), the window relations, window words and window text.
#include <cstdio>
#include <cstring>
#include <vector>

#include "wm/window_manager.h"

namespace pm {
// The presentation parameters given at creation, kept by the drawing code when present.
PM_LAYER_EXPORT bool PresParamsApply(HWND hwnd, const void *presParams) __attribute__((weak));
}  // namespace pm

namespace pm {

namespace {
GeometryChangeFn g_geometryChange = nullptr;

// The class name a PCSZ stands for: "#N" for the predefined 0xFFFF00NN values.
bool ClassNameOf(PCSZ psz, char (&out)[kClassNameMax]) {
    uintptr_t v = reinterpret_cast<uintptr_t>(psz);
    if (!psz) return false;
    if ((v >> 16) == 0xffff) {
        std::snprintf(out, sizeof out, "#%u", static_cast<unsigned>(v & 0xffff));
        return true;
    }
    if (!*psz || std::strlen(psz) >= kClassNameMax) return false;
    std::snprintf(out, sizeof out, "%s", psz);
    return true;
}

uint32_t FindClassLocked(int32_t pid, const char *name) {
    // Classes are private to their process: a procedure is only valid where it was registered.
    WindowTable &w = Windows();
    for (uint32_t i = 1; i < kMaxClasses; ++i) {
        const WindowClass &c = w.classes[i];
        if (c.used && c.pid == pid && std::strcmp(c.name, name) == 0) return i;
    }
    return 0;
}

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

void SetGeometryChangeHandler(GeometryChangeFn fn) {
    g_geometryChange = fn;
}
GeometryChangeFn GeometryChangeHandler() {
    return g_geometryChange;
}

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

void FreeWindowLocked(uint32_t index, Waker &waker) {
    WindowTable &t = Windows();
    Window &w = t.windows[index];
    if (w.state == kWindowFree) return;
    while (w.firstChild) FreeWindowLocked(w.firstChild, waker);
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
           __atomic_load_n(&w.pid, __ATOMIC_RELAXED) == MyPid();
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
        w.pid = MyPid();
        w.sysTid = MySysTid();
        w.tid = self.tid;
        w.style = k == 0 ? WS_VISIBLE : 0;
        w.cx = k == 0 ? t.screenCx : 0;
        w.cy = k == 0 ? t.screenCy : 0;
        w.pfnwp = reinterpret_cast<uint64_t>(&SystemWindowProc);
        // The class entries of the system windows, owned by the shell.
        WindowClass &c = t.classes[k + 1];
        c.used = 1;
        c.pid = MyPid();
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

PM_EXTERN_C PMAPI BOOL APIENTRY WinRegisterClass(HAB, PCSZ pszClassName, PFNWP pfnWndProc,
                                                 ULONG flStyle, ULONG cbWindowData) {
    char name[kClassNameMax];
    if (!InSession() || !Self().thread) {
        SetError(PMERR_INVALID_HAB);
        return FALSE;
    }
    if (!ClassNameOf(pszClassName, name)) {
        SetError(PMERR_INVALID_STRING_PARM);
        return FALSE;
    }
    if (cbWindowData > kMaxWindowData) {
        SetError(PMERR_PARAMETER_OUT_OF_RANGE);
        return FALSE;
    }
    SessionLock lock;
    WindowTable &t = Windows();
    uint32_t slot = 0;
    for (uint32_t i = 3; i < kMaxClasses; ++i) {
        const WindowClass &c = t.classes[i];
        if (c.used && c.pid == MyPid() && std::strcmp(c.name, name) == 0) {
            slot = i;
            break;
        }
        if (!slot && !c.used) slot = i;
    }
    if (!slot) {
        SetError(PMERR_PARAMETER_OUT_OF_RANGE);
        return FALSE;
    }
    WindowClass &c = t.classes[slot];
    c.used = 1;
    c.pid = MyPid();
    c.style = flStyle;
    c.cbWindowData = cbWindowData;
    c.pfnwp = reinterpret_cast<uint64_t>(pfnWndProc ? pfnWndProc : &WinDefWindowProc);
    std::snprintf(c.name, sizeof c.name, "%s", name);
    return TRUE;
}

PM_EXTERN_C PMAPI BOOL APIENTRY WinQueryClassInfo(HAB, PCSZ pszClassName, PCLASSINFO pci) {
    char name[kClassNameMax];
    if (!InSession() || !pci || !ClassNameOf(pszClassName, name)) return FALSE;
    SessionLock lock;
    uint32_t c = FindClassLocked(MyPid(), name);
    if (!c) {
        SetError(PMERR_INVALID_CLASS);
        return FALSE;
    }
    const WindowClass &wc = Windows().classes[c];
    pci->flClassStyle = wc.style;
    pci->pfnWindowProc = wc.pid == MyPid() ? reinterpret_cast<PFNWP>(wc.pfnwp) : nullptr;
    pci->cbWindowData = wc.cbWindowData;
    return TRUE;
}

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
    HWND hwnd = 0;
    uint32_t index = 0;
    {
        SessionLock lock;
        WindowTable &t = Windows();
        uint32_t parent = WindowIndexOf(hwndParent ? hwndParent : HWND_OBJECT);
        if (!parent) {
            SetError(PMERR_INVALID_HWND);
            return 0;
        }
        uint32_t cls = FindClassLocked(MyPid(), name);
        if (!cls) {
            SetError(PMERR_INVALID_CLASS);
            return 0;
        }
        uint32_t behind = 0;
        if (hwndInsertBehind == HWND_BOTTOM)
            behind = kLinkBottom;
        else if (hwndInsertBehind && hwndInsertBehind != HWND_TOP)
            behind = WindowIndexOf(hwndInsertBehind);
        index = AllocWindowLocked(parent, cls, behind);
        if (!index) {
            SetError(PMERR_PARAMETER_OUT_OF_RANGE);
            return 0;
        }
        Window &w = t.windows[index];
        const WindowClass &c = t.classes[cls];
        w.hmq = self.hmq;
        w.hab = self.hab;
        w.pid = MyPid();
        w.sysTid = MySysTid();
        w.tid = self.tid;
        w.owner =
            hwndOwner && WindowIndexOf(hwndOwner) ? WindowHandle(t, WindowIndexOf(hwndOwner)) : 0;
        w.id = id;
        w.style = flStyle | (c.style & (CS_CLIPCHILDREN | CS_CLIPSIBLINGS | CS_PARENTCLIP |
                                        CS_SAVEBITS | CS_SYNCPAINT));
        w.x = x;
        w.y = y;
        w.cx = cx;
        w.cy = cy;
        w.pfnwp = c.pfnwp;
        if (pszName) SetWindowTextLocked(index, pszName, std::strlen(pszName));
        hwnd = WindowHandle(t, index);
    }
    if (pPresParams && PresParamsApply) PresParamsApply(hwnd, pPresParams);
    CREATESTRUCT cs{};
    cs.pPresParams = pPresParams;
    cs.pCtlData = pCtlData;
    cs.id = id;
    cs.hwndInsertBehind = hwndInsertBehind;
    cs.hwndOwner = hwndOwner;
    cs.cy = cy;
    cs.cx = cx;
    cs.y = y;
    cs.x = x;
    cs.flStyle = flStyle;
    cs.pszText = const_cast<PSZ>(pszName);
    cs.pszClass = const_cast<PSZ>(pszClass);
    cs.hwndParent = hwndParent;
    if (WinSendMsg(hwnd, WM_CREATE, MPFROMP(pCtlData), MPFROMP(&cs))) {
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
    RECTL oldRect{};
    bool wasVisible = false;
    std::vector<HWND> children;
    {
        SessionLock lock;
        WindowTable &t = Windows();
        Window &w = t.windows[index];
        if (w.state == kWindowDying) return TRUE;  // already on its way
        w.state = kWindowDying;
        wasVisible = WindowReallyVisible(index);
        oldRect = WindowScreenRect(index);
        w.style &= ~WS_VISIBLE;
        for (uint32_t c = w.firstChild; c; c = t.windows[c].next)
            children.push_back(WindowHandle(t, c));
    }
    if (wasVisible) {
        if (GeometryChangeFn fn = GeometryChangeHandler()) fn(index, oldRect, true);
    }
    for (HWND child : children) {
        uint32_t ci = WindowIndexOf(child);
        if (!ci) continue;
        if (IsOwnWindow(ci)) {
            WinDestroyWindow(child);
        } else {
            Waker waker;
            SessionLock lock;
            if (WindowIndexOf(child) == ci) {
                FreeWindowLocked(ci, waker);
            }
        }
    }
    WinSendMsg(hwnd, WM_DESTROY, 0, 0);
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

namespace {
// Bytes of class window data a window has, rounded up to whole pointers.
uint32_t WindowDataSize(const Window &w) {
    return (Windows().classes[w.cls].cbWindowData + 7u) & ~7u;
}
bool WordInRange(const Window &w, LONG index, uint32_t size) {
    return index >= 0 && static_cast<uint32_t>(index) + size <= WindowDataSize(w) &&
           static_cast<uint32_t>(index) + size <= kMaxWindowData;
}
}  // namespace

PM_EXTERN_C PMAPI ULONG APIENTRY WinQueryWindowULong(HWND hwnd, LONG index) {
    if (index == QWL_HMQ) {
        // Fixed at creation, so readable without the lock: the hook walk asks this often.
        uint32_t i = CheckedWindowIndex(hwnd);
        if (!i) return 0;
        ULONG hmq = __atomic_load_n(&Windows().windows[i].hmq, __ATOMIC_RELAXED);
        return WindowIndexOf(hwnd) == i ? hmq : 0;
    }
    if (!InSession()) return 0;
    SessionLock lock;
    uint32_t i = CheckedWindowIndex(hwnd);
    if (!i) return 0;
    const Window &w = Windows().windows[i];
    switch (index) {
        case QWL_STYLE:
            return w.style;
        case QWS_ID:
            return w.id;
        default:
            if (!WordInRange(w, index, 4)) {
                SetError(PMERR_PARAMETER_OUT_OF_RANGE);
                return 0;
            }
            ULONG v;
            std::memcpy(&v, w.words + index, 4);
            return v;
    }
}

PM_EXTERN_C PMAPI BOOL APIENTRY WinSetWindowULong(HWND hwnd, LONG index, ULONG ul) {
    if (!InSession()) return FALSE;
    uint32_t i = 0;
    RECTL rect{};
    bool wasVisible = false, visibilityChanged = false;
    {
        SessionLock lock;
        i = WindowIndexOf(hwnd);
        if (!i) {
            SetError(PMERR_INVALID_HWND);
            return FALSE;
        }
        Window &w = Windows().windows[i];
        if (index == QWL_STYLE) {
            wasVisible = WindowReallyVisible(i);
            rect = WindowScreenRect(i);
            visibilityChanged = ((w.style ^ ul) & WS_VISIBLE) != 0;
            w.style = ul;
        } else if (WordInRange(w, index, 4)) {
            std::memcpy(w.words + index, &ul, 4);
        } else {
            SetError(PMERR_PARAMETER_OUT_OF_RANGE);
            return FALSE;
        }
    }
    if (visibilityChanged)
        if (GeometryChangeFn fn = GeometryChangeHandler()) fn(i, rect, wasVisible);
    return TRUE;
}

PM_EXTERN_C PMAPI USHORT APIENTRY WinQueryWindowUShort(HWND hwnd, LONG index) {
    if (!InSession()) return 0;
    SessionLock lock;
    uint32_t i = CheckedWindowIndex(hwnd);
    if (!i) return 0;
    const Window &w = Windows().windows[i];
    if (index == QWS_ID) return static_cast<USHORT>(w.id);
    if (!WordInRange(w, index, 2)) {
        SetError(PMERR_PARAMETER_OUT_OF_RANGE);
        return 0;
    }
    USHORT v;
    std::memcpy(&v, w.words + index, 2);
    return v;
}

PM_EXTERN_C PMAPI BOOL APIENTRY WinSetWindowUShort(HWND hwnd, LONG index, USHORT us) {
    if (!InSession()) return FALSE;
    SessionLock lock;
    uint32_t i = CheckedWindowIndex(hwnd);
    if (!i) return FALSE;
    Window &w = Windows().windows[i];
    if (index == QWS_ID) {
        w.id = us;
        return TRUE;
    }
    if (!WordInRange(w, index, 2)) {
        SetError(PMERR_PARAMETER_OUT_OF_RANGE);
        return FALSE;
    }
    std::memcpy(w.words + index, &us, 2);
    return TRUE;
}

PM_EXTERN_C PMAPI PVOID APIENTRY WinQueryWindowPtr(HWND hwnd, LONG index) {
    if (!InSession()) return nullptr;
    SessionLock lock;
    uint32_t i = CheckedWindowIndex(hwnd);
    if (!i) return nullptr;
    const Window &w = Windows().windows[i];
    if (index == QWP_PFNWP) return reinterpret_cast<PVOID>(w.pfnwp);
    if (!WordInRange(w, index, sizeof(PVOID))) {
        SetError(PMERR_PARAMETER_OUT_OF_RANGE);
        return nullptr;
    }
    PVOID v;
    std::memcpy(&v, w.words + index, sizeof v);
    return v;
}

PM_EXTERN_C PMAPI BOOL APIENTRY WinSetWindowPtr(HWND hwnd, LONG index, PVOID p) {
    if (index == QWP_PFNWP)
        return WinSubclassWindow(hwnd, reinterpret_cast<PFNWP>(p)) ? TRUE : FALSE;
    if (!InSession()) return FALSE;
    SessionLock lock;
    uint32_t i = CheckedWindowIndex(hwnd);
    if (!i) return FALSE;
    Window &w = Windows().windows[i];
    if (!WordInRange(w, index, sizeof(PVOID))) {
        SetError(PMERR_PARAMETER_OUT_OF_RANGE);
        return FALSE;
    }
    std::memcpy(w.words + index, &p, sizeof p);
    return TRUE;
}

PM_EXTERN_C PMAPI PFNWP APIENTRY WinSubclassWindow(HWND hwnd, PFNWP pfnwp) {
    if (!InSession() || !pfnwp) return nullptr;
    SessionLock lock;
    uint32_t i = WindowIndexOf(hwnd);
    if (!i || Windows().windows[i].pid != MyPid()) {
        SetError(PMERR_INVALID_HWND);
        return nullptr;
    }
    Window &w = Windows().windows[i];
    uint64_t old =
        __atomic_exchange_n(&w.pfnwp, reinterpret_cast<uint64_t>(pfnwp), __ATOMIC_ACQ_REL);
    return reinterpret_cast<PFNWP>(old);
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

PM_EXTERN_C PMAPI LONG APIENTRY WinQueryClassName(HWND hwnd, LONG cchMax, PCH pch) {
    if (!pch || cchMax <= 0 || !InSession()) return 0;
    pch[0] = '\0';
    SessionLock lock;
    uint32_t i = CheckedWindowIndex(hwnd);
    if (!i) return 0;
    int n = std::snprintf(pch, static_cast<size_t>(cchMax), "%s",
                          Windows().classes[Windows().windows[i].cls].name);
    return n < 0 ? 0 : (n >= cchMax ? cchMax - 1 : n);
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
