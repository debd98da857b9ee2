// One mouse or keyboard event in the platform's terms, as the displays produce it, the input
// routing takes it and automation injects it; and its packed form, the two message
// parameters that carry an event to pmshell's input window.
#pragma once

#include <cstdint>
#include <cstring>

#include "pm/types.h"

namespace pm {

// None is no event: what an all-zero packed form holds.
enum class InputKind : uint8_t { None, MouseMove, ButtonDown, ButtonUp, Key, Quit };

struct InputEvent {
    InputKind kind = InputKind::MouseMove;
    int32_t x = 0, y = 0;  // pointer position, screen coordinates (origin lower left)
    int button = 0;        // 1 left, 2 right, 3 middle
    uint32_t time = 0;     // MonotonicMs(), for double clicks (0: now)
    // Keys: KC_KEYUP on a release and KC_PREVDOWN on a release or repeat, and the key's
    // scan code. A key given by its scan code alone (ch and vk 0), as the displays and
    // automation give every key, is translated by the routing with the keyboard layout in
    // the shift and lock state of that moment (KC_CHAR, KC_VIRTUALKEY, KC_SCANCODE, the
    // character and virtual key); one that carries a character or virtual key is posted with
    // the flags, character and virtual key it carries. The shift state flags are added by
    // the routing from the key state.
    uint16_t flags = 0;
    uint16_t ch = 0;
    uint16_t vk = 0;
    uint8_t scancode = 0;
};

// An event in 16 bytes, two 64-bit message parameters: coordinates clamped to 16 bits,
// button and virtual key (all below 256) in one byte each.
struct PackedInputEvent {
    uint8_t kind;
    uint8_t button;
    uint16_t flags;
    uint8_t scancode;
    uint8_t vk;
    uint16_t ch;
    int16_t x, y;
    uint32_t time;
};
static_assert(sizeof(PackedInputEvent) == 16);
static_assert(sizeof(PackedInputEvent) == 2 * sizeof(MPARAM));

namespace detail {
inline int16_t ClampToShort(int32_t v) {
    return static_cast<int16_t>(v < -32768 ? -32768 : v > 32767 ? 32767 : v);
}
}  // namespace detail

inline void PackInput(const InputEvent &e, MPARAM &mp1, MPARAM &mp2) {
    PackedInputEvent p{};
    p.kind = static_cast<uint8_t>(e.kind);
    p.button = static_cast<uint8_t>(e.button);
    p.flags = e.flags;
    p.scancode = e.scancode;
    p.vk = static_cast<uint8_t>(e.vk);
    p.ch = e.ch;
    p.x = detail::ClampToShort(e.x);
    p.y = detail::ClampToShort(e.y);
    p.time = e.time;
    uint64_t w[2];
    std::memcpy(w, &p, sizeof w);
    mp1 = reinterpret_cast<MPARAM>(static_cast<uintptr_t>(w[0]));
    mp2 = reinterpret_cast<MPARAM>(static_cast<uintptr_t>(w[1]));
}

inline InputEvent UnpackInput(MPARAM mp1, MPARAM mp2) {
    uint64_t w[2] = {reinterpret_cast<uintptr_t>(mp1), reinterpret_cast<uintptr_t>(mp2)};
    PackedInputEvent p;
    std::memcpy(&p, w, sizeof p);
    InputEvent e;
    e.kind = static_cast<InputKind>(p.kind);
    e.button = p.button;
    e.flags = p.flags;
    e.scancode = p.scancode;
    e.vk = p.vk;
    e.ch = p.ch;
    e.x = p.x;
    e.y = p.y;
    e.time = p.time;
    return e;
}

}  // namespace pm
