// The window list of the desktop: a top-level window of pmshell that Ctrl+Esc opens over
// everything, listing the switch entries; Up/Down choose, Enter or a click switches to the
// chosen entry's window, Esc closes the list.
#pragma once

#define INCL_WIN
#include <os2.h>

namespace pm::shell {

// Creates the (hidden) window list on the calling thread.
bool WindowListCreate(HAB hab);
// Fills the list from the switch entries and shows it, active, with the focus; returns the
// list's window.
HWND WindowListShow();

}  // namespace pm::shell
