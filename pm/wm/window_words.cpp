// Window words: the style, the id and the class's window data of each window (QWL_, QWS_
// and QWP_ indices and byte offsets into the data), read and written under the lock, and
// subclassing a window with WinSubclassWindow.
#include <cstring>

#include "core/process_info.h"
#include "wm/process.h"
#include "wm/thread_state.h"
#include "wm/upcalls.h"
#include "wm/window_table.h"

namespace pm {
namespace {

// Runs `fn` on the window under the lock and gives its result; `fail` when the handle is
// no window (PMERR_INVALID_HWND recorded).
template <typename R, typename Fn>
R WithWindowLocked(HWND hwnd, R fail, Fn fn) {
    if (!InSession()) return fail;
    SessionLock lock;
    uint32_t i = CheckedWindowIndex(hwnd);
    if (!i) return fail;
    return fn(Windows().windows[i]);
}

// Copies `size` bytes between `data` and the window data at byte offset `index`; false
// with PMERR_PARAMETER_OUT_OF_RANGE when they do not lie within the class's window data
// (rounded up to whole pointers). Under the lock.
bool CopyWords(Window &w, LONG index, void *data, uint32_t size, bool write) {
    uint32_t have = (Windows().classes[w.cls].cbWindowData + 7u) & ~7u;
    if (index < 0 || static_cast<uint32_t>(index) + size > have ||
        static_cast<uint32_t>(index) + size > kMaxWindowData) {
        SetError(PMERR_PARAMETER_OUT_OF_RANGE);
        return false;
    }
    if (write)
        std::memcpy(w.words + index, data, size);
    else
        std::memcpy(data, w.words + index, size);
    return true;
}

}  // namespace
}  // namespace pm

using namespace pm;

PM_EXTERN_C PMAPI ULONG APIENTRY WinQueryWindowULong(HWND hwnd, LONG index) {
    if (index == QWL_HMQ) {
        // Fixed at creation, so readable without the lock: the hook walk asks this often.
        uint32_t i = CheckedWindowIndex(hwnd);
        if (!i) return 0;
        ULONG hmq = __atomic_load_n(&Windows().windows[i].hmq, __ATOMIC_RELAXED);
        return WindowIndexOf(hwnd) == i ? hmq : 0;
    }
    return WithWindowLocked<ULONG>(hwnd, 0, [&](Window &w) -> ULONG {
        if (index == QWL_STYLE) return w.style;
        if (index == QWS_ID) return w.id;
        ULONG v = 0;
        return CopyWords(w, index, &v, sizeof v, false) ? v : 0;
    });
}

PM_EXTERN_C PMAPI BOOL APIENTRY WinSetWindowULong(HWND hwnd, LONG index, ULONG ul) {
    if (index != QWL_STYLE)
        return WithWindowLocked<BOOL>(hwnd, FALSE, [&](Window &w) -> BOOL {
            return CopyWords(w, index, &ul, sizeof ul, true) ? TRUE : FALSE;
        });
    // A style change that shows or hides the window changes what is visible.
    uint32_t i = 0;
    RECTL rect{};
    bool wasVisible = false, visibilityChanged = false;
    if (!WithWindowLocked<bool>(hwnd, false, [&](Window &w) {
            i = static_cast<uint32_t>(&w - Windows().windows);
            wasVisible = WindowReallyVisible(i);
            rect = WindowScreenRect(i);
            visibilityChanged = ((w.style ^ ul) & WS_VISIBLE) != 0;
            w.style = ul;
            return true;
        }))
        return FALSE;
    if (visibilityChanged)
        if (GeometryChangeFn fn = GeometryChangeHandler()) fn(i, rect, wasVisible);
    return TRUE;
}

PM_EXTERN_C PMAPI USHORT APIENTRY WinQueryWindowUShort(HWND hwnd, LONG index) {
    return WithWindowLocked<USHORT>(hwnd, 0, [&](Window &w) -> USHORT {
        if (index == QWS_ID) return static_cast<USHORT>(w.id);
        USHORT v = 0;
        return CopyWords(w, index, &v, sizeof v, false) ? v : 0;
    });
}

PM_EXTERN_C PMAPI BOOL APIENTRY WinSetWindowUShort(HWND hwnd, LONG index, USHORT us) {
    return WithWindowLocked<BOOL>(hwnd, FALSE, [&](Window &w) -> BOOL {
        if (index == QWS_ID) {
            w.id = us;
            return TRUE;
        }
        return CopyWords(w, index, &us, sizeof us, true) ? TRUE : FALSE;
    });
}

PM_EXTERN_C PMAPI PVOID APIENTRY WinQueryWindowPtr(HWND hwnd, LONG index) {
    return WithWindowLocked<PVOID>(hwnd, nullptr, [&](Window &w) -> PVOID {
        if (index == QWP_PFNWP) return reinterpret_cast<PVOID>(w.pfnwp);
        PVOID v = nullptr;
        return CopyWords(w, index, &v, sizeof v, false) ? v : nullptr;
    });
}

PM_EXTERN_C PMAPI BOOL APIENTRY WinSetWindowPtr(HWND hwnd, LONG index, PVOID p) {
    if (index == QWP_PFNWP)
        return WinSubclassWindow(hwnd, reinterpret_cast<PFNWP>(p)) ? TRUE : FALSE;
    return WithWindowLocked<BOOL>(hwnd, FALSE, [&](Window &w) -> BOOL {
        return CopyWords(w, index, &p, sizeof p, true) ? TRUE : FALSE;
    });
}

PM_EXTERN_C PMAPI PFNWP APIENTRY WinSubclassWindow(HWND hwnd, PFNWP pfnwp) {
    if (!InSession() || !pfnwp) return nullptr;
    SessionLock lock;
    uint32_t i = WindowIndexOf(hwnd);
    if (!i || Windows().windows[i].pid != CurrentPid()) {
        SetError(PMERR_INVALID_HWND);
        return nullptr;
    }
    Window &w = Windows().windows[i];
    uint64_t old =
        __atomic_exchange_n(&w.pfnwp, reinterpret_cast<uint64_t>(pfnwp), __ATOMIC_ACQ_REL);
    return reinterpret_cast<PFNWP>(old);
}
