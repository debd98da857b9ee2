// Writes the C++ source that holds a script's resources and registers their directory
// with the layer when the program or module it is compiled into is loaded.
#pragma once

#include <string>

#include "script_compiler.h"

namespace pmrc {

std::string WriteSource(const std::string &scriptName, const CompileResult &result);
// A make-style dependency line: the output depends on the script and every file it read.
std::string WriteDepfile(const std::string &output, const std::string &script,
                         const CompileResult &result);

}  // namespace pmrc
