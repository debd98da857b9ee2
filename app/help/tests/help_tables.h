// The program's help tables as its resources hold them: help table 1600 (window id, help
// subtable id, extended help panel per entry) and its subtables (item id and help panel per
// item), read from the calling program's own resources with DosGetResource. The help tests
// link the program file's resource script, so they read exactly the tables TRAVEX carries.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct HelpTableEntry {
    uint16_t window = 0, subtable = 0, extendedPanel = 0;
};

struct HelpTables {
    std::vector<HelpTableEntry> entries;
    // Subtable id -> its items (item id, panel), in table order.
    std::map<uint16_t, std::vector<std::pair<uint16_t, uint16_t>>> subtables;
};

// Reads help table `id` and every subtable it names; false with `error` set when a table is
// missing or does not have the form of its resource type.
bool ReadHelpTables(uint16_t id, HelpTables &out, std::string &error);
