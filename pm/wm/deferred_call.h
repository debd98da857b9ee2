// Work a thread puts off for a little while and does in its own message loop, without a
// message: a control whose contents change faster than a screen can show them (a list box
// taking one line after another) draws once for the whole run instead of once per change.
#pragma once

#include <cstdint>

#include "core/session_id.h"
#include "pm/win.h"

namespace pm {

using DeferredCallFn = void (*)(HWND);

// Has fn(hwnd) called once, by the calling thread's message loop, `delayMs` from now or at
// its first look for a message after that. Asking again for the same window and function
// keeps the time asked for first. The function checks that its window still exists.
PM_LAYER_EXPORT void DeferCall(HWND hwnd, uint32_t delayMs, DeferredCallFn fn);

// The message loop's side: runs the calls that are due now (true when one ran), and
// tells how long its wait may last before the next one is due (-1: none is waiting).
bool RunDueDeferredCalls();
int64_t NsUntilNextDeferredCall(uint64_t nowNs);

}  // namespace pm
