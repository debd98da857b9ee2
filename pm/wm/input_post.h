// Posting of device input by the input routing, and the platform's synchronous input. Input
// differs from WinPostMsg in two ways, as the platform's input queue does: pointer moves that
// wait in a queue are combined, so a program that is busy gets one WM_MOUSEMOVE with where the
// pointer is now instead of falling behind it; and the next device event is routed only once
// the thread that received the last one has processed it (has asked for a message again), so
// a key typed after a click goes to the window the click gave the focus to.
#pragma once

#include <cstdint>

#include "core/session_id.h"
#include "pm/win.h"

namespace pm {

// Whether `msg` is mouse or keyboard input (the button and key messages, the click, drag and
// gesture messages that follow them): what a combined move never passes.
bool IsInputMessage(ULONG msg);

// Posts input for `hwnd` as WinPostMsg does. A WM_MOUSEMOVE for a window whose last queued
// input is a WM_MOUSEMOVE for the same window replaces that one's parameters, time and
// pointer position instead of queueing a second move. The receiving thread holds the input
// until it has processed the message.
BOOL PostInput(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// The window the routing runs in and the message posted to it when held input is released.
PM_LAYER_EXPORT void SetInputRouter(HWND hwnd, ULONG msg);

// How long one thread may hold the input before the next event is routed all the same, so a
// program that hangs in a message does not stop the whole desktop's mouse and keyboard.
constexpr uint64_t kInputHoldMs = 1000;

// Whether a thread still processes routed input, so the next event waits. A thread that ended
// or lost its queue, or that has held the input for kInputHoldMs, releases it here; input for
// the latter is not held again until it asks for a message.
PM_LAYER_EXPORT bool InputHeld();

// For injected input: whether a thread other than the caller still processes routed input.
PM_LAYER_EXPORT bool InputHeldElsewhere();
// For injected input: the calling thread gives up the input it holds without asking for a
// message, so that input it injects into its own windows is all queued as before.
PM_LAYER_EXPORT void ReleaseOwnInput();

// Called by the message loop of thread entry `thread` (under the lock) as it asks for a
// message: when that thread holds the input and no longer has its routed message queued, it
// has processed it and the input is released. Returns the router window to tell, or 0.
uint32_t ReleaseInputLocked(uint32_t thread);

// Tells the router (outside the lock) that held input was released.
void NotifyInputRouter(uint32_t router);

}  // namespace pm
