// Loading a resource and decoding it in one step; the resource is given back at once, the
// decoded form owns copies of everything.
#include "resources/resource_load.h"

#define INCL_DOS
#include <os2.h>

namespace pm {
namespace {

template <typename Form, typename Decode>
bool LoadForm(HMODULE hmod, ULONG type, ULONG id, Form &form, Decode decode) {
    form = Form{};
    PVOID data = nullptr;
    ULONG size = 0;
    if (DosQueryResourceSize(hmod, type, id, &size) != NO_ERROR ||
        DosGetResource(hmod, type, id, &data) != NO_ERROR)
        return false;
    bool ok = decode(data, size, form);
    DosFreeResource(data);
    return ok;
}

}  // namespace

bool LoadMenuResource(HMODULE hmod, ULONG id, resfmt::MenuForm &menu) {
    return LoadForm(hmod, RT_MENU, id, menu, resfmt::DecodeMenu);
}
bool LoadAccelTableResource(HMODULE hmod, ULONG id, resfmt::AccelTableForm &table) {
    return LoadForm(hmod, RT_ACCELTABLE, id, table, resfmt::DecodeAccelTable);
}
bool LoadDialogResource(HMODULE hmod, ULONG id, resfmt::DialogForm &dialog) {
    return LoadForm(hmod, RT_DIALOG, id, dialog, resfmt::DecodeDialog);
}
bool LoadPointerResource(HMODULE hmod, ULONG id, resfmt::PointerForm &pointer) {
    return LoadForm(hmod, RT_POINTER, id, pointer, resfmt::DecodePointer);
}
bool LoadHelpTableResource(HMODULE hmod, ULONG id, resfmt::HelpTableForm &table) {
    return LoadForm(hmod, RT_HELPTABLE, id, table, resfmt::DecodeHelpTable);
}
bool LoadHelpSubtableResource(HMODULE hmod, ULONG id, resfmt::HelpSubtableForm &table) {
    return LoadForm(hmod, RT_HELPSUBTABLE, id, table, resfmt::DecodeHelpSubtable);
}

}  // namespace pm
