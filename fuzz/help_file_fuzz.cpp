// Fuzzes the help file reader with arbitrary text: it must return with faults or with
// panels whose links all lead to panels of the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "dialogs/help_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    pm::help::HelpFile file;
    std::vector<pm::help::Fault> faults;
    std::string_view text(reinterpret_cast<const char *>(data), size);
    bool ok = pm::help::ReadHelpFile(text, file, faults);
    if (ok != faults.empty()) std::abort();
    if (!ok) return 0;
    if (file.panels.empty()) std::abort();
    for (const auto &p : file.panels)
        for (const auto &b : p.blocks)
            for (const auto &r : b.runs)
                if (r.link < -1 || r.link >= static_cast<int>(file.panels.size())) std::abort();
    return 0;
}
