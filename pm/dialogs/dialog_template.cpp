// Decoding of RT_DIALOG templates into window plans: positions and sizes go from dialog
// units to pels of the system font's character cell.
#include "dialogs/dialog_template.h"

namespace pm::dialogs {
namespace {

WindowPlan Place(const resfmt::DialogItemForm &item, CharCell cell) {
    WindowPlan w;
    w.style = item.style;
    w.frameFlags = item.frameFlags;
    w.x = LONG(item.x) * cell.cx / 4;
    w.y = LONG(item.y) * cell.cy / 8;
    w.cx = LONG(item.cx) * cell.cx / 4;
    w.cy = LONG(item.cy) * cell.cy / 8;
    w.id = item.id;
    w.classNumber = item.classNumber;
    w.className = item.className;
    w.text = item.text;
    w.font = item.font;
    return w;
}

}  // namespace

DialogPlan PlanFromForm(const resfmt::DialogForm &form, CharCell cell) {
    if (cell.cx < 1 || cell.cx > 255) cell.cx = CharCell{}.cx;
    if (cell.cy < 1 || cell.cy > 255) cell.cy = CharCell{}.cy;
    DialogPlan plan;
    plan.frame = Place(form.frame, cell);
    plan.controls.reserve(form.controls.size());
    for (const resfmt::DialogItemForm &c : form.controls) plan.controls.push_back(Place(c, cell));
    return plan;
}

bool PlanFromTemplate(const void *data, size_t size, CharCell cell, DialogPlan &plan) {
    resfmt::DialogForm form;
    if (!data || !resfmt::DecodeDialog(data, size, form)) return false;
    plan = PlanFromForm(form, cell);
    return true;
}

}  // namespace pm::dialogs
