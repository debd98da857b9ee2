// The names a resource script may use without defining them: the layer's window, frame,
// control, menu and key constants, the predefined window classes and the resource types.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace pmrc {

// The value of a predefined name, or nothing.
std::optional<int64_t> BuiltinSymbol(const std::string &name);

}  // namespace pmrc
