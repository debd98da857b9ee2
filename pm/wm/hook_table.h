// The hook table in the session: every installed HK_INPUT and HK_SENDMSG hook, recorded as
// (type, queue, module handle, offset of the procedure in the module, installer), so that
// the hooked process can find the procedure in its own copy of the module.
#pragma once

#include <cstdint>

#include "core/session.h"
#include "pm/win.h"

namespace pm {

constexpr uint32_t kMaxHooks = 512;

struct HookEntry {
    uint32_t used;
    uint32_t serial;  // installation number: newer hooks run first
    int32_t type;     // HK_INPUT or HK_SENDMSG
    uint32_t hmq;     // hooked queue, 0: every queue
    uint32_t hmod;    // module of the procedure, 0: the installer's program file
    int32_t installerPid;
    uint32_t installerHab;
    uint32_t reserved;
    uint64_t offset;  // procedure address minus the module's base address
};
static_assert(sizeof(HookEntry) == 40);

struct HookTable {
    uint32_t version;   // advanced by every change, read lock-free by the hook walk
    uint32_t count[2];  // installed hooks per type
    uint32_t nextSerial;
    uint32_t reserved[12];
    HookEntry hooks[kMaxHooks];
};

inline HookTable &Hooks() {
    return SessionRegionAs<HookTable, Region::Hooks>();
}

// Runs the input hooks on a message WinGetMsg or WinPeekMsg is about to return (posted,
// WM_PAINT or WM_TIMER); true when a hook asks for the message to be discarded.
bool RunInputHooks(QMSG *qmsg, ULONG fs);
// Runs the send-message hooks for a message about to be delivered to the window; `mark`
// is the sender's SendMark (what the hook procedures' own sends will carry follows it).
void RunSendHooks(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2, bool interTask, uint32_t mark);
// Whether any hook of the type may apply to this thread (cheap, lock-free).
bool HooksMayApply(int type);

// Removes every hook installed by the process (under the lock).
void ReleaseHooksOfProcessLocked(int32_t pid);
// Removes every hook on a queue (under the lock); the queue is going away.
void ReleaseHooksOfQueueLocked(uint32_t hmq);

}  // namespace pm
