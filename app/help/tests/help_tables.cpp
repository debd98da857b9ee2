// Reads the help tables from the program's own resources (help_tables.h) with the decoders
// of the resource forms.
#include "help_tables.h"

#include "resources/resource_formats.h"

#define INCL_DOS
#include <os2.h>

namespace rf = pm::resfmt;

namespace {

// Resource `type` `id` of the program file, decoded by `decode`; false with `error` set when
// it is missing or malformed.
template <typename Form, typename Decode>
bool Read(ULONG type, uint16_t id, Decode decode, Form &form, std::string &error)
{
    std::string what = "resource type " + std::to_string(type) + " id " + std::to_string(id);
    PVOID p = nullptr;
    ULONG size = 0;
    if (DosGetResource(NULLHANDLE, type, id, &p) != 0 || !p ||
        DosQueryResourceSize(NULLHANDLE, type, id, &size) != 0) {
        error = "no " + what;
        return false;
    }
    bool ok = decode(p, size, form);
    DosFreeResource(p);
    if (!ok)
        error = what + " is malformed";
    return ok;
}

}  // namespace

bool ReadHelpTables(uint16_t id, HelpTables &out, std::string &error)
{
    out = {};
    rf::HelpTableForm table;
    if (!Read(RT_HELPTABLE, id, rf::DecodeHelpTable, table, error))
        return false;
    for (const rf::HelpTableItemForm &item : table.items) {
        out.entries.push_back({item.window, item.subtable, item.extendedPanel});
        if (out.subtables.count(item.subtable))
            continue;
        rf::HelpSubtableForm sub;
        if (!Read(RT_HELPSUBTABLE, item.subtable, rf::DecodeHelpSubtable, sub, error))
            return false;
        auto &list = out.subtables[item.subtable];
        for (const auto &words : sub.items)
            list.emplace_back(words.at(0), words.at(1));
    }
    return true;
}
