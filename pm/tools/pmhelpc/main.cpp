// pmhelpc: checks help files (docs/help.md) and reports each fault as `file:line: message`;
// exits 1 when any file has a fault, 2 on a usage error. With -o OUT it copies the one file
// it checked to OUT when it has none, so the build installs only checked files.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "dialogs/help_file.h"

int main(int argc, char **argv) {
    std::string out;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-o") == 0 && i + 1 < argc)
            out = argv[++i];
        else if (argv[i][0] == '-' && argv[i][1]) {
            std::fprintf(stderr, "usage: pmhelpc [-o OUT] FILE...\n");
            return 2;
        } else
            files.push_back(argv[i]);
    }
    if (files.empty() || (!out.empty() && files.size() != 1)) {
        std::fprintf(stderr, "usage: pmhelpc [-o OUT] FILE...\n");
        return 2;
    }
    bool clean = true;
    for (const std::string &f : files) {
        pm::help::HelpFile file;
        std::vector<pm::help::Fault> faults;
        if (pm::help::ReadHelpFileAt(f, file, faults)) continue;
        clean = false;
        for (const pm::help::Fault &fault : faults)
            std::printf("%s:%d: %s\n", f.c_str(), fault.line, fault.message.c_str());
    }
    if (!clean) {
        if (!out.empty()) std::remove(out.c_str());
        return 1;
    }
    if (!out.empty()) {
        std::ifstream in(files[0], std::ios::binary);
        std::ofstream to(out, std::ios::binary | std::ios::trunc);
        to << in.rdbuf();
        if (!to) {
            std::fprintf(stderr, "pmhelpc: cannot write %s\n", out.c_str());
            return 1;
        }
    }
    return 0;
}
