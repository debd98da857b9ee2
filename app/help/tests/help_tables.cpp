// Reads the help tables from the program's own resources (help_tables.h).
#include "help_tables.h"

#include <cstring>

#define INCL_DOS
#include <os2.h>

namespace {

// The 16-bit words of resource `type` `id` of the program file, up to and without the 0
// that ends the table; false when the resource is missing.
bool Words(ULONG type, uint16_t id, std::vector<uint16_t> &words, size_t groupSize,
           size_t skip, std::string &error) {
    PVOID p = nullptr;
    if (DosGetResource(NULLHANDLE, type, id, &p) != 0 || !p) {
        error = "no resource " + std::to_string(type) + "/" + std::to_string(id);
        return false;
    }
    ULONG size = 0;
    DosQueryResourceSize(NULLHANDLE, type, id, &size);
    const auto *bytes = static_cast<const unsigned char *>(p);
    auto word = [&](size_t i) {
        uint16_t w;
        std::memcpy(&w, bytes + 2 * i, 2);
        return w;
    };
    size_t count = size / 2, i = skip;
    words.clear();
    bool ended = false;
    while (i < count) {
        if (word(i) == 0) {
            ended = true;
            break;
        }
        if (i + groupSize > count) break;
        for (size_t k = 0; k < groupSize; ++k) words.push_back(word(i + k));
        i += groupSize;
    }
    DosFreeResource(p);
    if (!ended) error = "resource " + std::to_string(type) + "/" + std::to_string(id) +
                        " is not ended by a 0";
    return ended;
}

}  // namespace

bool ReadHelpTables(uint16_t id, HelpTables &out, std::string &error) {
    out = {};
    std::vector<uint16_t> w;
    if (!Words(RT_HELPTABLE, id, w, 3, 0, error)) return false;
    for (size_t i = 0; i + 2 < w.size(); i += 3) out.entries.push_back({w[i], w[i + 1], w[i + 2]});
    for (const HelpTableEntry &e : out.entries) {
        if (out.subtables.count(e.subtable)) continue;
        // A subtable starts with its item size in words; the help tests read two-word items.
        PVOID p = nullptr;
        if (DosGetResource(NULLHANDLE, RT_HELPSUBTABLE, e.subtable, &p) != 0 || !p) {
            error = "no help subtable " + std::to_string(e.subtable);
            return false;
        }
        uint16_t itemSize;
        std::memcpy(&itemSize, p, 2);
        DosFreeResource(p);
        if (itemSize < 2) {
            error = "help subtable " + std::to_string(e.subtable) + " has items of " +
                    std::to_string(itemSize) + " words";
            return false;
        }
        std::vector<uint16_t> items;
        if (!Words(RT_HELPSUBTABLE, e.subtable, items, itemSize, 1, error)) return false;
        auto &list = out.subtables[e.subtable];
        for (size_t i = 0; i + itemSize <= items.size(); i += itemSize)
            list.emplace_back(items[i], items[i + 1]);
    }
    return true;
}
