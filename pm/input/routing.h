// Input routing: turns mouse and keyboard events into the posted messages of the platform:
// mouse messages to the capture window or else the deepest enabled window under the
// pointer (double clicks recognised, a click activating and raising its frame), WM_CHAR to
// the focus window. pmshell routes all input, one event at a time, on the thread of its
// input window: events of its display and events injected by pmctl and pm/testing.
#pragma once

#include <cstdint>

#include "core/session_id.h"
#include "pm/types.h"

namespace pm {

enum class InputKind { MouseMove, ButtonDown, ButtonUp, Key, Quit };

struct InputEvent {
    InputKind kind = InputKind::MouseMove;
    int32_t x = 0, y = 0;   // pointer position, screen coordinates (origin lower left)
    int button = 0;         // 1 left, 2 right, 3 middle
    uint32_t time = 0;      // CLOCK_MONOTONIC milliseconds, for double clicks (0: now)
    // Keys as WM_CHAR carries them: KC_ flags (KC_KEYUP on release, KC_PREVDOWN on
    // repeats), the character (with KC_CHAR) and the virtual key (with KC_VIRTUALKEY).
    uint16_t flags = 0;
    uint16_t ch = 0;
    uint16_t vk = 0;
    uint8_t scancode = 0;
};

// Posts the messages for one event. Returns the window the event went to, or 0 when it
// went nowhere (no window, a disabled window, a quit event).
PM_LAYER_EXPORT HWND RouteInput(const InputEvent &event);

// Called instead of posting for Ctrl+Esc, the key of the window list (pmshell installs it);
// returns the window list's window, which RouteInput then reports as the event's window.
using WindowListFn = HWND (*)();
PM_LAYER_EXPORT void SetWindowListHandler(WindowListFn fn);

}  // namespace pm
