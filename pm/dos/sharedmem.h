// Named shared memory inside the layer: releasing the references of an ended process and
// ending the shared memory of a session as a whole.
#pragma once

#include "core/session_id.h"
#include "pm/types.h"

#include <cstdint>
#include <vector>

namespace pm {

// Drops every shared-memory reference of process `pid` (of its run that started at
// `startTime`; 0: any); objects left without references are removed.
void ReleaseSharedMemRefs(int pid, uint64_t startTime);
// Drops every module reference of process `pid` (as above); modules left without
// references are freed and their handles go stale.
void ReleaseModuleRefs(int pid, uint64_t startTime);

// Ends the Dos state of the session this process has joined: unmaps this process's shared
// memory, removes every shared memory object of the session and forgets this process's
// modules. From then on no shared memory can be allocated in the session
// (ERROR_INVALID_FUNCTION), so a program still running cannot leave an object behind.
// pmshell calls it before destroying the session; tests call it at their end.
PM_LAYER_EXPORT void DosSessionEnd();

// Releases the references of every process that holds some and has ended (by pid and start
// time, so a reused pid is told apart), including processes that used only Dos calls and
// never joined the window manager; gives their pids. pmshell's reaper calls it.
PM_LAYER_EXPORT std::vector<int> DosReapEndedProcesses();

}  // namespace pm
