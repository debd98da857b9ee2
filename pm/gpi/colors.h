// Colours: the sixteen CLR_ indices, the system colours of the default scheme, and the
// resolution of a colour value of a presentation space (index or RGB mode) to a pel value.
#pragma once

#include <cstdint>

#include "core/session_id.h"
#include "pm/types.h"

namespace pm {

// 0x00RRGGBB of a CLR_ or SYSCLR_ value; `background` resolves CLR_DEFAULT as the
// background colour (white) instead of the foreground colour (black). false when the
// value names no colour.
PM_LAYER_EXPORT bool ColorFromIndex(LONG index, bool background, uint32_t &rgb);
// A colour value as a presentation space in index or RGB mode understands it.
PM_LAYER_EXPORT bool ColorResolve(LONG value, bool rgbMode, bool background, uint32_t &rgb);

}  // namespace pm
