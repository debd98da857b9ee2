// Creating dialogs: WinLoadDlg reads an RT_DIALOG template, and CreateDialog (which the
// message box uses too) makes the dialog frame with its frame controls, subclasses it with
// the dialog procedure, makes the controls in template order and sends WM_INITDLG.
#include <cstring>

#include "dialogs/dialog_internal.h"

namespace pm::dialogs {
namespace {

PCSZ ClassOf(const WindowPlan &w) {
    if (w.classNumber) return reinterpret_cast<PCSZ>(static_cast<uintptr_t>(w.classNumber));
    return w.className.c_str();
}

void SetFont(HWND hwnd, const std::string &font) {
    if (font.empty()) return;
    WinSetPresParam(hwnd, PP_FONTNAMESIZE, static_cast<ULONG>(font.size() + 1),
                    const_cast<char *>(font.c_str()));
}

}  // namespace

HWND CreateDialog(HWND parent, HWND owner, PFNWP proc, const DialogPlan &plan, PVOID params) {
    if (!parent) parent = HWND_DESKTOP;
    const WindowPlan &f = plan.frame;
    ULONG style = f.style & ~WS_VISIBLE;
    if (f.frameFlags & FCF_DLGBORDER) style |= FS_DLGBORDER;
    FRAMECDATA fcd{};
    fcd.cb = sizeof fcd;
    fcd.flCreateFlags = f.frameFlags;
    HWND dlg = WinCreateWindow(parent, WC_FRAME, f.text.c_str(), style, f.x, f.y, f.cx, f.cy, owner,
                               HWND_TOP, f.id, &fcd, nullptr);
    if (!dlg) return 0;
    SetFont(dlg, f.font);
    DialogState *d = AddDialog(dlg);
    d->frameProc = WinSubclassWindow(dlg, proc ? proc : WinDefDlgProc);
    for (const WindowPlan &c : plan.controls) {
        HWND item = WinCreateWindow(dlg, ClassOf(c), c.text.c_str(), c.style, c.x, c.y, c.cx, c.cy,
                                    dlg, HWND_BOTTOM, c.id, nullptr, nullptr);
        if (!item) {
            WinDestroyWindow(dlg);
            return 0;
        }
        SetFont(item, c.font);
    }
    WinSendMsg(dlg, WM_UPDATEFRAME, MPFROMLONG(f.frameFlags), 0);
    HWND focus = FirstTabItem(dlg);
    MRESULT answer = WinSendMsg(dlg, WM_INITDLG, MPFROMHWND(focus), MPFROMP(params));
    // The dialog procedure may have destroyed the dialog in WM_INITDLG.
    d = FindDialog(dlg);
    if (!d) return 0;
    d->initialFocus = focus;
    d->focusDecided = SHORT1FROMMR(answer) != 0;
    if (f.style & WS_VISIBLE) {
        WinShowWindow(dlg, TRUE);
        if (!d->focusDecided && focus) WinSetFocus(HWND_DESKTOP, focus);
    }
    return dlg;
}

}  // namespace pm::dialogs

using namespace pm::dialogs;

PM_EXTERN_C PMAPI HWND APIENTRY WinLoadDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc,
                                           HMODULE hmod, ULONG idDlg, PVOID pCreateParams) {
    PVOID data = nullptr;
    ULONG size = 0;
    if (DosQueryResourceSize(hmod, RT_DIALOG, idDlg, &size) != NO_ERROR ||
        DosGetResource(hmod, RT_DIALOG, idDlg, &data) != NO_ERROR)
        return 0;
    DialogPlan plan;
    bool ok = PlanFromTemplate(data, size, SystemCharCell(), plan);
    DosFreeResource(data);
    if (!ok) return 0;
    return CreateDialog(hwndParent, hwndOwner, pfnDlgProc, plan, pCreateParams);
}
