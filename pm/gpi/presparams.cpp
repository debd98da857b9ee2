// Presentation parameters: per window up to eight values of up to 64 bytes in the screen
// state; queries search the window, then (unless told not to) its owners; a change is
// announced to the window with WM_PRESPARAMCHANGED.
#include "gpi/presparams.h"

#include <cstring>

#define INCL_WIN
#define INCL_GPI
#include <os2.h>

#include "wm/upcalls.h"
#include "wm/window_table.h"
#include "gpi/colors.h"
#include "gpi/font_catalog.h"
#include "gpi/screen.h"

namespace pm {

namespace {

constexpr int kMaxOwnerDepth = 64;

PresParamSlot *SlotOf(ScreenState &s, uint32_t index, bool create) {
    PresParamSlot &p = s.presParams[index];
    uint32_t h = WindowHandle(Windows(), index);
    if (p.hwnd != h) {
        if (!create) return nullptr;
        p.hwnd = h;
        p.count = 0;
    }
    return &p;
}

// The value of `id` of a window itself (under the lock), or -1.
int FindItem(const PresParamSlot *p, ULONG id) {
    if (!p) return -1;
    for (uint32_t i = 0; i < p->count; ++i)
        if (p->items[i].id == id) return static_cast<int>(i);
    return -1;
}

bool IsIndexParam(ULONG id) {
    switch (id) {
        case PP_FOREGROUNDCOLORINDEX:
        case PP_BACKGROUNDCOLORINDEX:
        case PP_HILITEFOREGROUNDCOLORINDEX:
        case PP_HILITEBACKGROUNDCOLORINDEX:
        case PP_DISABLEDFOREGROUNDCOLORINDEX:
        case PP_DISABLEDBACKGROUNDCOLORINDEX:
        case PP_BORDERCOLORINDEX:
        case PP_ACTIVECOLORINDEX:
        case PP_INACTIVECOLORINDEX:
        case PP_ACTIVETEXTFGNDCOLORINDEX:
        case PP_ACTIVETEXTBGNDCOLORINDEX:
        case PP_INACTIVETEXTFGNDCOLORINDEX:
        case PP_INACTIVETEXTBGNDCOLORINDEX:
        case PP_MENUFOREGROUNDCOLORINDEX:
        case PP_MENUBACKGROUNDCOLORINDEX:
        case PP_MENUHILITEFGNDCOLORINDEX:
        case PP_MENUHILITEBGNDCOLORINDEX:
        case PP_MENUDISABLEDFGNDCOLORINDEX:
        case PP_MENUDISABLEDBGNDCOLORINDEX:
            return true;
        default:
            return false;
    }
}

bool SetLocked(ScreenState &s, uint32_t index, ULONG id, ULONG cb, const void *pv) {
    PresParamSlot *p = SlotOf(s, index, true);
    int i = FindItem(p, id);
    if (i < 0) {
        if (p->count >= kPresParamsPerWindow) return false;
        i = static_cast<int>(p->count++);
    }
    p->items[i].id = id;
    p->items[i].cb = cb;
    std::memcpy(p->items[i].data, pv, cb);
    return true;
}

}  // namespace

void ApplyWindowFont(HPS hps, HWND hwnd) {
    char name[kPresParamMax + 1] = {};
    ULONG found = 0;
    ULONG n = WinQueryPresParam(hwnd, PP_FONTNAMESIZE, 0, &found, kPresParamMax, name, 0);
    if (n == 0) return;
    name[n < kPresParamMax ? n : kPresParamMax] = '\0';
    PsSetFontNameSize(hps, name);
}

bool PresParamsApply(HWND hwnd, const void *presParams) {
    if (!presParams) return true;
    const auto *pp = static_cast<const uint8_t *>(presParams);
    ULONG total;
    std::memcpy(&total, pp, sizeof total);
    size_t off = sizeof(ULONG), end = sizeof(ULONG) + total;
    while (off + 2 * sizeof(ULONG) <= end) {
        ULONG id, cb;
        std::memcpy(&id, pp + off, sizeof id);
        std::memcpy(&cb, pp + off + sizeof(ULONG), sizeof cb);
        off += 2 * sizeof(ULONG);
        if (cb > end - off || cb == 0 || cb > kPresParamMax) return false;
        // Stored without WM_PRESPARAMCHANGED: the window is still being created.
        ScreenState *s = Screen();
        if (!s) return false;
        SessionLock lock;
        uint32_t index = WindowIndexOf(hwnd);
        if (!index || !SetLocked(*s, index, id, cb, pp + off)) return false;
        off += cb;
    }
    return off == end;
}

namespace {
struct Installer {
    Installer() { SetPresParamsHandler(PresParamsApply); }
} g_installer;
}  // namespace

}  // namespace pm

