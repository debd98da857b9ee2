// Setting a desktop up and taking it down again: pmshell's session with its screen, its
// desktop and object windows and its input window, and at the end the session removed.
#pragma once

#include <string>

#define INCL_WIN
#include <os2.h>

namespace pm::shell {

// Creates the session (named before the call) with a screen of cx x cy, joins it from the
// calling thread with a queue, makes the desktop, object and input windows and marks the
// session ready. 0 with `error` when any step fails; the session is then removed.
HAB SetUpDesktop(int cx, int cy, std::string &error);
// Leaves the session and removes it with its shared memory (after the programs ended).
void TakeDownDesktop();

}  // namespace pm::shell
