// The US keyboard layout, the one place that knows which key types which character: each
// character key with its PC (set 1) scan code and what it types without and with shift, and
// the named keys (enter, esc, f1, ...) with their virtual key, character and scan code. The
// SDL display takes characters and shifting from here; automation types through it.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/session_id.h"

namespace pm {

// A key as WM_CHAR reports it.
struct LayoutKey {
    uint16_t vk = 0;       // virtual key (VK_), 0 for a character key
    uint16_t ch = 0;       // the character it types, 0 for none
    uint8_t scancode = 0;  // PC set-1 scan code, 0 where the layout has none
    bool shift = false;    // the character needs the shift key
};

// The key that types `c`: a printable ASCII character on its character key (with shift
// where it needs it); space, tab and newline ('\n' and '\r': the enter key) on their named
// keys. false for any other character.
PM_LAYER_EXPORT bool KeyOfChar(char c, LayoutKey &k);
// The character the key with scan code `scancode` types with or without shift (a named key
// types the same with both: ' ', '\r', 9, 8, 27), 0 when it types none.
PM_LAYER_EXPORT char CharOfKey(uint8_t scancode, bool shift);
// What shift makes of `c` on its key ('a' gives 'A', '1' gives '!'); `c` itself where
// shift changes nothing.
PM_LAYER_EXPORT char ShiftedChar(char c);
// A named key, case ignored: "enter", "esc", "tab", "backtab", "f1" .. "f12", "left", "shift",
// ...; false for a name the layout does not have.
PM_LAYER_EXPORT bool KeyOfName(std::string_view name, LayoutKey &k);
// The named key with virtual key `vk` (the first name that has it); false for none.
PM_LAYER_EXPORT bool KeyOfVirtualKey(uint16_t vk, LayoutKey &k);

}  // namespace pm
