// Focus and activation inside the window manager: the default processing of the focus
// messages (for WinDefWindowProc) and giving the focus and the activation up before
// windows are destroyed.
#pragma once

#include <cstdint>

#include "pm/win.h"

namespace pm {

// WM_FOCUSCHANGE: WM_SETSELECTION, WM_ACTIVATE for a top-level window whose activation
// changes, and WM_SETFOCUS, in the order of the side (losing or gaining), as the FC_ flags
// allow.
MRESULT DefFocusChange(HWND hwnd, MPARAM mp1, MPARAM mp2);
// WM_QUERYFOCUSCHAIN: the chain runs from a window through its parents to the top-level
// window; each further link is asked of its window with QFC_NEXTINCHAIN.
MRESULT DefQueryFocusChain(HWND hwnd, MPARAM mp1, MPARAM mp2);
// Before window `index` and its descendants are destroyed: a focus window among them gives
// the focus to the window's parent, and when the window is the active one the activation
// passes to the next top-level window (visible, enabled, in z-order), all with the usual
// messages.
void GiveUpFocusBeforeDestroy(uint32_t index);
// After window `index` was hidden: when it is the active window, the activation passes to
// the next top-level window as when it is destroyed, so the keyboard has a window again.
void PassActivationAfterHide(uint32_t index);

}  // namespace pm
