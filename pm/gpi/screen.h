// The screen state in the session: the framebuffer every process draws into, the pointer
// images and the pointer shown with its position, update regions, presentation parameters
// and alarm counters. It lives in Region::Screen; pmshell initialises it with
// ScreenSessionInit after creating the session.
#pragma once

#include <cstdint>

#include "core/handles.h"
#include "core/session.h"
#include "pm/types.h"

namespace pm {

constexpr int32_t kMaxScreenSide = 4096;
constexpr int32_t kDefaultScreenCx = 1024;
constexpr int32_t kDefaultScreenCy = 768;
constexpr uint32_t kMaxPointers = 512;
constexpr uint32_t kPointerMaxSide = 64;
constexpr uint32_t kScreenMagic = 0x4e524353u;  // "SCRN"

// A pointer image: 0xAARRGGBB pels, rows from the top; alpha below 128 lies outside the
// mask. The hot spot counts from the lower-left corner. System pointers have pid 0.
struct PointerSlot {
    uint32_t gen;
    uint32_t used;
    int32_t pid;
    uint32_t systemId;  // SPTR_ value of a system pointer, else 0
    uint16_t cx, cy;
    int16_t xHot, yHot;
    uint32_t pixels[kPointerMaxSide * kPointerMaxSide];
};
static_assert(sizeof(PointerSlot) == 24 + 4 * kPointerMaxSide * kPointerMaxSide);

// The update region of one window (window coordinates): up to kUpdateRects rectangles;
// a region of more is kept as its bounding rectangle.
constexpr uint32_t kUpdateRects = 8;
constexpr uint32_t kUpdateSlots = 16384;  // one per window table slot
struct UpdateSlot {
    uint32_t hwnd;  // the window the region belongs to (0: none)
    uint32_t count;
    RECTL rects[kUpdateRects];
};

// The presentation parameters of one window.
constexpr uint32_t kPresParamsPerWindow = 8;
constexpr uint32_t kPresParamMax = 64;  // bytes of one value
struct PresParamSlot {
    uint32_t hwnd;  // the window they belong to (0: none)
    uint32_t count;
    struct {
        uint32_t id, cb;
        uint8_t data[kPresParamMax];
    } items[kPresParamsPerWindow];
};

struct ScreenState {
    uint32_t magic;
    int32_t cx, cy;              // size in pels; the framebuffer has cx pels per row
    uint32_t frameSeq;           // advanced after every drawing call (the display polls it)
    uint32_t pointer;            // HPOINTER shown, 0 for none
    int32_t pointerX, pointerY;  // pointer position, screen coordinates (origin lower left)
    uint32_t pointerSeq;         // advanced when the pointer or its position changes
    uint32_t alarms[3];          // WinAlarm calls per kind (WA_WARNING, WA_NOTE, WA_ERROR)
    uint32_t alarmSeq;           // advanced with every alarm; lastAlarm is its kind
    uint32_t lastAlarm;
    uint32_t systemPointers[32];  // HPOINTER of each SPTR_ value
    uint32_t pendingUpdates;      // update slots with a non-empty region
    // Advanced whenever what is visible may have changed (geometry, drawing locks), so
    // presentation spaces of windows take their clip again.
    uint32_t layoutEpoch;
    uint32_t reserved[22];
    PointerSlot pointers[kMaxPointers];
    UpdateSlot updates[kUpdateSlots];
    PresParamSlot presParams[kUpdateSlots];
    alignas(64) uint32_t
        framebuffer[size_t(kMaxScreenSide) * kMaxScreenSide];  // 0x00RRGGBB, rows from the top
};

// The screen of the joined session, or nullptr when none is joined. A screen nobody has
// initialised yet is initialised on first use in the size of the window manager's desktop.
PM_LAYER_EXPORT ScreenState *Screen();
// Initialises the screen of a new session (pmshell, after SessionCreate): size clamped to
// 1..4096, desktop background, the system pointers, the arrow shown at the centre. Does
// nothing to a screen already initialised.
PM_LAYER_EXPORT bool ScreenSessionInit(int32_t cx, int32_t cy);
// Releases what an ended process left in the screen state: its pointers.
PM_LAYER_EXPORT void ScreenReleaseProcess(int pid);
// Marks a change of what is visible where.
inline void ScreenLayoutChanged(ScreenState &s) {
    __atomic_add_fetch(&s.layoutEpoch, 1, __ATOMIC_ACQ_REL);
}
// Marks the framebuffer changed, so displays show it.
inline void ScreenTouch(ScreenState &s) {
    __atomic_add_fetch(&s.frameSeq, 1, __ATOMIC_RELEASE);
}

// The pointer position as pmshell's input routing keeps it (screen coordinates).
PM_LAYER_EXPORT void ScreenSetPointerPos(int32_t x, int32_t y);
// Alarms counted so far of one kind (WA_WARNING, WA_NOTE, WA_ERROR); -1 for a bad kind.
PM_LAYER_EXPORT long ScreenAlarmCount(unsigned kind);

}  // namespace pm
