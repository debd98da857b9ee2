// Fuzzes the dialog manager's template decoding with arbitrary bytes: the first two bytes
// give the character cell, the rest is the RT_DIALOG template. A template that decodes
// gives a plan with one window per control, each placed as its dialog units say.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "dialogs/dialog_template.h"

using namespace pm::dialogs;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 2) return 0;
    CharCell cell{data[0], data[1]};
    const uint8_t *p = data + 2;
    size_t n = size - 2;
    DialogPlan plan;
    if (!PlanFromTemplate(p, n, cell, plan)) return 0;
    pm::resfmt::DialogForm form;
    if (!pm::resfmt::DecodeDialog(p, n, form)) abort();
    if (plan.controls.size() != form.controls.size()) abort();
    LONG cx = cell.cx >= 1 ? cell.cx : CharCell{}.cx, cy = cell.cy >= 1 ? cell.cy : CharCell{}.cy;
    for (size_t i = 0; i < form.controls.size(); ++i) {
        const WindowPlan &w = plan.controls[i];
        if (w.x != LONG(form.controls[i].x) * cx / 4 || w.cy != LONG(form.controls[i].cy) * cy / 8)
            abort();
        if (w.text != form.controls[i].text || w.id != form.controls[i].id) abort();
    }
    return 0;
}
