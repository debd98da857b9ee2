// pmrc: compiles a resource script into a C++ source holding the resource directory.
//   pmrc [-I dir]... [-d depfile] -o output.cpp script.rc
// Script errors are reported as file:line: message and end pmrc with exit status 1.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>

#include "script_compiler.h"
#include "source_writer.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: pmrc [-I dir]... [-d depfile] -o output.cpp script.rc\n");
    return 2;
}

// Writes a file through a temporary name, so a build never sees half of it.
bool WriteWhole(const std::string &path, const std::string &content) {
    std::string tmp = path + ".tmp" + std::to_string(getpid());
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << content;
        if (!out.flush()) return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char **argv) {
    pmrc::CompileOptions options;
    options.reader = pmrc::ReadFileFromDisk;
    std::string output, depfile, script;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if ((a == "-I" || a == "-o" || a == "-d") && i + 1 < argc) {
            std::string v = argv[++i];
            if (a == "-I")
                options.includeDirs.push_back(v);
            else if (a == "-o")
                output = v;
            else
                depfile = v;
        } else if (a.size() > 2 && a.compare(0, 2, "-I") == 0) {
            options.includeDirs.push_back(a.substr(2));
        } else if (!a.empty() && a[0] != '-' && script.empty()) {
            script = a;
        } else {
            return Usage();
        }
    }
    if (script.empty() || output.empty()) return Usage();
    std::string content;
    pmrc::ReadStatus status = pmrc::ReadFileFromDisk(script, content);
    if (status != pmrc::ReadStatus::Read) {
        std::string reason = pmrc::ReadFailureReason(status);
        std::fprintf(stderr, "%s: cannot read the script%s%s\n", script.c_str(),
                     reason.empty() ? "" : ": ", reason.c_str());
        return 1;
    }
    pmrc::CompileResult result;
    try {
        result = pmrc::CompileScript(script, content, options);
    } catch (const pmrc::ScriptError &e) {
        std::fprintf(stderr, "%s:%d: %s\n", e.file.c_str(), e.line, e.message.c_str());
        return 1;
    }
    if (!WriteWhole(output, pmrc::WriteSource(script, result))) {
        std::fprintf(stderr, "%s: cannot write %s\n", script.c_str(), output.c_str());
        return 1;
    }
    if (!depfile.empty() && !WriteWhole(depfile, pmrc::WriteDepfile(output, script, result))) {
        std::fprintf(stderr, "%s: cannot write %s\n", script.c_str(), depfile.c_str());
        return 1;
    }
    return 0;
}
