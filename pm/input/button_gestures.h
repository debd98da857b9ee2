// What follows the button and move messages of the routing: WM_BUTTONnCLICK after a press
// and release without the pointer moving beyond the motion threshold (SV_CXMOTIONSTART,
// SV_CYMOTIONSTART), WM_BUTTONnMOTIONSTART when it moves beyond it with the button down and
// WM_BUTTONnMOTIONEND at the release that ends that drag; and after any of these mouse
// messages the gesture it means by the system values (SV_SINGLESELECT: WM_SINGLESELECT,
// SV_OPEN: WM_OPEN, SV_CONTEXTMENU, SV_BEGINDRAG, SV_ENDDRAG, SV_BEGINSELECT, SV_ENDSELECT).
// Each goes right after the message it follows, to the same window, the click and motion
// messages with the same parameters, the gestures with mp1 the point and mp2 TRUE (from the
// pointing device). The routing calls these on its one thread.
#pragma once

#include "pm/win.h"

namespace pm {

// A mouse message the routing has posted.
struct MouseMessage {
    HWND hwnd = 0;
    POINTL screen{};  // the pointer on the screen
    MPARAM mp1 = 0;   // the point in the window's coordinates
    MPARAM mp2 = 0;   // the hit-test answer and the key flags
    USHORT keys = 0;  // the KC_ shift state in mp2
};

// After WM_BUTTONnDOWN or WM_BUTTONnDBLCLK (`dbl`) of button `button` (1-3) as `m`.
void ButtonPressed(int button, bool dbl, ULONG msg, const MouseMessage &m);
// After WM_BUTTONnUP as `m`: the click or the end of the drag.
void ButtonReleased(int button, ULONG msg, const MouseMessage &m);
// After WM_MOUSEMOVE as `m`: the start of a drag for each button that is down.
void PointerMoved(const MouseMessage &m);
// A press or release of `button` that reached no window: what it began is over.
void ButtonEventLost(int button, bool press, bool release);

}  // namespace pm
