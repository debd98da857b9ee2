// Until module management is part of the library, no module other than the program file
// is loaded; module management's own ModuleBase replaces this weak one.
#include "core/module.h"

namespace pm {
__attribute__((weak)) void *ModuleBase(HMODULE) { return nullptr; }
}  // namespace pm
