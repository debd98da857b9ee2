// What the other controls (the frame above all) ask of menu windows beyond the MM_
// messages: the height an action bar needs at a width, and whether a menu is in use.
#pragma once

#include "pm/types.h"

namespace pm {

// The height the action bar hwndMenu needs at width cx (its items wrap into rows); 0 for a
// window that is no menu of this process.
LONG MenuActionBarHeight(HWND hwndMenu, LONG cx);
// Whether the menu, or the menu it hangs from, is in menu mode.
bool MenuInMenuMode(HWND hwndMenu);

}  // namespace pm
