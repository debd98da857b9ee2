// Presentation spaces: the process's table of them, WinGetPS / WinBeginPaint and their
// release, and the colour, mix and colour-table attributes.
#include "gpi/ps.h"

#include <memory>
#include <mutex>
#include <vector>

#define INCL_WIN
#define INCL_GPI
#include <os2.h>

#include "core/handles.h"
#include "wm/window_table.h"
#include "gpi/colors.h"
#include "gpi/screen.h"
#include "gpi/presparams.h"
#include "gpi/window_paint.h"

namespace pm {

namespace {

constexpr uint32_t kMaxPs = 4096;

struct PsSlot {
    uint32_t gen = 1;  // advanced when the space is released
    std::unique_ptr<PresentationSpace> ps;
};

std::mutex g_mutex;
std::vector<PsSlot> g_slots;
WindowAreaFn g_area = nullptr;
TakeUpdateFn g_takeUpdate = nullptr;

HPS MakePs(uint32_t gen, uint32_t index) {
    return MakeHandle(HandleKind::PresSpace, gen, index);
}

// The slot of a live presentation space handle (g_mutex held), or nullptr.
PsSlot *LiveSlot(HPS hps) {
    int index = SlotOfHandle(HandleKind::PresSpace, hps, static_cast<uint32_t>(g_slots.size()));
    if (index <= 0) return nullptr;  // slot 0 is never given out
    PsSlot &slot = g_slots[index];
    return slot.ps && HandleMatches(HandleKind::PresSpace, hps, slot.gen) ? &slot : nullptr;
}

// The screen rectangle, or nothing when no screen is joined.
bool ScreenRect(RECTL &r) {
    ScreenState *s = Screen();
    if (!s) return false;
    r = RECTL{0, 0, s->cx, s->cy};
    return true;
}

// The area a window may be drawn on: from an installed provider, else from the window
// table.
bool AreaOf(HWND hwnd, bool clipChildren, WindowDrawArea &area) {
    RECTL screen;
    if (!ScreenRect(screen)) return false;
    WindowAreaFn fn;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        fn = g_area;
    }
    if (!(fn ? fn(hwnd, clipChildren, area) : WindowAreaOf(hwnd, clipChildren, area))) return false;
    area.visible.Intersect(screen);
    return true;
}

bool TakeUpdate(HWND hwnd, RectList &update) {
    TakeUpdateFn fn;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        fn = g_takeUpdate;
    }
    return fn ? fn(hwnd, update) : WindowTakeUpdate(hwnd, update);
}

// The layout epoch as it is now.
uint32_t LayoutNow() {
    ScreenState *s = Screen();
    return s ? __atomic_load_n(&s->layoutEpoch, __ATOMIC_ACQUIRE) : 0;
}

// The window whose drawing is locked now (a plain read: a stale answer only delays).
uint32_t LockedNow() {
    return SessionHead() ? __atomic_load_n(&Windows().lockUpdate, __ATOMIC_ACQUIRE) : 0;
}

}  // namespace

void PsFollowWindow(PresentationSpace &ps) {
    if (!ps.ofWindow) return;
    uint32_t now = LayoutNow(), locked = LockedNow();
    if (now == ps.epoch && locked == ps.lockSeen) return;
    WindowDrawArea area;
    if (!AreaOf(ps.hwnd, true, area)) {
        ps.clip.Clear();  // the window is gone
    } else {
        ps.origin = area.origin;
        ps.clip = area.visible;
        if (ps.painting) ps.clip.Intersect(ps.paintArea);
    }
    ps.epoch = now;
    ps.lockSeen = locked;
}

namespace {

// Makes a space follow its window from now on.
void Follow(PresentationSpace &ps, HWND hwnd, const RectList *paintArea) {
    ps.ofWindow = true;
    ps.hwnd = hwnd;
    ps.epoch = LayoutNow();
    ps.lockSeen = LockedNow();
    ps.painting = paintArea != nullptr;
    ps.paintArea = paintArea ? *paintArea : RectList();
}

}  // namespace

void SetWindowAreaProvider(WindowAreaFn area, TakeUpdateFn takeUpdate) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_area = area;
    g_takeUpdate = takeUpdate;
}

