// What the dialog manager's files share: the state of each dialog of this process (kept
// beside the window, so QWL_USER stays the dialog procedure's), the creation of a dialog from
// a plan, and the dialog's items as keyboard navigation walks them.
#pragma once

#include <vector>

#include "dialogs/dialog_template.h"
#include "pm/dos.h"
#include "pm/gpi.h"
#include "pm/win.h"

namespace pm::dialogs {

struct DialogState {
    PFNWP frameProc = nullptr;  // the frame's own procedure, WinDefDlgProc's default
    bool modal = false;         // inside WinProcessDlg
    bool dismissed = false;
    ULONG result = DID_ERROR;
    HWND disabledOwner = 0;  // the owner frame a modal run disabled
    HWND initialFocus = 0;
    bool focusDecided = false;  // WM_INITDLG answered TRUE
    void *builtIn = nullptr;    // the state of a dialog of the layer's own (a message box)
    HWND templateDefault = 0;   // the default push button the dialog was made with
    HWND lastFocus = 0;         // the focus the default emphasis was last set for
};

// The state of dialog `hwnd`, or nullptr when it is not a dialog of this process. The
// pointer stays valid until the dialog is destroyed.
DialogState *FindDialog(HWND hwnd);
DialogState *AddDialog(HWND hwnd);
void RemoveDialog(HWND hwnd);

// The system font's cell, for dialog units.
CharCell SystemCharCell();

// Makes the dialog frame and its controls, sends WM_INITDLG and shows the dialog when its
// style asks. 0 when a window cannot be made.
HWND CreateDialog(HWND parent, HWND owner, PFNWP proc, const DialogPlan &plan, PVOID params);

// The dialog's items (its children other than the frame controls), in z-order from the top,
// which is the order of the template.
std::vector<HWND> DialogItems(HWND dlg);
// The item that is or holds `hwnd`, or 0.
HWND ItemHolding(HWND dlg, HWND hwnd);
// The first item that Tab reaches from nothing (enabled, WS_VISIBLE, WS_TABSTOP), or 0.
HWND FirstTabItem(HWND dlg);
// The WM_QUERYDLGCODE answer of an item.
ULONG DialogCodeOf(HWND item);

// Moves the default emphasis to a push button that has the focus, and back to the dialog's
// own default button when the focus goes to another kind of item.
void FollowFocus(HWND dlg, DialogState &d);

// Dialog keys as WinDefDlgProc handles them; true when the key was used.
bool DialogKey(HWND dlg, MPARAM mp1, MPARAM mp2);

}  // namespace pm::dialogs
