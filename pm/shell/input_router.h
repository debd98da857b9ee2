// pmshell's input: the input window that receives device events from the display and
// injected events from automation, and the router that turns them into posted mouse and
// key messages for the windows of the session.
#pragma once

#include <string>

#define INCL_WIN
#include <os2.h>

#include "shell/shell_requests.h"

namespace pm::shell {

// Creates the input window and the window list on the calling thread (pmshell's main
// thread, which has a queue), then opens the display `kind` (sdl, headless, auto) and pumps
// it on a thread of its own. false with `error` when the display cannot be opened.
bool InputStart(HAB hab, const std::string &kind, std::string &error);
// Stops the display thread (before the session ends).
void InputStop();

// Routes one event (on the input window's thread): mouse messages to the capture window or
// the deepest enabled visible window under the pointer, keys to the focus window, a click
// on an inactive top-level window activates and raises it first, Ctrl+Esc opens the window
// list. False when nothing received the event.
bool RouteInput(const InputRequest &ev);

// Activates and raises the window of a window list entry (shown first if hidden).
bool SwitchToEntry(HSWITCH hsw);

// Input is handled one event at a time, in order: while a scope exists (an event being
// routed, the window list acting on a key), events that arrive (sends that nest inside the
// messages sent meanwhile) wait their turn; the outermost scope routes them as it ends.
class InputTurn {
public:
    InputTurn();
    ~InputTurn();
    InputTurn(const InputTurn &) = delete;
    InputTurn &operator=(const InputTurn &) = delete;
};

}  // namespace pm::shell