void PsReset(PresentationSpace &ps) {
    ps.color = CLR_DEFAULT;
    ps.backColor = CLR_DEFAULT;
    ps.mix = FM_OVERPAINT;
    ps.backMix = BM_LEAVEALONE;
    ps.rgbMode = false;
    ps.pos = POINTL{0, 0};
    ps.font = -1;
    ps.charSet = 0;
    for (int &f : ps.logicalFonts) f = -1;
}

HPS PsCreate(HWND hwnd, POINTL origin, const RectList &clip) {
    RECTL screen;
    if (!ScreenRect(screen)) return 0;
    auto ps = std::make_unique<PresentationSpace>();
    PsReset(*ps);
    ps->hwnd = hwnd;
    ps->origin = origin;
    ps->clip = clip;
    ps->clip.Intersect(screen);
    std::lock_guard<std::mutex> lock(g_mutex);
    for (uint32_t i = 1; i < g_slots.size(); ++i)
        if (!g_slots[i].ps) {
            g_slots[i].ps = std::move(ps);
            return MakePs(g_slots[i].gen, i);
        }
    if (g_slots.empty()) g_slots.resize(1);  // index 0 is never used
    if (g_slots.size() >= kMaxPs) return 0;
    g_slots.push_back(PsSlot{});
    g_slots.back().ps = std::move(ps);
    return MakePs(g_slots.back().gen, static_cast<uint32_t>(g_slots.size() - 1));
}

PresentationSpace *PsFromHandle(HPS hps) {
    std::lock_guard<std::mutex> lock(g_mutex);
    PsSlot *slot = LiveSlot(hps);
    return slot ? slot->ps.get() : nullptr;
}

bool PsDestroy(HPS hps) {
    std::unique_ptr<PresentationSpace> gone;
    std::lock_guard<std::mutex> lock(g_mutex);
    PsSlot *slot = LiveSlot(hps);
    if (!slot) return false;
    gone = std::move(slot->ps);
    slot->gen = NextGen(HandleKind::PresSpace, slot->gen);
    return true;
}

}  // namespace pm

using pm::PresentationSpace;
using pm::PsFromHandle;

