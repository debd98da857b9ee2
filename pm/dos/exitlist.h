// Exit lists inside the layer: what tests of the signalled process end need beyond the
// public DosExitList / DosExit (AddLayerCleanup is declared in module.h).
#pragma once

#include "core/session_id.h"

namespace pm {

// Calls `fn` while the calling thread holds the session lock, so that a test can have a
// signal arrive while the lock is held (the exit lists then run once it is released).
PM_LAYER_EXPORT void ExitListRunUnderSessionLock(void (*fn)());

}  // namespace pm
