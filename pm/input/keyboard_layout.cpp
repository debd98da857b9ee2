// The US keyboard layout as two tables: the character keys and the named keys, each row one
// key with its PC (set 1) scan code, so a wrong code is corrected in one place; the indexes
// for lookups by character and by virtual key are derived from them at compile time.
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

// A character key: its scan code and the character it types without and with shift.
struct CharKey {
    uint8_t scancode;
    char plain, shifted;
};

constexpr CharKey kCharKeys[] = {
    // The digit row.
    {0x02, '1', '!'}, {0x03, '2', '@'}, {0x04, '3', '#'}, {0x05, '4', '$'},
    {0x06, '5', '%'}, {0x07, '6', '^'}, {0x08, '7', '&'}, {0x09, '8', '*'},
    {0x0A, '9', '('}, {0x0B, '0', ')'}, {0x0C, '-', '_'}, {0x0D, '=', '+'},
    // The upper letter row.
    {0x10, 'q', 'Q'}, {0x11, 'w', 'W'}, {0x12, 'e', 'E'}, {0x13, 'r', 'R'},
    {0x14, 't', 'T'}, {0x15, 'y', 'Y'}, {0x16, 'u', 'U'}, {0x17, 'i', 'I'},
    {0x18, 'o', 'O'}, {0x19, 'p', 'P'}, {0x1A, '[', '{'}, {0x1B, ']', '}'},
    // The middle letter row, and the key left of 1.
    {0x1E, 'a', 'A'}, {0x1F, 's', 'S'}, {0x20, 'd', 'D'}, {0x21, 'f', 'F'},
    {0x22, 'g', 'G'}, {0x23, 'h', 'H'}, {0x24, 'j', 'J'}, {0x25, 'k', 'K'},
    {0x26, 'l', 'L'}, {0x27, ';', ':'}, {0x28, '\'', '"'}, {0x29, '`', '~'},
    // The backslash key and the lower letter row.
    {0x2B, '\\', '|'}, {0x2C, 'z', 'Z'}, {0x2D, 'x', 'X'}, {0x2E, 'c', 'C'},
    {0x2F, 'v', 'V'}, {0x30, 'b', 'B'}, {0x31, 'n', 'N'}, {0x32, 'm', 'M'},
    {0x33, ',', '<'}, {0x34, '.', '>'}, {0x35, '/', '?'},
};

// A named key: its name (lower case), virtual key, character and scan code.
struct NamedKey {
    const char *name;
    uint16_t vk;
    uint16_t ch;
    uint8_t scancode;
};

constexpr NamedKey kNamedKeys[] = {
    {"enter", VK_NEWLINE, '\r', 0x1C},
    {"return", VK_NEWLINE, '\r', 0x1C},
    {"newline", VK_NEWLINE, '\r', 0x1C},
    {"kpenter", VK_ENTER, '\r', 0x5A},
    {"esc", VK_ESC, 27, 0x01},
    {"escape", VK_ESC, 27, 0x01},
    {"tab", VK_TAB, 9, 0x0F},
    {"backtab", VK_BACKTAB, 0, 0x0F},
    {"backspace", VK_BACKSPACE, 8, 0x0E},
    {"space", VK_SPACE, ' ', 0x39},
    {"insert", VK_INSERT, 0, 0x52},
    {"delete", VK_DELETE, 0, 0x53},
    {"home", VK_HOME, 0, 0x47},
    {"end", VK_END, 0, 0x4F},
    {"pageup", VK_PAGEUP, 0, 0x49},
    {"pagedown", VK_PAGEDOWN, 0, 0x51},
    {"left", VK_LEFT, 0, 0x4B},
    {"right", VK_RIGHT, 0, 0x4D},
    {"up", VK_UP, 0, 0x48},
    {"down", VK_DOWN, 0, 0x50},
    {"shift", VK_SHIFT, 0, 0x2A},
    {"ctrl", VK_CTRL, 0, 0x1D},
    {"alt", VK_ALT, 0, 0x38},
    {"capslock", VK_CAPSLOCK, 0, 0x3A},
    {"numlock", VK_NUMLOCK, 0, 0x45},
    {"scrolllock", VK_SCRLLOCK, 0, 0x46},
    {"pause", VK_PAUSE, 0, 0},
    {"printscreen", VK_PRINTSCRN, 0, 0},
    {"f1", VK_F1, 0, 0x3B},
    {"f2", VK_F2, 0, 0x3C},
    {"f3", VK_F3, 0, 0x3D},
    {"f4", VK_F4, 0, 0x3E},
    {"f5", VK_F5, 0, 0x3F},
    {"f6", VK_F6, 0, 0x40},
    {"f7", VK_F7, 0, 0x41},
    {"f8", VK_F8, 0, 0x42},
    {"f9", VK_F9, 0, 0x43},
    {"f10", VK_F10, 0, 0x44},
    {"f11", VK_F11, 0, 0x57},
    {"f12", VK_F12, 0, 0x58},
};

