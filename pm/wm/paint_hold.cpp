// The windows whose WM_PAINT a thread holds back (HoldPaint): a short list of its own, which
// the paint source reads when it looks for a window to paint, and the message loop when it
// works out how long it may sleep. Holds that have ended are dropped as they are met.
#include "wm/paint_hold.h"

#include <algorithm>
#include <vector>

#include "core/process_info.h"

namespace pm {

namespace {

struct PaintHold {
    HWND hwnd;
    uint64_t untilNs;
};

// The windows are the thread's own, and only its message loop makes their WM_PAINT.
thread_local std::vector<PaintHold> t_holds;

void DropEnded(uint64_t nowNs) {
    std::erase_if(t_holds, [&](const PaintHold &h) { return h.untilNs <= nowNs; });
}

}  // namespace

void HoldPaint(HWND hwnd, uint32_t delayMs) {
    uint64_t now = MonotonicNs();
    DropEnded(now);
    for (const PaintHold &h : t_holds)
        if (h.hwnd == hwnd) return;
    t_holds.push_back({hwnd, now + static_cast<uint64_t>(delayMs) * 1000000ull});
}

bool PaintHeld(HWND hwnd) {
    if (t_holds.empty()) return false;
    uint64_t nowNs = MonotonicNs();
    for (const PaintHold &h : t_holds)
        if (h.hwnd == hwnd && h.untilNs > nowNs) return true;
    return false;
}

int64_t NsUntilPaintHoldEnds(uint64_t nowNs) {
    if (t_holds.empty()) return -1;
    DropEnded(nowNs);
    if (t_holds.empty()) return 0;  // one just ended: look again at once
    uint64_t until = UINT64_MAX;
    for (const PaintHold &h : t_holds) until = std::min(until, h.untilNs);
    return static_cast<int64_t>(until - nowNs);
}

}  // namespace pm
