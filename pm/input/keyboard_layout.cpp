// The US keyboard layout as one table of keys, each row one key with its scan code, so a
// wrong code is corrected in one place; what modifiers and locks make of a key is decided in
// StrokeOfKey alone; the indexes for lookups by character and by virtual key are derived
// from the table at compile time.
#include "input/keyboard_layout.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#define INCL_WIN
#include <os2.h>

namespace pm {

namespace {

enum class Kind : uint8_t {
    Main,      // a character key of the main block: found by its characters, no name
    Named,     // a key with a name: a virtual key, a character, or both
    PadDigit,  // a keypad digit or the point: a character with Num Lock, else its `vk`
    PadChar,   // a keypad operator: always its character
};

struct Key {
    uint8_t scancode;
    Kind kind;
    const char *name;     // lower case; nullptr for the character keys of the main block
    uint16_t vk;          // virtual key (a keypad digit: the one without Num Lock)
    char plain, shifted;  // the characters without and with shift
    uint16_t vkShifted;   // the virtual key with shift where it differs (VK_BACKTAB), else 0
};

constexpr Key Main(uint8_t sc, char plain, char shifted) {
    return Key{sc, Kind::Main, nullptr, 0, plain, shifted, 0};
}
constexpr Key Named(uint8_t sc, const char *name, uint16_t vk, char ch = 0) {
    return Key{sc, Kind::Named, name, vk, ch, ch, 0};
}
constexpr Key Pad(uint8_t sc, const char *name, uint16_t vk, char digit) {
    return Key{sc, Kind::PadDigit, name, vk, digit, digit, 0};
}
constexpr Key PadChar(uint8_t sc, const char *name, char ch) {
    return Key{sc, Kind::PadChar, name, 0, ch, ch, 0};
}

constexpr Key kKeys[] = {
    Named(0x01, "esc", VK_ESC, 27),
    // The digit row.
    Main(0x02, '1', '!'),
    Main(0x03, '2', '@'),
    Main(0x04, '3', '#'),
    Main(0x05, '4', '$'),
    Main(0x06, '5', '%'),
    Main(0x07, '6', '^'),
    Main(0x08, '7', '&'),
    Main(0x09, '8', '*'),
    Main(0x0A, '9', '('),
    Main(0x0B, '0', ')'),
    Main(0x0C, '-', '_'),
    Main(0x0D, '=', '+'),
    Named(0x0E, "backspace", VK_BACKSPACE, 8),
    // Tab; with shift it is the back tab, which types no character.
    Key{0x0F, Kind::Named, "tab", VK_TAB, '\t', 0, VK_BACKTAB},
    // The upper letter row.
    Main(0x10, 'q', 'Q'),
    Main(0x11, 'w', 'W'),
    Main(0x12, 'e', 'E'),
    Main(0x13, 'r', 'R'),
    Main(0x14, 't', 'T'),
    Main(0x15, 'y', 'Y'),
    Main(0x16, 'u', 'U'),
    Main(0x17, 'i', 'I'),
    Main(0x18, 'o', 'O'),
    Main(0x19, 'p', 'P'),
    Main(0x1A, '[', '{'),
    Main(0x1B, ']', '}'),
    Named(0x1C, "enter", VK_NEWLINE, '\r'),
    Named(0x1D, "ctrl", VK_CTRL),
    // The middle letter row, and the key left of 1.
    Main(0x1E, 'a', 'A'),
    Main(0x1F, 's', 'S'),
    Main(0x20, 'd', 'D'),
    Main(0x21, 'f', 'F'),
    Main(0x22, 'g', 'G'),
    Main(0x23, 'h', 'H'),
    Main(0x24, 'j', 'J'),
    Main(0x25, 'k', 'K'),
    Main(0x26, 'l', 'L'),
    Main(0x27, ';', ':'),
    Main(0x28, '\'', '"'),
    Main(0x29, '`', '~'),
    Named(0x2A, "shift", VK_SHIFT),
    // The backslash key and the lower letter row.
    Main(0x2B, '\\', '|'),
    Main(0x2C, 'z', 'Z'),
    Main(0x2D, 'x', 'X'),
    Main(0x2E, 'c', 'C'),
    Main(0x2F, 'v', 'V'),
    Main(0x30, 'b', 'B'),
    Main(0x31, 'n', 'N'),
    Main(0x32, 'm', 'M'),
    Main(0x33, ',', '<'),
    Main(0x34, '.', '>'),
    Main(0x35, '/', '?'),
    Named(0x36, "rshift", VK_SHIFT),
    PadChar(0x37, "kpmultiply", '*'),
    Named(0x38, "alt", VK_ALT),
    Named(0x39, "space", VK_SPACE, ' '),
    Named(0x3A, "capslock", VK_CAPSLOCK),
    Named(0x3B, "f1", VK_F1),
    Named(0x3C, "f2", VK_F2),
    Named(0x3D, "f3", VK_F3),
    Named(0x3E, "f4", VK_F4),
    Named(0x3F, "f5", VK_F5),
    Named(0x40, "f6", VK_F6),
    Named(0x41, "f7", VK_F7),
    Named(0x42, "f8", VK_F8),
    Named(0x43, "f9", VK_F9),
    Named(0x44, "f10", VK_F10),
    Named(0x45, "numlock", VK_NUMLOCK),
    Named(0x46, "scrolllock", VK_SCRLLOCK),
    // The keypad: digits and the point are cursor keys without Num Lock.
    Pad(0x47, "kp7", VK_HOME, '7'),
    Pad(0x48, "kp8", VK_UP, '8'),
    Pad(0x49, "kp9", VK_PAGEUP, '9'),
    PadChar(0x4A, "kpminus", '-'),
    Pad(0x4B, "kp4", VK_LEFT, '4'),
    Pad(0x4C, "kp5", 0, '5'),
    Pad(0x4D, "kp6", VK_RIGHT, '6'),
    PadChar(0x4E, "kpplus", '+'),
    Pad(0x4F, "kp1", VK_END, '1'),
    Pad(0x50, "kp2", VK_DOWN, '2'),
    Pad(0x51, "kp3", VK_PAGEDOWN, '3'),
    Pad(0x52, "kp0", VK_INSERT, '0'),
    Pad(0x53, "kpperiod", VK_DELETE, '.'),
    Named(0x57, "f11", VK_F11),
    Named(0x58, "f12", VK_F12),
    // The keys the PC keyboard sends with a prefix have codes of their own.
    Named(0x5A, "kpenter", VK_ENTER, '\r'),
    Named(0x5B, "rctrl", VK_CTRL),
    PadChar(0x5C, "kpdivide", '/'),
    Named(0x5D, "printscreen", VK_PRINTSCRN),
    Named(0x5E, "altgraf", VK_ALTGRAF),
    Named(0x5F, "pause", VK_PAUSE),
    // The cursor block, apart from the keypad's cursor keys.
    Named(0x60, "home", VK_HOME),
    Named(0x61, "up", VK_UP),
    Named(0x62, "pageup", VK_PAGEUP),
    Named(0x63, "left", VK_LEFT),
    Named(0x64, "right", VK_RIGHT),
    Named(0x65, "end", VK_END),
    Named(0x66, "down", VK_DOWN),
    Named(0x67, "pagedown", VK_PAGEDOWN),
    Named(0x68, "insert", VK_INSERT),
    Named(0x69, "delete", VK_DELETE),
};

// Other names of keys; "backtab" is tab with shift.
constexpr struct {
    const char *alias, *name;
    bool shift;
} kAliases[] = {
    {"return", "enter", false},
    {"newline", "enter", false},
    {"escape", "esc", false},
    {"backtab", "tab", true},
};

// The characters typed by named keys rather than character keys.
constexpr struct {
    char ch;
    const char *name;
} kCharsOfNamedKeys[] = {{' ', "space"}, {'\t', "tab"}, {'\n', "enter"}, {'\r', "enter"}};

constexpr bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

constexpr bool SameName(const char *a, std::string_view b) {
    return a && std::string_view(a) == b;
}

constexpr int KeyIndexOfName(std::string_view name) {
    for (size_t i = 0; i < std::size(kKeys); ++i)
        if (SameName(kKeys[i].name, name)) return static_cast<int>(i);
    return -1;
}

// Lookups by scan code, character and virtual key take one step in these indexes, which the
// compiler derives from the table above.
constexpr std::array<int, 256> MakeScanCodeIndex() {
    std::array<int, 256> index{};
    index.fill(-1);
    for (size_t i = 0; i < std::size(kKeys); ++i) {
        if (index[kKeys[i].scancode] >= 0) throw "two keys have one scan code";
        index[kKeys[i].scancode] = static_cast<int>(i);
    }
    return index;
}

// What the layout knows of one ASCII character.
struct CharInfo {
    int key = -1;        // the key that types it (index into kKeys), -1 for none
    bool shift = false;  // it needs shift on that key
    char shifted = 0;    // what shift makes of it
};

constexpr std::array<CharInfo, 128> MakeCharIndex() {
    std::array<CharInfo, 128> index{};
    for (size_t c = 0; c < index.size(); ++c) index[c].shifted = static_cast<char>(c);
    for (size_t i = 0; i < std::size(kKeys); ++i) {
        const Key &key = kKeys[i];
        if (key.kind != Kind::Main) continue;
        auto plain = static_cast<size_t>(key.plain), shifted = static_cast<size_t>(key.shifted);
        if (index[plain].key >= 0 || index[shifted].key >= 0) throw "a character lies on two keys";
        index[plain] = CharInfo{static_cast<int>(i), false, key.shifted};
        index[shifted] = CharInfo{static_cast<int>(i), true, key.shifted};
    }
    for (const auto &t : kCharsOfNamedKeys) {
        int key = KeyIndexOfName(t.name);
        if (key < 0) throw "a character names a key the layout does not have";
        index[static_cast<size_t>(t.ch)].key = key;
    }
    return index;
}

// The key of each virtual key, -1 for none: the first in the table, keypad keys only where
// no other key has the virtual key, and last the keys that give it with shift.
struct VirtualKeyInfo {
    int key = -1;  // index into kKeys
    bool shift = false;
};

constexpr std::array<VirtualKeyInfo, 256> MakeVirtualKeyIndex() {
    std::array<VirtualKeyInfo, 256> index{};
    for (int pass = 0; pass < 3; ++pass)
        for (size_t i = 0; i < std::size(kKeys); ++i) {
            const Key &key = kKeys[i];
            uint16_t vk = pass == 2 ? key.vkShifted : key.vk;
            if (!vk || (pass < 2 && (key.kind == Kind::PadDigit) != (pass == 1))) continue;
            if (index[vk].key < 0) index[vk] = VirtualKeyInfo{static_cast<int>(i), pass == 2};
        }
    return index;
}

constexpr std::array<int, 256> kScanCodeIndex = MakeScanCodeIndex();
constexpr std::array<CharInfo, 128> kCharIndex = MakeCharIndex();
constexpr std::array<VirtualKeyInfo, 256> kVirtualKeyIndex = MakeVirtualKeyIndex();

// What a key gives under the modifiers and locks: the one place that decides it.
KeyStroke Stroke(const Key &key, const KeyModifiers &m) {
    KeyStroke s;
    s.scancode = key.scancode;
    s.flags = KC_SCANCODE;
    bool chord = m.ctrl || m.alt;  // the key's own character, but no KC_CHAR
    switch (key.kind) {
        case Kind::Main:
        case Kind::PadChar: {
            bool upper = m.shift != (m.capsLock && IsLetter(key.plain));
            s.ch = static_cast<uint8_t>(chord || !upper ? key.plain : key.shifted);
            break;
        }
        case Kind::Named:
            s.vk = m.shift && key.vkShifted ? key.vkShifted : key.vk;
            s.ch = static_cast<uint8_t>(m.shift ? key.shifted : key.plain);
            break;
        case Kind::PadDigit:
            if (m.numLock != m.shift)
                s.ch = static_cast<uint8_t>(key.plain);
            else
                s.vk = key.vk;
            break;
    }
    if (s.vk) s.flags |= KC_VIRTUALKEY;
    if (s.ch && !chord) s.flags |= KC_CHAR;
    return s;
}

// A key as a name gives it: pressed with or without shift, nothing else held.
LayoutKey KeyOf(const Key &key, bool shift) {
    KeyModifiers m;
    m.shift = shift;
    KeyStroke s = Stroke(key, m);
    return LayoutKey{s.vk, s.ch, key.scancode, shift};
}

}  // namespace

bool StrokeOfKey(uint8_t scancode, const KeyModifiers &m, KeyStroke &out) {
    int i = kScanCodeIndex[scancode];
    if (i < 0) return false;
    out = Stroke(kKeys[i], m);
    return true;
}

bool KeyOfChar(char c, LayoutKey &k, bool capsLock) {
    auto u = static_cast<unsigned char>(c);
    if (u >= kCharIndex.size() || kCharIndex[u].key < 0) return false;
    const CharInfo &info = kCharIndex[u];
    const Key &key = kKeys[info.key];
    if (key.kind != Kind::Main) {
        k = KeyOf(key, false);
        return true;
    }
    bool shift = info.shift != (capsLock && IsLetter(c));
    k = LayoutKey{0, u, key.scancode, shift};
    return true;
}

char CharOfKey(uint8_t scancode, bool shift) {
    KeyModifiers m;
    m.shift = shift;
    KeyStroke s;
    if (!StrokeOfKey(scancode, m, s) || !(s.flags & KC_CHAR)) return 0;
    return static_cast<char>(s.ch);
}

char ShiftedChar(char c) {
    auto u = static_cast<unsigned char>(c);
    return u < kCharIndex.size() ? kCharIndex[u].shifted : c;
}

bool KeyOfName(std::string_view name, LayoutKey &k) {
    std::string lower;
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    bool shift = false;
    for (const auto &a : kAliases)
        if (lower == a.alias) {
            lower = a.name;
            shift = a.shift;
        }
    int i = KeyIndexOfName(lower);
    // A function key by the number after the "f" ("f5", "F10"), read as atoi reads it from
    // one or two characters, so "f05" is f5 as well.
    if (i < 0 && lower.size() >= 2 && lower.size() <= 3 && lower[0] == 'f' &&
        std::isdigit(static_cast<unsigned char>(lower[1]))) {
        char canonical[8];
        std::snprintf(canonical, sizeof canonical, "f%d", std::atoi(lower.c_str() + 1));
        i = KeyIndexOfName(canonical);
    }
    if (i < 0) return false;
    k = KeyOf(kKeys[i], shift);
    return true;
}

bool KeyOfNameOrChar(std::string_view name, LayoutKey &k, bool capsLock) {
    return KeyOfName(name, k) || (name.size() == 1 && KeyOfChar(name[0], k, capsLock));
}

bool KeyOfVirtualKey(uint16_t vk, LayoutKey &k) {
    if (vk >= kVirtualKeyIndex.size() || kVirtualKeyIndex[vk].key < 0) return false;
    k = KeyOf(kKeys[kVirtualKeyIndex[vk].key], kVirtualKeyIndex[vk].shift);
    return true;
}

}  // namespace pm
