// Presentation spaces: the drawing state a program gets from WinGetPS or WinBeginPaint (a
// window's screen origin and visible region, colours, mixes, current position, font). They
// belong to the process that obtained them; the pels go to the shared framebuffer.
#pragma once

#include <cstdint>

#include "gpi/region.h"
#include "pm/types.h"

namespace pm {

struct PresentationSpace {
    HWND hwnd = 0;
    bool fromBeginPaint = false;
    POINTL origin{0, 0};  // screen position of the window's lower-left corner
    RectList clip;        // screen rectangles that may be drawn
    // A space of a window follows the window: when the screen's layout changed since `epoch`
    // its origin and clip are taken again (limited to `paintArea` for WinBeginPaint's).
    bool ofWindow = false;
    uint32_t epoch = 0;
    uint32_t lockSeen = 0;  // the window whose drawing was locked when the clip was taken
    bool painting = false;  // between WinBeginPaint and WinEndPaint: limited to paintArea
    RectList paintArea;
    LONG color = -3;  // CLR_DEFAULT
    LONG backColor = -3;
    LONG mix = 2;           // FM_OVERPAINT
    LONG backMix = 5;       // BM_LEAVEALONE
    bool rgbMode = false;   // GpiCreateLogColorTable with LCOLF_RGB
    POINTL pos{0, 0};       // current position, window coordinates
    int font = -1;          // catalogue entry of the current font, -1: the default font
    LONG charSet = 0;       // the logical font id selected with GpiSetCharSet
    int logicalFonts[255];  // catalogue entry per lcid 1..254 (0 unused), -1 free
};

// What the window manager tells the drawing code about a window: where it lies on the
// screen and which part of it is visible (its children and the siblings above it taken
// away when asked). By default it comes from the window table; tests may install another.
struct WindowDrawArea {
    POINTL origin{0, 0};
    RectList visible;
};
using WindowAreaFn = bool (*)(HWND hwnd, bool clipChildren, WindowDrawArea &out);
// Takes the update region of a window (screen coordinates) and validates it, for
// WinBeginPaint; false when the window is not valid. nullptr restores the defaults.
using TakeUpdateFn = bool (*)(HWND hwnd, RectList &update);
PM_LAYER_EXPORT void SetWindowAreaProvider(WindowAreaFn area, TakeUpdateFn takeUpdate);

// A presentation space on an explicit origin and clip region (screen coordinates).
PM_LAYER_EXPORT HPS PsCreate(HWND hwnd, POINTL origin, const RectList &clip);
PM_LAYER_EXPORT bool PsDestroy(HPS hps);
// The state behind a handle of this process, or nullptr. Stays valid until PsDestroy.
PM_LAYER_EXPORT PresentationSpace *PsFromHandle(HPS hps);
// Puts a presentation space back to its initial attributes (colours, mixes, position, font).
void PsReset(PresentationSpace &ps);
// Takes a window space's origin and clip again when the layout of the screen changed.
void PsFollowWindow(PresentationSpace &ps);

}  // namespace pm
