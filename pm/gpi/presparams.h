// Presentation parameters of windows (colours, fonts) kept in the screen state; a window
// without a parameter takes the one of its owner chain.
#pragma once

#include "core/session_id.h"
#include "pm/types.h"

namespace pm {

// Selects the font a window's PP_FONTNAMESIZE names (its own or its owner chain's) into
// a presentation space; the default font stays when there is none.
void ApplyWindowFont(HPS hps, HWND hwnd);
// Sets the parameters of a PRESPARAMS block given to WinCreateWindow (before WM_CREATE, so
// without WM_PRESPARAMCHANGED); false when malformed. Installed into the window manager.
PM_LAYER_EXPORT bool PresParamsApply(HWND hwnd, const void *presParams);

}  // namespace pm