// The characters typed by named keys rather than character keys.
constexpr struct {
    char ch;
    const char *name;
} kCharsOfNamedKeys[] = {{' ', "space"}, {'\t', "tab"}, {'\n', "enter"}, {'\r', "enter"}};

const NamedKey *FindName(std::string_view lower) {
    for (const NamedKey &n : kNamedKeys)
        if (lower == n.name) return &n;
    return nullptr;
}

LayoutKey KeyOf(const NamedKey &n) {
    return LayoutKey{n.vk, n.ch, n.scancode, false};
}

// Lookups by character and by virtual key take one step in these indexes, which the
// compiler derives from the tables above.
constexpr int NamedIndex(std::string_view name) {
    for (size_t i = 0; i < std::size(kNamedKeys); ++i)
        if (name == kNamedKeys[i].name) return static_cast<int>(i);
    throw "a character names a key the layout does not have";
}

// What the layout knows of one ASCII character.
struct CharInfo {
    uint8_t scancode = 0;  // the scan code of its character key, 0 for none
    bool shift = false;    // it needs shift on that key
    char shifted = 0;      // what shift makes of it
    int named = -1;        // the named key that types it (index into kNamedKeys), -1 for none
};

constexpr std::array<CharInfo, 128> MakeCharIndex() {
    std::array<CharInfo, 128> index{};
    for (size_t c = 0; c < index.size(); ++c) index[c].shifted = static_cast<char>(c);
    for (const CharKey &key : kCharKeys) {
        auto plain = static_cast<size_t>(key.plain), shifted = static_cast<size_t>(key.shifted);
        if (index[plain].scancode || index[shifted].scancode)
            throw "a character lies on two keys";
        index[plain] = CharInfo{key.scancode, false, key.shifted, -1};
        index[shifted] = CharInfo{key.scancode, true, key.shifted, -1};
    }
    for (const auto &t : kCharsOfNamedKeys)
        index[static_cast<size_t>(t.ch)].named = NamedIndex(t.name);
    return index;
}

// The first named key of each virtual key (index into kNamedKeys), -1 for none.
constexpr std::array<int, 256> MakeVirtualKeyIndex() {
    std::array<int, 256> index{};
    index.fill(-1);
    for (size_t i = std::size(kNamedKeys); i-- > 0;)
        index[kNamedKeys[i].vk] = static_cast<int>(i);
    return index;
}

constexpr std::array<CharInfo, 128> kCharIndex = MakeCharIndex();
constexpr std::array<int, 256> kVirtualKeyIndex = MakeVirtualKeyIndex();

}  // namespace

bool KeyOfChar(char c, LayoutKey &k) {
    auto u = static_cast<unsigned char>(c);
    if (u >= kCharIndex.size()) return false;
    const CharInfo &info = kCharIndex[u];
    if (info.named >= 0) {
        k = KeyOf(kNamedKeys[info.named]);
        return true;
    }
    if (!info.scancode) return false;
    k = LayoutKey{0, u, info.scancode, info.shift};
    return true;
}

char CharOfKey(uint8_t scancode, bool shift) {
    for (const CharKey &key : kCharKeys)
        if (key.scancode == scancode) return shift ? key.shifted : key.plain;
    for (const NamedKey &n : kNamedKeys)
        if (n.scancode == scancode) return static_cast<char>(n.ch);
    return 0;
}

char ShiftedChar(char c) {
    auto u = static_cast<unsigned char>(c);
    return u < kCharIndex.size() ? kCharIndex[u].shifted : c;
}

bool KeyOfName(std::string_view name, LayoutKey &k) {
    std::string lower;
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const NamedKey *n = FindName(lower);
    // A function key by the number after the "f" ("f5", "F10"), read as atoi reads it from
    // one or two characters, so "f05" is f5 as well.
    if (!n && lower.size() >= 2 && lower.size() <= 3 && lower[0] == 'f' &&
        std::isdigit(static_cast<unsigned char>(lower[1]))) {
        char canonical[8];
        std::snprintf(canonical, sizeof canonical, "f%d", std::atoi(lower.c_str() + 1));
        n = FindName(canonical);
    }
    if (!n) return false;
    k = KeyOf(*n);
    return true;
}

bool KeyOfVirtualKey(uint16_t vk, LayoutKey &k) {
    if (vk >= kVirtualKeyIndex.size() || kVirtualKeyIndex[vk] < 0) return false;
    k = KeyOf(kNamedKeys[kVirtualKeyIndex[vk]]);
    return true;
}

}  // namespace pm
