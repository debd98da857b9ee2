// Default processing of the messages that drawing owns, installed into WinDefWindowProc:
// WM_PAINT validates what is due for painting, WM_MOUSEMOVE shows the arrow for a window
// that sets no pointer of its own.
#define INCL_WIN
#define INCL_GPI
#include <os2.h>

#include "wm/upcalls.h"

namespace pm {
namespace {

bool DrawingDefaults(HWND hwnd, ULONG msg, MPARAM, MPARAM, MRESULT *result) {
    switch (msg) {
        case WM_PAINT:
            WinEndPaint(WinBeginPaint(hwnd, 0, nullptr));
            *result = 0;
            return true;
        case WM_MOUSEMOVE:
            WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, SPTR_ARROW, FALSE));
            *result = MRFROMLONG(TRUE);
            return true;
        default:
            return false;
    }
}

struct Installer {
    Installer() { AddDefaultProcessing(DrawingDefaults); }
} g_installer;

}  // namespace
}  // namespace pm
