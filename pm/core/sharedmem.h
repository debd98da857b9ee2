// Named shared memory inside the layer: releasing the references of an ended process and
// ending the shared memory of a session as a whole.
#pragma once

#include "core/session_id.h"
#include "pm/types.h"

namespace pm {

// Drops every shared-memory reference of process `pid`; objects left without references
// are removed. Part of DosReleaseProcess.
void ReleaseSharedMemRefs(int pid);
// Drops every module reference of process `pid`. Part of DosReleaseProcess.
void ReleaseModuleRefs(int pid);
// Forgets this process's record of loaded modules (the images stay mapped).
void ModuleForgetLocal();

// Ends the Dos state of the session this process has joined: unmaps this process's shared
// memory, removes every shared memory object of the session and forgets this process's
// modules. pmshell calls it before destroying the session; tests call it at their end.
PM_LAYER_EXPORT void DosSessionEnd();

}  // namespace pm
