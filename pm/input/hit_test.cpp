// Hit testing of pointer events: a walk down the window tree at the point, under the lock,
// that leaves out the windows that let the event through; WM_HITTEST sent without the lock;
// and WinDefWindowProc's answer to WM_HITTEST, installed into the default processing.
#include "input/hit_test.h"

#include <algorithm>
#include <vector>

#include "wm/upcalls.h"
#include "wm/window_table.h"

namespace pm {

namespace {

// The deepest visible window at screen point `pt`, not entering the windows in `skip`
// (they let the event through); 0 when the point is off the screen or the desktop itself
// let it through.
uint32_t WindowAtLocked(POINTL pt, const std::vector<uint32_t> &skip) {
    WindowTable &t = Windows();
    auto skipped = [&](uint32_t i) { return std::find(skip.begin(), skip.end(), i) != skip.end(); };
    uint32_t at = kDesktopIndex;
    LONG x = pt.x, y = pt.y;
    const Window &desktop = t.windows[at];
    if (skipped(at) || x < 0 || y < 0 || x >= desktop.cx || y >= desktop.cy) return 0;
    for (uint32_t depth = 0; depth <= kMaxWindowDepth; ++depth) {
        uint32_t hit = 0;
        for (uint32_t c = t.windows[at].firstChild; c && !hit; c = t.windows[c].next) {
            const Window &w = t.windows[c];
            LONG cx = x - w.x, cy = y - w.y;
            if (!(w.style & WS_VISIBLE) || cx < 0 || cy < 0 || cx >= w.cx || cy >= w.cy ||
                skipped(c))
                continue;
            hit = c;
            x = cx;
            y = cy;
        }
        if (!hit) break;
        at = hit;
    }
    return at;
}

// WinDefWindowProc's part for WM_HITTEST, so a window that passes it on answers as the
// layer answers for windows without CS_HITTEST.
bool HitTestDefaults(HWND hwnd, ULONG msg, MPARAM, MPARAM, MRESULT *result) {
    if (msg != WM_HITTEST) return false;
    *result = MRFROMSHORT(DefaultHitTest(hwnd));
    return true;
}

struct Installer {
    Installer() { AddDefaultProcessing(HitTestDefaults); }
} g_installer;

}  // namespace

HitTarget HitTestAt(POINTL pt) {
    std::vector<uint32_t> through;  // the windows that answered HT_TRANSPARENT
    for (;;) {
        HWND hwnd;
        bool asks;
        {
            SessionLock lock;
            uint32_t i = WindowAtLocked(pt, through);
            if (!i) return HitTarget{};
            hwnd = WindowHandle(Windows(), i);
            asks = (Windows().classes[Windows().windows[i].cls].style & CS_HITTEST) != 0;
            through.push_back(i);
        }
        SHORT hit;
        if (asks) {
            POINTL local = pt;
            WinMapWindowPoints(HWND_DESKTOP, hwnd, &local, 1);
            hit = static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(
                hwnd, WM_HITTEST,
                MPFROM2SHORT(static_cast<SHORT>(local.x), static_cast<SHORT>(local.y)), 0)));
        } else {
            hit = DefaultHitTest(hwnd);
        }
        if (hit != HT_TRANSPARENT) return HitTarget{hwnd, hit};
    }
}

SHORT DefaultHitTest(HWND hwnd) {
    SessionLock lock;
    WindowTable &t = Windows();
    uint32_t i = WindowIndexOf(hwnd);
    if (!i) return HT_ERROR;
    for (uint32_t depth = 0; i && i != kDesktopIndex && depth <= kMaxWindowDepth; ++depth) {
        if (t.windows[i].style & WS_DISABLED) return HT_ERROR;
        i = t.windows[i].parent;
    }
    return HT_NORMAL;
}

}  // namespace pm
