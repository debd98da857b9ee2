// The calling thread as the window manager knows it: its thread entry, anchor block and
// queue, how deep it is in sends and hooks, and its last error for WinGetLastError.
#pragma once

#include <cstdint>

#include "pm/win.h"

namespace pm {

struct ThreadState {
    uint32_t thread = 0;  // thread entry index (0: not initialised)
    HAB hab = 0;
    HMQ hmq = 0;  // 0 while the thread has no queue
    int32_t sysTid = 0;
    uint32_t tid = 0;
    uint32_t inSend = 0;      // sends from other threads being handled now
    uint32_t inHook[2] = {};  // depth inside hooks of each type
    ERRORID lastError = 0;
};
ThreadState &Self();
// The kernel thread id of the calling thread (cached).
int32_t MySysTid();

// Records an error for WinGetLastError of this thread.
void SetError(ULONG code);

}  // namespace pm