extern "C" {

PMAPI HPS APIENTRY WinGetPS(HWND hwnd) {
    uint32_t epoch = pm::LayoutNow();
    pm::WindowDrawArea area;
    if (!pm::AreaOf(hwnd, true, area)) return 0;
    HPS hps = pm::PsCreate(hwnd, area.origin, area.visible);
    if (!hps) return 0;
    pm::Follow(*PsFromHandle(hps), hwnd, nullptr);
    PsFromHandle(hps)->epoch = epoch;
    pm::ApplyWindowFont(hps, hwnd);
    return hps;
}

PMAPI BOOL APIENTRY WinReleasePS(HPS hps) {
    return pm::PsDestroy(hps) ? TRUE : FALSE;
}

PMAPI HPS APIENTRY WinBeginPaint(HWND hwnd, HPS hps, PRECTL prclPaint) {
    uint32_t epoch = pm::LayoutNow();
    pm::WindowDrawArea area;
    if (!pm::AreaOf(hwnd, true, area)) return 0;
    pm::RectList update;
    if (!pm::TakeUpdate(hwnd, update)) return 0;
    area.visible.Intersect(update);
    pm::RectList paintArea = area.visible;
    HPS result = hps;
    if (hps) {
        PresentationSpace *ps = PsFromHandle(hps);
        if (!ps) return 0;
        ps->hwnd = hwnd;
        ps->origin = area.origin;
        ps->clip = area.visible;
    } else {
        result = pm::PsCreate(hwnd, area.origin, area.visible);
        if (!result) return 0;
        PsFromHandle(result)->fromBeginPaint = true;
        pm::ApplyWindowFont(result, hwnd);
    }
    pm::Follow(*PsFromHandle(result), hwnd, &paintArea);
    PsFromHandle(result)->epoch = epoch;
    if (prclPaint) {
        RECTL b = area.visible.Bounds();
        if (!pm::RectEmpty(b)) {
            b.xLeft -= area.origin.x;
            b.xRight -= area.origin.x;
            b.yBottom -= area.origin.y;
            b.yTop -= area.origin.y;
        }
        *prclPaint = b;
    }
    return result;
}

PMAPI BOOL APIENTRY WinEndPaint(HPS hps) {
    PresentationSpace *ps = PsFromHandle(hps);
    if (!ps) return FALSE;
    if (ps->fromBeginPaint) return pm::PsDestroy(hps) ? TRUE : FALSE;
    // A presentation space the program passed in stays its own; it draws on the whole
    // visible window again.
    pm::WindowDrawArea area;
    if (pm::AreaOf(ps->hwnd, true, area)) {
        ps->origin = area.origin;
        ps->clip = area.visible;
    }
    ps->painting = false;
    ps->paintArea.Clear();
    ps->epoch = pm::LayoutNow();
    return TRUE;
}

PMAPI BOOL APIENTRY GpiSetColor(HPS hps, LONG lColor) {
    PresentationSpace *ps = PsFromHandle(hps);
    uint32_t rgb;
    if (!ps || !pm::ColorResolve(lColor, ps->rgbMode, false, rgb)) return FALSE;
    ps->color = lColor;
    return TRUE;
}

PMAPI LONG APIENTRY GpiQueryColor(HPS hps) {
    PresentationSpace *ps = PsFromHandle(hps);
    return ps ? ps->color : CLR_ERROR;
}

PMAPI BOOL APIENTRY GpiSetBackColor(HPS hps, LONG lColor) {
    PresentationSpace *ps = PsFromHandle(hps);
    uint32_t rgb;
    if (!ps || !pm::ColorResolve(lColor, ps->rgbMode, true, rgb)) return FALSE;
    ps->backColor = lColor;
    return TRUE;
}

PMAPI LONG APIENTRY GpiQueryBackColor(HPS hps) {
    PresentationSpace *ps = PsFromHandle(hps);
    return ps ? ps->backColor : CLR_ERROR;
}

PMAPI BOOL APIENTRY GpiSetMix(HPS hps, LONG lMixMode) {
    PresentationSpace *ps = PsFromHandle(hps);
    if (!ps) return FALSE;
    switch (lMixMode) {
        case FM_DEFAULT:
            ps->mix = FM_OVERPAINT;
            return TRUE;
        case FM_OVERPAINT:
        case FM_XOR:
        case FM_LEAVEALONE:
        case FM_INVERT:
            ps->mix = lMixMode;
            return TRUE;
        default:
            return FALSE;
    }
}

PMAPI BOOL APIENTRY GpiSetBackMix(HPS hps, LONG lMixMode) {
    PresentationSpace *ps = PsFromHandle(hps);
    if (!ps) return FALSE;
    switch (lMixMode) {
        case BM_DEFAULT:
            ps->backMix = BM_LEAVEALONE;
            return TRUE;
        case BM_OVERPAINT:
        case BM_LEAVEALONE:
            ps->backMix = lMixMode;
            return TRUE;
        default:
            return FALSE;
    }
}

PMAPI BOOL APIENTRY GpiCreateLogColorTable(HPS hps, ULONG flOptions, LONG lFormat, LONG,
                                           LONG lCount, PLONG) {
    PresentationSpace *ps = PsFromHandle(hps);
    if (!ps) return FALSE;
    switch (lFormat) {
        case LCOLF_RGB:
            ps->rgbMode = true;
            return TRUE;
        case LCOLF_DEFAULT:
            ps->rgbMode = false;
            return TRUE;
        case LCOLF_CONSECRGB:
            // Only a reset to the default table (no entries given) is offered.
            if (lCount != 0 && !(flOptions & LCOL_RESET)) return FALSE;
            ps->rgbMode = false;
            return TRUE;
        default:
            return FALSE;
    }
}

PMAPI LONG APIENTRY GpiQueryRGBColor(HPS hps, ULONG, LONG lColorIndex) {
    PresentationSpace *ps = PsFromHandle(hps);
    uint32_t rgb;
    if (!ps || !pm::ColorResolve(lColorIndex, ps->rgbMode, false, rgb)) return GPI_ALTERROR;
    return static_cast<LONG>(rgb);
}
}
