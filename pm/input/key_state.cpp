// Key state: which virtual keys are down and which are toggled, kept by the input routing
// as it routes key and button events and read back with WinGetKeyState.
#include "input/input_state.h"

#define INCL_WIN
#include <os2.h>

namespace pm {

void SetKeyState(uint8_t vk, bool down) {
    if (!SessionHead()) return;
    SessionLock lock;
    uint8_t &k = Input().keyState[vk];
    if (down && !(k & 0x80)) k ^= 0x01;
    k = static_cast<uint8_t>(down ? (k | 0x80) : (k & ~0x80));
}

}  // namespace pm

extern "C" {

PMAPI LONG APIENTRY WinGetKeyState(HWND, LONG vkey) {
    if (!pm::SessionHead() || vkey < 0 || vkey > 255) return 0;
    pm::SessionLock lock;
    uint8_t k = pm::Input().keyState[vkey];
    return (k & 0x80 ? 0x8000 : 0) | (k & 0x01);
}
}
