// Fuzzes the settings-file reader: any bytes parse without harm, and what was parsed is
// written and read back unchanged (the next write keeps everything that could be read).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "settings/prf_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    pm::ProfileData parsed =
        pm::ParseProfileText(std::string_view(reinterpret_cast<const char *>(data), size));
    std::string text = pm::FormatProfileText(parsed);
    if (pm::ParseProfileText(text) != parsed) abort();
    if (pm::FormatProfileText(pm::ParseProfileText(text)) != text) abort();
    return 0;
}
