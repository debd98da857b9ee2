// The US keyboard layout, the one place that knows the keys: each key with its scan code,
// what it types without and with shift and its virtual key, and how the modifiers and locks
// change that (StrokeOfKey, what WM_CHAR reports for a press). Scan codes are the platform's:
// the PC codes of the main block and the keypad, and codes of their own for the keys that
// the PC keyboard sends with a prefix (the cursor block 0x60-0x69, keypad Enter 0x5A, right
// Ctrl 0x5B, keypad / 0x5C, Print Screen 0x5D, right Alt 0x5E, Pause 0x5F). The input routing
// translates keys with it; automation and the SDL display name keys through it.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/session_id.h"

namespace pm {

// A key as automation names it: its scan code, whether the name means the key with shift
// ('A', '%', "backtab"), and what it gives so (no other modifiers, Num Lock off).
struct LayoutKey {
    uint16_t vk = 0;       // virtual key (VK_), 0 for a character key
    uint16_t ch = 0;       // the character it types, 0 for none
    uint8_t scancode = 0;  // the platform's scan code
    bool shift = false;    // the name means the key pressed with shift
};

// The shift keys held and the locks on when a key is pressed.
struct KeyModifiers {
    bool shift = false, ctrl = false, alt = false, capsLock = false, numLock = false;
};

// What WM_CHAR reports for a press of a key: KC_SCANCODE always, KC_CHAR with the character
// when the key types one (never while Ctrl or Alt is held: the character is then the key's
// own, unshifted), KC_VIRTUALKEY with the virtual key when it has one. The shift-state flags
// (KC_SHIFT, KC_CTRL, KC_ALT) are added by the routing.
struct KeyStroke {
    uint16_t flags = 0;
    uint16_t ch = 0;
    uint16_t vk = 0;
    uint8_t scancode = 0;
};

// The stroke of the key with scan code `scancode` under `m`; false for a code the layout has
// no key for. Letters follow shift and Caps Lock; Tab with shift is VK_BACKTAB and types
// nothing; the keypad digits and point type with Num Lock (shift inverting it) and are cursor
// keys without it.
PM_LAYER_EXPORT bool StrokeOfKey(uint8_t scancode, const KeyModifiers &m, KeyStroke &out);

// The key that types `c`: a printable ASCII character on its character key (with shift
// where it needs it, Caps Lock taken into account for letters); space, tab and newline ('\n'
// and '\r': the enter key) on their named keys. false for any other character.
PM_LAYER_EXPORT bool KeyOfChar(char c, LayoutKey &k, bool capsLock = false);
// The character the key with scan code `scancode` types with or without shift (Num Lock and
// Caps Lock off, no Ctrl or Alt), 0 when it types none.
PM_LAYER_EXPORT char CharOfKey(uint8_t scancode, bool shift);
// What shift makes of `c` on its key ('a' gives 'A', '1' gives '!'); `c` itself where
// shift changes nothing.
PM_LAYER_EXPORT char ShiftedChar(char c);
// A named key, case ignored: "enter", "esc", "tab", "backtab", "f1" .. "f12", "left",
// "shift", "kp7", ...; false for a name the layout does not have.
PM_LAYER_EXPORT bool KeyOfName(std::string_view name, LayoutKey &k);
// A named key, else the key of a one-character name ("a", "A", "%", as KeyOfChar): how
// automation and the displays name keys.
PM_LAYER_EXPORT bool KeyOfNameOrChar(std::string_view name, LayoutKey &k, bool capsLock = false);
// The key with virtual key `vk` (the main block's and the cursor block's before the
// keypad's, the left modifier before the right; VK_BACKTAB is tab with shift); false for
// none.
PM_LAYER_EXPORT bool KeyOfVirtualKey(uint16_t vk, LayoutKey &k);

}  // namespace pm
