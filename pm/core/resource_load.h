// Resources in their decoded forms, for the parts of the layer that build windows from
// them: menus and accelerator tables (frame controls), dialog templates (dialog manager),
// pointers and icons (screen), help tables (help manager). hmod 0 is the program file.
#pragma once

#include "core/resource_formats.h"
#include "pm/types.h"

namespace pm {

// Each returns false when the resource is missing or does not have its form.
bool LoadMenuResource(HMODULE hmod, ULONG id, resfmt::MenuForm &menu);
bool LoadAccelTableResource(HMODULE hmod, ULONG id, resfmt::AccelTableForm &table);
bool LoadDialogResource(HMODULE hmod, ULONG id, resfmt::DialogForm &dialog);
bool LoadPointerResource(HMODULE hmod, ULONG id, resfmt::PointerForm &pointer);
bool LoadHelpTableResource(HMODULE hmod, ULONG id, resfmt::HelpTableForm &table);
bool LoadHelpSubtableResource(HMODULE hmod, ULONG id, resfmt::HelpSubtableForm &table);

}  // namespace pm
