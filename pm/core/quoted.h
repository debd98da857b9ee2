// Texts shown in messages and tool output: in double quotes, with quotes and backslashes
// escaped and control bytes as \xNN, so that a name or title that holds blanks, quotes or
// terminal controls reads as what it is and cannot change what a reader sees.
#pragma once

#include <string>
#include <string_view>

#include "core/session_id.h"

namespace pm {

PM_LAYER_EXPORT std::string Quoted(std::string_view text);

}  // namespace pm
