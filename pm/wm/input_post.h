// Posting of device input by the input routing. It differs from WinPostMsg in one way, as
// the platform's input queue does: pointer moves that wait in a queue are combined, so a
// program that is busy gets one WM_MOUSEMOVE with where the pointer is now instead of falling
// behind it.
#pragma once

#include "pm/win.h"

namespace pm {

// Whether `msg` is mouse or keyboard input (the button and key messages, the click, drag and
// gesture messages that follow them): what a combined move never passes.
bool IsInputMessage(ULONG msg);

// Posts input for `hwnd` as WinPostMsg does. A WM_MOUSEMOVE for a window whose last queued
// input is a WM_MOUSEMOVE for the same window replaces that one's parameters, time and
// pointer position instead of queueing a second move.
BOOL PostInput(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

}  // namespace pm
