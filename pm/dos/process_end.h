// The end of a process as the exit lists (exitlist.cpp) and the signals that end a process
// (end_signals.cpp) share it: which thread ends the process, and the work it does.
#pragma once

#include "pm/types.h"

namespace pm::process_end {

// The kernel thread id of the calling thread.
int ThreadId();
enum class Claim { Mine, AlreadyMine, Other };
// Makes the calling thread the one that ends the process (Mine), or tells that it already
// is (AlreadyMine) or that another thread is (Other).
Claim ClaimExit();
// The thread ending the process, 0 while it runs.
int ExitOwner();
// Another thread is ending the process: the calling one waits for the end.
[[noreturn]] void WaitForEnd();
// Runs every exit-list routine not yet run, then the layer's cleanups.
void RunExitWork(ULONG reason);

// Installs the handlers of the signals that end a process and their watcher thread, once
// per process (a signal the program ignores stays ignored); false when the watcher cannot
// run, and then no handler is installed.
bool InstallEndSignals();
// Whether the watcher thread of the end signals runs (it is not one of the program's).
bool WatcherRunning();

}  // namespace pm::process_end
