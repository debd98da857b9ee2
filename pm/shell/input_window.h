// pmshell's input: the input window that receives device events from the display and
// injected events from automation and has the layer's input routing turn them, one at a
// time, into posted mouse and key messages for the windows of the session.
#pragma once

#include <string>

#define INCL_WIN
#include <os2.h>

#include "input/routing.h"
#include "shell/shell_requests.h"

namespace pm::shell {

// Creates the input window and the window list on the calling thread (pmshell's main
// thread, which has a queue) and makes Ctrl+Esc open the list. false with `error`.
bool InputStart(HAB hab, std::string &error);
// Passes an event of the display (any thread) to the input window.
void ForwardInput(const InputEvent &event);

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
