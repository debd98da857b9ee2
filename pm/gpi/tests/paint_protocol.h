// The messages the paint test helper understands, shared by the helper and the tests.
#pragma once

#define INCL_WIN
#define INCL_GPI
#include <os2.h>

enum PaintHelperMsg : ULONG {
    PH_PAINTS = WM_USER + 0,      // returns the number of WM_PAINT handled
    PH_SETPOS = WM_USER + 1,      // WinSetWindowPos: mp1 = MPFROM2SHORT(x, y), mp2 = SWP_ flags
    PH_LOCK = WM_USER + 2,        // WinLockWindowUpdate on the helper's window (mp1 TRUE) or none
    PH_COLOR = WM_USER + 3,       // paints in colour mp1 from now on and invalidates the window
    PH_INVALIDATE = WM_USER + 4,  // invalidates the whole window (and its children)
};
