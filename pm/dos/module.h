// Modules inside the layer: the image of a module handle in this process, module loading
// for hooks (the hooked process loads the installer's module on first use), and the
// release of an ended process's module and shared-memory references.
#pragma once

#include "core/session_id.h"
#include "pm/types.h"

namespace pm {

// Base address of the loaded image of module `hmod` in this process (hmod 0: the program
// file itself), or nullptr when the module is not loaded in this process.
PM_LAYER_EXPORT void *ModuleBase(HMODULE hmod);
// Loads module `hmod` into this process for a hook (from the file recorded for the handle)
// and counts a hook reference of this process; nullptr when it cannot be loaded.
PM_LAYER_EXPORT void *ModuleLoadForHook(HMODULE hmod);
// Drops one hook reference of this process taken by ModuleLoadForHook.
PM_LAYER_EXPORT void ModuleReleaseHookRef(HMODULE hmod);
// Releases every module and shared-memory reference of an ended process (the reaper).
PM_LAYER_EXPORT void DosReleaseProcess(int pid);
// Layer cleanup to run after the program's exit-list routines on every kind of process
// end (normal end, DosExit, the handled signals); core registers its own (WinTerminate work).
PM_LAYER_EXPORT void AddLayerCleanup(void (*fn)());

// Beyond the agreed interface, for tools and tests of the layer:
// The text a module declares with PM_MODULE_DESCRIPTION, copied into `buf` (bounded);
// NO_ERROR, ERROR_INVALID_HANDLE for a stale or unknown handle, ERROR_PROC_NOT_FOUND when
// the module declares none, ERROR_BUFFER_OVERFLOW when the text does not fit.
PM_LAYER_EXPORT APIRET ModuleDescription(HMODULE hmod, char *buf, size_t cb);

}  // namespace pm
