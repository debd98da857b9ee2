// The input state in the session (Region::Input): the key state the routing keeps, its
// memory of the last button press for double clicks, and the window list's switch entries.
// All of it is read and written under the session lock; a new session's zeroes are empty.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/handles.h"
#include "core/session.h"
#include "pm/win/switchlist.h"
#include "pm/types.h"

namespace pm {

constexpr uint32_t kMaxSwitchEntries = 256;  // slot 0 is not used

struct SwitchSlot {
    uint32_t gen;
    uint32_t used;
    int32_t pid;     // the process that added the entry (released with it)
    uint32_t order;  // insertion order, so the list keeps the order of adding
    SWCNTRL ctl;
};
static_assert(sizeof(SwitchSlot) == 16 + sizeof(SWCNTRL));

// Frees a window list entry (under the lock): its handle goes stale. A handle is
// MakeHandle(HandleKind::Switch, gen, index).
inline void SwitchSlotFree(SwitchSlot &e) {
    e.used = 0;
    e.gen = NextGen(HandleKind::Switch, e.gen);
}

struct InputState {
    uint8_t keyState[256];  // per virtual key: 0x80 down, 0x01 toggled
    // The last button press, for double-click recognition.
    uint32_t lastDownButton;
    uint32_t lastDownHwnd;
    int32_t lastDownX, lastDownY;
    uint64_t lastDownMs;
    uint32_t switchOrder;  // order of the entry added last
    // Synchronous input (wm/input_post.h): the thread whose routed input is in process, the
    // sequence number of the last message routed to it and since when; the window the
    // routing waits in and the message that tells it the input is done; a thread that held
    // the input too long and is not waited for again until it asks for a message.
    uint32_t heldThread;
    uint32_t heldSeq;
    uint32_t routerHwnd;
    uint64_t heldSinceMs;
    uint32_t routerMsg;
    uint32_t hungThread;
    uint32_t reserved[8];
    SwitchSlot switches[kMaxSwitchEntries];
};
static_assert(offsetof(InputState, heldSinceMs) == 296);
static_assert(offsetof(InputState, switches) == 344);

inline InputState &Input() {
    return SessionRegionAs<InputState, Region::Input>();
}

// Key state as the input routing keeps it: down or up, toggling on each press.
PM_LAYER_EXPORT void SetKeyState(uint8_t vk, bool down);
// Releases what an ended process left in the input state: its switch entries.
PM_LAYER_EXPORT void InputReleaseProcess(int pid);

}  // namespace pm
