// Requests other programs make of pmshell through its input window (an object window of
// class kInputWindowClass): input events routed exactly as if they came from the mouse and
// keyboard, and switches to an entry of the window list. pmctl and pm/testing send them.
#pragma once

#include <cstdint>
#include <cstring>

#define INCL_WIN
#define INCL_WINSWITCHLIST
#include <os2.h>

namespace pm::shell {

inline constexpr char kInputWindowClass[] = "PmShellInput";

// Messages the input window understands.
enum ShellRequest : ULONG {
    kRequestInput = WM_USER + 1,  // mp1, mp2: an InputRequest (PackInput); returns TRUE if routed
    kRequestSwitch =
        WM_USER + 2,  // mp1: HSWITCH; returns TRUE when the entry's window was activated
    kRequestWindowList = WM_USER + 3,  // shows the window list (as Ctrl+Esc does); returns TRUE
};

enum class InputKind : uint8_t { None = 0, Move = 1, ButtonDown = 2, ButtonUp = 3, Key = 4 };

// One input event in screen coordinates (origin lower left). Keys carry the KC_ flags of
// the key itself (KC_CHAR, KC_VIRTUALKEY, KC_SCANCODE, KC_KEYUP, KC_PREVDOWN); the shift
// state flags are added by the router from the key state. `time` is in milliseconds of
// CLOCK_MONOTONIC and decides what counts as a double click.
struct InputRequest {
    InputKind kind = InputKind::None;
    uint8_t button = 0;  // 1 .. 3
    uint16_t flags = 0;
    uint8_t scancode = 0;
    uint8_t vk = 0;  // virtual keys are all below 256
    uint16_t ch = 0;
    int16_t x = 0, y = 0;
    uint32_t time = 0;
};
static_assert(sizeof(InputRequest) == 16);

inline void PackInput(const InputRequest &r, MPARAM &mp1, MPARAM &mp2) {
    uint64_t w[2];
    std::memcpy(w, &r, sizeof w);
    mp1 = reinterpret_cast<MPARAM>(static_cast<uintptr_t>(w[0]));
    mp2 = reinterpret_cast<MPARAM>(static_cast<uintptr_t>(w[1]));
}

inline InputRequest UnpackInput(MPARAM mp1, MPARAM mp2) {
    uint64_t w[2] = {reinterpret_cast<uintptr_t>(mp1), reinterpret_cast<uintptr_t>(mp2)};
    InputRequest r;
    std::memcpy(&r, w, sizeof r);
    return r;
}

// pmshell's input window, or 0 when the session has none (no pmshell or an old one).
inline HWND FindInputWindow() {
    char cls[64];
    for (HWND h = WinQueryWindow(HWND_OBJECT, QW_TOP); h; h = WinQueryWindow(h, QW_NEXT))
        if (WinQueryClassName(h, sizeof cls, cls) > 0 && std::strcmp(cls, kInputWindowClass) == 0)
            return h;
    return 0;
}

}  // namespace pm::shell
