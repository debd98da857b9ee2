// Clicks, drags and gestures of the mouse buttons: per button where and on which window it
// went down and whether the pointer has since moved beyond the motion threshold; the
// gestures looked up in the system values that map them to mouse messages.
#include "input/button_gestures.h"

#include <cstdlib>

#define INCL_WIN
#include <os2.h>

#include "wm/input_post.h"

namespace pm {

namespace {

// One button from its press to its release.
struct ButtonState {
    bool down = false;
    bool dbl = false;      // the press was a double click
    bool moved = false;    // the pointer left the motion threshold around `at`
    bool started = false;  // WM_BUTTONnMOTIONSTART went out
    HWND hwnd = 0;         // the window it went down on
    POINTL at{};           // where it went down (screen)
};

ButtonState g_buttons[3];  // kept by the routing's one thread

constexpr ULONG kClick[3] = {WM_BUTTON1CLICK, WM_BUTTON2CLICK, WM_BUTTON3CLICK};
constexpr ULONG kMotionStart[3] = {WM_BUTTON1MOTIONSTART, WM_BUTTON2MOTIONSTART,
                                   WM_BUTTON3MOTIONSTART};
constexpr ULONG kMotionEnd[3] = {WM_BUTTON1MOTIONEND, WM_BUTTON2MOTIONEND, WM_BUTTON3MOTIONEND};

// The gestures and the system values that say which mouse message means them.
constexpr struct {
    LONG sv;
    ULONG msg;
} kGestures[] = {
    {SV_SINGLESELECT, WM_SINGLESELECT}, {SV_OPEN, WM_OPEN},
    {SV_CONTEXTMENU, WM_CONTEXTMENU},   {SV_BEGINSELECT, WM_BEGINSELECT},
    {SV_ENDSELECT, WM_ENDSELECT},       {SV_BEGINDRAG, WM_BEGINDRAG},
    {SV_ENDDRAG, WM_ENDDRAG},
};

bool BeyondThreshold(POINTL from, POINTL to) {
    return std::abs(to.x - from.x) > WinQuerySysValue(HWND_DESKTOP, SV_CXMOTIONSTART) ||
           std::abs(to.y - from.y) > WinQuerySysValue(HWND_DESKTOP, SV_CYMOTIONSTART);
}

// Posts the gestures that mouse message `msg` as `m` means, right after it.
void PostGestures(ULONG msg, const MouseMessage &m) {
    USHORT keys = m.keys & (KC_SHIFT | KC_CTRL | KC_ALT);
    for (const auto &g : kGestures) {
        ULONG v = static_cast<ULONG>(WinQuerySysValue(HWND_DESKTOP, g.sv));
        if (v && LOUSHORT(v) == msg && HIUSHORT(v) == keys)
            PostInput(m.hwnd, g.msg, m.mp1, MPFROMSHORT(TRUE));
    }
}

// Posts a click or motion message as `m` and the gestures it means.
void PostFollowing(ULONG msg, const MouseMessage &m) {
    if (PostInput(m.hwnd, msg, m.mp1, m.mp2)) PostGestures(msg, m);
}

}  // namespace

void ButtonPressed(int button, bool dbl, ULONG msg, const MouseMessage &m) {
    PostGestures(msg, m);
    g_buttons[button - 1] = ButtonState{true, dbl, false, false, m.hwnd, m.screen};
}

void ButtonReleased(int button, ULONG msg, const MouseMessage &m) {
    PostGestures(msg, m);
    ButtonState b = g_buttons[button - 1];
    g_buttons[button - 1] = ButtonState{};
    if (!b.down) return;
    if (b.started)
        PostFollowing(kMotionEnd[button - 1], m);
    else if (!b.moved && !b.dbl && b.hwnd == m.hwnd && !BeyondThreshold(b.at, m.screen))
        PostFollowing(kClick[button - 1], m);
}

void PointerMoved(const MouseMessage &m) {
    for (int i = 0; i < 3; ++i) {
        ButtonState &b = g_buttons[i];
        if (!b.down || b.moved || !BeyondThreshold(b.at, m.screen)) continue;
        b.moved = b.started = true;
        PostFollowing(kMotionStart[i], m);
    }
}

void ButtonEventLost(int button, bool press, bool release) {
    if (press || release) g_buttons[button - 1] = ButtonState{};
}

}  // namespace pm
