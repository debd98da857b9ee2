// Input routing: turns mouse and keyboard events into the posted messages of the platform:
// mouse messages to the capture window or else the window the hit test finds under the
// pointer (double clicks recognised, a click activating and raising its frame, clicks, drags
// and gestures after the button messages), keys translated by the keyboard layout and posted
// to the focus window as WM_CHAR. pmshell routes all input, one event at a time, on the
// thread of its input window: events of its display and events injected by pmctl and
// pm/testing.
#pragma once

#include "core/session_id.h"
#include "input/input_event.h"
#include "pm/types.h"

namespace pm {

// Posts the messages for one event. Returns the window the event went to, or 0 when it
// went nowhere (no window, a disabled window, a quit event, no event).
PM_LAYER_EXPORT HWND RouteInput(const InputEvent &event);

// Called instead of posting for Ctrl+Esc, the key of the window list (pmshell installs it);
// returns the window list's window, which RouteInput then reports as the event's window.
using WindowListFn = HWND (*)();
PM_LAYER_EXPORT void SetWindowListHandler(WindowListFn fn);

}  // namespace pm
