// The one thing resource access needs from module management: where a loaded module's
// image lies in this process.
#pragma once

#if __has_include("core/module.h")
#include "core/module.h"
#else
#include "pm/types.h"
namespace pm {
// Base address of the loaded image of module `hmod` in this process, or nullptr.
void *ModuleBase(HMODULE hmod);
}  // namespace pm
#endif