using namespace pm;

extern "C" {

PMAPI BOOL APIENTRY WinSetPresParam(HWND hwnd, ULONG id, ULONG cbParam, PVOID pbParam) {
    ScreenState *s = Screen();
    if (!s || !pbParam || cbParam == 0 || cbParam > kPresParamMax) return FALSE;
    HWND target;
    {
        SessionLock lock;
        uint32_t index = WindowIndexOf(hwnd);
        if (!index) return FALSE;
        if (!SetLocked(*s, index, id, cbParam, pbParam)) return FALSE;
        target = WindowHandle(Windows(), index);
    }
    WinSendMsg(target, WM_PRESPARAMCHANGED, MPFROMLONG(id), 0);
    return TRUE;
}

PMAPI BOOL APIENTRY WinRemovePresParam(HWND hwnd, ULONG id) {
    ScreenState *s = Screen();
    if (!s) return FALSE;
    HWND target;
    {
        SessionLock lock;
        uint32_t index = WindowIndexOf(hwnd);
        PresParamSlot *p = index ? SlotOf(*s, index, false) : nullptr;
        int i = FindItem(p, id);
        if (i < 0) return FALSE;
        p->items[i] = p->items[--p->count];
        target = WindowHandle(Windows(), index);
    }
    WinSendMsg(target, WM_PRESPARAMCHANGED, MPFROMLONG(id), 0);
    return TRUE;
}

PMAPI ULONG APIENTRY WinQueryPresParam(HWND hwnd, ULONG id1, ULONG id2, PULONG pulId, ULONG cbBuf,
                                       PVOID pbBuf, ULONG fs) {
    ScreenState *s = Screen();
    if (!s || (fs & ~QPF_VALIDFLAGS) || (cbBuf && !pbBuf)) return 0;
    uint8_t value[kPresParamMax];
    ULONG cb = 0, id = 0;
    {
        SessionLock lock;
        WindowTable &t = Windows();
        uint32_t index = WindowIndexOf(hwnd);
        for (int depth = 0; index && depth < kMaxOwnerDepth; ++depth) {
            PresParamSlot *p = SlotOf(*s, index, false);
            int i = FindItem(p, id1);
            if (i < 0 && id2) i = FindItem(p, id2);
            if (i >= 0) {
                id = p->items[i].id;
                cb = p->items[i].cb;
                std::memcpy(value, p->items[i].data, cb);
                break;
            }
            if (fs & QPF_NOINHERIT) break;
            index = WindowIndexOf(t.windows[index].owner);  // owners are kept as handles
        }
    }
    if (!cb) return 0;
    // A colour index asked for as RGB.
    bool asRgb = (id == id1 && (fs & QPF_ID1COLORINDEX)) || (id == id2 && (fs & QPF_ID2COLORINDEX));
    if (asRgb && IsIndexParam(id) && cb == sizeof(LONG)) {
        LONG index;
        std::memcpy(&index, value, sizeof index);
        uint32_t rgb;
        if (!ColorFromIndex(index, false, rgb)) return 0;
        std::memcpy(value, &rgb, sizeof rgb);
    }
    if (pulId) *pulId = id;
    ULONG n = cb < cbBuf ? cb : cbBuf;
    if (n) std::memcpy(pbBuf, value, n);
    return n;
}
}
