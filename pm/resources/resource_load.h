// Resources in their decoded forms, for the parts of the layer that build windows from
// them: menus and accelerator tables (frame controls), dialog templates (dialog manager),
// pointers and icons (screen), help tables (help manager). hmod 0 is the program file.
#pragma once

#include "resources/resource_formats.h"
#include "core/session_id.h"
#include "pm/types.h"

namespace pm {

// Each returns false when the resource is missing or does not have its form.
PM_LAYER_EXPORT bool LoadMenuResource(HMODULE hmod, ULONG id, resfmt::MenuForm &menu);
PM_LAYER_EXPORT bool LoadAccelTableResource(HMODULE hmod, ULONG id, resfmt::AccelTableForm &table);
PM_LAYER_EXPORT bool LoadDialogResource(HMODULE hmod, ULONG id, resfmt::DialogForm &dialog);
PM_LAYER_EXPORT bool LoadPointerResource(HMODULE hmod, ULONG id, resfmt::PointerForm &pointer);
PM_LAYER_EXPORT bool LoadHelpTableResource(HMODULE hmod, ULONG id, resfmt::HelpTableForm &table);
PM_LAYER_EXPORT bool LoadHelpSubtableResource(HMODULE hmod, ULONG id,
                                              resfmt::HelpSubtableForm &table);

}  // namespace pm
