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
    uint32_t inSend = 0;       // sends from other threads being handled now
    uint32_t inInputHook = 0;  // depth inside input hook procedures
    // The mark the thread's sends carry now (SendMark): set while a hook procedure runs,
    // cleared while a window procedure runs.
    uint32_t sendMark = 0;
    // How long this thread's sends to other threads wait for their result (milliseconds,
    // negative: without bound). The desktop process bounds its own.
    int32_t sendBoundMs = -1;
    // When the thread last got work in its message loop (CLOCK_MONOTONIC ns): a thread in
    // the middle of an exchange polls for the next message before it sleeps, an idle one
    // sleeps at once.
    uint64_t lastWorkNs = 0;
    ERRORID lastError = 0;
};

// What a sent message says of its sender, so that hook procedures that forward the
// messages they see (monitors of all queues) cannot forward each other's notifications
// without end, while every other delivery still calls the hooks.
enum SendMark : uint32_t {
    kSentByProgram = 0,    // an ordinary send: the hooks are called
    kSentByHook = 1,       // sent by a hook procedure: the hooks are called
    kSentByHookOfHook = 2  // sent by a hook procedure handling a hook's message: no hooks
};

// Runs `fn` as a window procedure call: the sends it makes are the program's own, even
// when a hook procedure of this thread is waiting further up.
template <typename Fn>
auto AsWindowProcedure(ThreadState &self, Fn fn) {
    if (!self.sendMark && !self.inInputHook) return fn();  // no hook further up: nothing to do
    uint32_t mark = self.sendMark, inInput = self.inInputHook;
    self.sendMark = kSentByProgram;
    self.inInputHook = 0;
    auto result = fn();
    self.sendMark = mark;
    self.inInputHook = inInput;
    return result;
}
ThreadState &Self();
// The kernel thread id of the calling thread (cached).
int32_t MySysTid();

// Records an error for WinGetLastError of this thread.
void SetError(ULONG code);

}  // namespace pm
