// Window classes: registration (private to the registering process, since a procedure is
// only valid there), the predefined "#N" names, and the class queries.
#include <cstdio>
#include <cstring>

#include "core/process_info.h"
#include "wm/process.h"
#include "wm/thread_state.h"
#include "wm/window_table.h"

namespace pm {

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
        if (c.used && c.pid == CurrentPid() && std::strcmp(c.name, name) == 0) {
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
    c.pid = CurrentPid();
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
    uint32_t c = FindClassLocked(CurrentPid(), name);
    if (!c) {
        SetError(PMERR_INVALID_CLASS);
        return FALSE;
    }
    const WindowClass &wc = Windows().classes[c];
    pci->flClassStyle = wc.style;
    pci->pfnWindowProc = wc.pid == CurrentPid() ? reinterpret_cast<PFNWP>(wc.pfnwp) : nullptr;
    pci->cbWindowData = wc.cbWindowData;
    return TRUE;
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
