// Dialog templates as the dialog manager uses them: the RT_DIALOG form that pmrc writes,
// decoded and converted from dialog units to pels. Kept free of the window manager so the
// decoder can be fuzzed on its own.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "pm/types.h"
#include "resources/resource_formats.h"

namespace pm::dialogs {

// The system font's character cell in pels: a horizontal dialog unit is a quarter of its
// average width, a vertical one an eighth of its height.
struct CharCell {
    LONG cx = 8;
    LONG cy = 16;
};

// One window of a dialog, placed in pels relative to its parent.
struct WindowPlan {
    ULONG style = 0;
    ULONG frameFlags = 0;
    LONG x = 0, y = 0, cx = 0, cy = 0;
    USHORT id = 0;
    ULONG classNumber = 0;  // 0xFFFF00nn, or 0 when className names the class
    std::string className;
    std::string text;
    std::string font;
};
struct DialogPlan {
    WindowPlan frame;
    std::vector<WindowPlan> controls;
};

// Converts a decoded template; a cell outside 1..255 pels is taken as the default cell.
DialogPlan PlanFromForm(const resfmt::DialogForm &form, CharCell cell);
// Decodes RT_DIALOG bytes and converts them; false for a damaged template.
bool PlanFromTemplate(const void *data, size_t size, CharCell cell, DialogPlan &plan);

}  // namespace pm::dialogs
