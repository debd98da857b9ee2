// Compiles a resource script into its resources: each one a type, an id and the bytes of
// its binary form. Errors stop the compilation with a ScriptError (file, line, message).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "script_lexer.h"

namespace pmrc {

struct Resource {
    uint32_t type = 0;
    uint32_t id = 0;
    std::vector<uint8_t> data;
    bool raw = false;  // taken as it is from a file (RESOURCE), whatever its type
};

struct CompileOptions {
    std::vector<std::string> includeDirs;  // searched by #include after the script's folder
    FileReader reader;                     // reads included headers, images and data files
};

struct CompileResult {
    std::vector<Resource> resources;        // ordered by type, then id
    std::vector<std::string> dependencies;  // every file the script read
};

// Throws ScriptError on the first error of the script.
CompileResult CompileScript(const std::string &path, const std::string &content,
                            const CompileOptions &options);

}  // namespace pmrc
