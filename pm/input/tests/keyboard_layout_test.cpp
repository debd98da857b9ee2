// The US keyboard layout: every printable character has a key and comes back from it with
// the right shift, characters of named keys, shifting, the named keys with their virtual
// key, character and scan code, and what each key gives under the modifiers and locks.
#include <gtest/gtest.h>

#define INCL_WIN
#include <os2.h>

#include <set>
#include <string>
#include <utility>

#include "input/keyboard_layout.h"

namespace {

using pm::LayoutKey;

TEST(KeyboardLayout, EveryPrintableCharacterHasAKeyThatTypesItBack) {
    std::set<std::pair<uint8_t, bool>> used;
    for (int c = 0x20; c < 0x7F; ++c) {
        LayoutKey k;
        ASSERT_TRUE(pm::KeyOfChar(static_cast<char>(c), k)) << c;
        EXPECT_EQ(k.ch, c) << c;
        EXPECT_NE(k.scancode, 0) << c;
        EXPECT_EQ(pm::CharOfKey(k.scancode, k.shift), c) << c;
        // Shift is needed exactly where the unshifted key types something else.
        char plain = pm::CharOfKey(k.scancode, false);
        EXPECT_EQ(k.shift, plain != c) << c;
        if (k.shift) {
            EXPECT_EQ(pm::ShiftedChar(plain), c) << c;
        }
        EXPECT_TRUE(used.insert({k.scancode, k.shift}).second)
            << "two characters on one key and shift state: " << c;
    }
}

TEST(KeyboardLayout, CharactersLieOnTheirKeys) {
    struct Case {
        char ch;
        uint8_t scancode;
        bool shift;
        uint16_t vk;
    };
    const Case cases[] = {
        {'1', 0x02, false, 0},  {'!', 0x02, true, 0},         {'0', 0x0B, false, 0},
        {')', 0x0B, true, 0},   {'=', 0x0D, false, 0},        {'+', 0x0D, true, 0},
        {'q', 0x10, false, 0},  {'Q', 0x10, true, 0},         {']', 0x1B, false, 0},
        {'}', 0x1B, true, 0},   {'a', 0x1E, false, 0},        {'A', 0x1E, true, 0},
        {'\'', 0x28, false, 0}, {'"', 0x28, true, 0},         {'`', 0x29, false, 0},
        {'~', 0x29, true, 0},   {'\\', 0x2B, false, 0},       {'|', 0x2B, true, 0},
        {'z', 0x2C, false, 0},  {'m', 0x32, false, 0},        {'/', 0x35, false, 0},
        {'?', 0x35, true, 0},   {' ', 0x39, false, VK_SPACE},
    };
    for (const Case &c : cases) {
        LayoutKey k;
        ASSERT_TRUE(pm::KeyOfChar(c.ch, k)) << c.ch;
        EXPECT_EQ(k.scancode, c.scancode) << c.ch;
        EXPECT_EQ(k.shift, c.shift) << c.ch;
        EXPECT_EQ(k.vk, c.vk) << c.ch;
    }
}

TEST(KeyboardLayout, WhiteSpaceIsTypedWithNamedKeysAndOtherControlsWithNone) {
    struct Case {
        char ch;
        bool typed;
        uint16_t vk, typedCh;
        uint8_t scancode;
    };
    const Case cases[] = {
        {'\t', true, VK_TAB, 9, 0x0F},
        {'\n', true, VK_NEWLINE, '\r', 0x1C},
        {'\r', true, VK_NEWLINE, '\r', 0x1C},
        {'\0', false, 0, 0, 0},
        {'\x1b', false, 0, 0, 0},
        {'\b', false, 0, 0, 0},
        {'\x7f', false, 0, 0, 0},
        {static_cast<char>(0xE9), false, 0, 0, 0},
    };
    for (const Case &c : cases) {
        LayoutKey k;
        ASSERT_EQ(pm::KeyOfChar(c.ch, k), c.typed) << int(c.ch);
        if (!c.typed) continue;
        EXPECT_EQ(k.vk, c.vk) << int(c.ch);
        EXPECT_EQ(k.ch, c.typedCh) << int(c.ch);
        EXPECT_EQ(k.scancode, c.scancode) << int(c.ch);
        EXPECT_FALSE(k.shift) << int(c.ch);
    }
}

TEST(KeyboardLayout, ShiftChangesCharactersOfUnshiftedKeysOnly) {
    const std::pair<char, char> cases[] = {
        {'a', 'A'},
        {'z', 'Z'},
        {'1', '!'},
        {'2', '@'},
        {'6', '^'},
        {'-', '_'},
        {'[', '{'},
        {';', ':'},
        {',', '<'},
        {'`', '~'},
        {'\\', '|'},
        // Shifted characters, space and what no key types stay as they are.
        {'A', 'A'},
        {'!', '!'},
        {' ', ' '},
        {'\t', '\t'},
        {'\0', '\0'},
    };
    for (const auto &[plain, shifted] : cases) EXPECT_EQ(pm::ShiftedChar(plain), shifted) << plain;
}

TEST(KeyboardLayout, NamedKeysHaveTheirVirtualKeyCharacterAndScanCode) {
    struct Case {
        const char *name;
        uint16_t vk, ch;
        uint8_t scancode;
        bool shift;  // the name means the key with shift
    };
    const Case cases[] = {
        {"enter", VK_NEWLINE, '\r', 0x1C, false},
        {"Return", VK_NEWLINE, '\r', 0x1C, false},
        {"newline", VK_NEWLINE, '\r', 0x1C, false},
        {"kpenter", VK_ENTER, '\r', 0x5A, false},
        {"esc", VK_ESC, 27, 0x01, false},
        {"ESCAPE", VK_ESC, 27, 0x01, false},
        {"tab", VK_TAB, 9, 0x0F, false},
        {"backtab", VK_BACKTAB, 0, 0x0F, true},
        {"backspace", VK_BACKSPACE, 8, 0x0E, false},
        {"space", VK_SPACE, ' ', 0x39, false},
        // The cursor block has codes of its own, apart from the keypad's.
        {"home", VK_HOME, 0, 0x60, false},
        {"up", VK_UP, 0, 0x61, false},
        {"pageup", VK_PAGEUP, 0, 0x62, false},
        {"left", VK_LEFT, 0, 0x63, false},
        {"right", VK_RIGHT, 0, 0x64, false},
        {"end", VK_END, 0, 0x65, false},
        {"down", VK_DOWN, 0, 0x66, false},
        {"pagedown", VK_PAGEDOWN, 0, 0x67, false},
        {"insert", VK_INSERT, 0, 0x68, false},
        {"delete", VK_DELETE, 0, 0x69, false},
        {"shift", VK_SHIFT, 0, 0x2A, false},
        {"rshift", VK_SHIFT, 0, 0x36, false},
        {"ctrl", VK_CTRL, 0, 0x1D, false},
        {"rctrl", VK_CTRL, 0, 0x5B, false},
        {"alt", VK_ALT, 0, 0x38, false},
        {"altgraf", VK_ALTGRAF, 0, 0x5E, false},
        {"capslock", VK_CAPSLOCK, 0, 0x3A, false},
        {"numlock", VK_NUMLOCK, 0, 0x45, false},
        {"scrolllock", VK_SCRLLOCK, 0, 0x46, false},
        {"pause", VK_PAUSE, 0, 0x5F, false},
        {"printscreen", VK_PRINTSCRN, 0, 0x5D, false},
        {"f1", VK_F1, 0, 0x3B, false},
        {"F5", VK_F5, 0, 0x3F, false},
        {"f10", VK_F10, 0, 0x44, false},
        {"f11", VK_F11, 0, 0x57, false},
        {"f12", VK_F12, 0, 0x58, false},
        {"f05", VK_F5, 0, 0x3F, false},
        // The keypad (Num Lock off: its digits are cursor keys).
        {"kp7", VK_HOME, 0, 0x47, false},
        {"kp8", VK_UP, 0, 0x48, false},
        {"kp9", VK_PAGEUP, 0, 0x49, false},
        {"kp4", VK_LEFT, 0, 0x4B, false},
        {"kp5", 0, 0, 0x4C, false},
        {"kp6", VK_RIGHT, 0, 0x4D, false},
        {"kp1", VK_END, 0, 0x4F, false},
        {"kp2", VK_DOWN, 0, 0x50, false},
        {"kp3", VK_PAGEDOWN, 0, 0x51, false},
        {"kp0", VK_INSERT, 0, 0x52, false},
        {"kpperiod", VK_DELETE, 0, 0x53, false},
        {"kpminus", 0, '-', 0x4A, false},
        {"kpplus", 0, '+', 0x4E, false},
        {"kpmultiply", 0, '*', 0x37, false},
        {"kpdivide", 0, '/', 0x5C, false},
    };
    for (const Case &c : cases) {
        LayoutKey k;
        ASSERT_TRUE(pm::KeyOfName(c.name, k)) << c.name;
        EXPECT_EQ(k.vk, c.vk) << c.name;
        EXPECT_EQ(k.ch, c.ch) << c.name;
        EXPECT_EQ(k.scancode, c.scancode) << c.name;
        EXPECT_EQ(k.shift, c.shift) << c.name;
        // A named key's scan code types its character.
        EXPECT_EQ(pm::CharOfKey(c.scancode, c.shift), static_cast<char>(c.ch)) << c.name;
    }
}

TEST(KeyboardLayout, EachVirtualKeyHasTheKeyOfTheMainOrCursorBlock) {
    struct Case {
        uint16_t vk;
        uint8_t scancode;
        bool shift;
    };
    const Case cases[] = {
        {VK_HOME, 0x60, false},    {VK_LEFT, 0x63, false},  {VK_DELETE, 0x69, false},
        {VK_INSERT, 0x68, false},  {VK_SHIFT, 0x2A, false}, {VK_CTRL, 0x1D, false},
        {VK_NEWLINE, 0x1C, false}, {VK_ENTER, 0x5A, false}, {VK_ALTGRAF, 0x5E, false},
        {VK_BACKTAB, 0x0F, true},  {VK_F12, 0x58, false},
    };
    for (const Case &c : cases) {
        LayoutKey k;
        ASSERT_TRUE(pm::KeyOfVirtualKey(c.vk, k)) << c.vk;
        EXPECT_EQ(k.scancode, c.scancode) << c.vk;
        EXPECT_EQ(k.shift, c.shift) << c.vk;
        EXPECT_EQ(k.vk, c.vk) << c.vk;
    }
}

TEST(KeyboardLayout, KeysGiveTheirFlagsCharacterAndVirtualKeyUnderTheModifiersAndLocks) {
    constexpr USHORT C = KC_CHAR | KC_SCANCODE, V = KC_VIRTUALKEY | KC_SCANCODE, CV = C | V;
    constexpr USHORT S = KC_SCANCODE;
    struct Case {
        uint8_t scancode;
        const char *mods;  // s shift, c ctrl, a alt, L caps lock, N num lock
        USHORT flags;
        uint16_t ch, vk;
    };
    const Case cases[] = {
        // Letters: shift and Caps Lock each give the capital, both together the small letter;
        // with Ctrl or Alt the plain letter without KC_CHAR.
        {0x1E, "", C, 'a', 0},
        {0x1E, "s", C, 'A', 0},
        {0x1E, "L", C, 'A', 0},
        {0x1E, "sL", C, 'a', 0},
        {0x1E, "c", S, 'a', 0},
        {0x1E, "sc", S, 'a', 0},
        {0x1E, "a", S, 'a', 0},
        // Other characters follow shift, not Caps Lock.
        {0x02, "", C, '1', 0},
        {0x02, "s", C, '!', 0},
        {0x02, "L", C, '1', 0},
        {0x35, "s", C, '?', 0},
        {0x29, "s", C, '~', 0},
        // Named keys with a character; Tab with shift is the back tab, which types none.
        {0x1C, "", CV, '\r', VK_NEWLINE},
        {0x1C, "s", CV, '\r', VK_NEWLINE},
        {0x1C, "c", V, '\r', VK_NEWLINE},
        {0x5A, "", CV, '\r', VK_ENTER},
        {0x0F, "", CV, 9, VK_TAB},
        {0x0F, "s", V, 0, VK_BACKTAB},
        {0x0F, "a", V, 9, VK_TAB},
        {0x01, "", CV, 27, VK_ESC},
        {0x01, "c", V, 27, VK_ESC},
        {0x0E, "", CV, 8, VK_BACKSPACE},
        {0x39, "", CV, ' ', VK_SPACE},
        // Keys without a character.
        {0x3B, "", V, 0, VK_F1},
        {0x3B, "s", V, 0, VK_F1},
        {0x2A, "s", V, 0, VK_SHIFT},
        {0x36, "", V, 0, VK_SHIFT},
        {0x5B, "", V, 0, VK_CTRL},
        {0x5E, "", V, 0, VK_ALTGRAF},
        {0x5D, "", V, 0, VK_PRINTSCRN},
        {0x5F, "", V, 0, VK_PAUSE},
        // The cursor block, whatever the locks.
        {0x60, "", V, 0, VK_HOME},
        {0x60, "N", V, 0, VK_HOME},
        {0x63, "s", V, 0, VK_LEFT},
        {0x69, "N", V, 0, VK_DELETE},
        // The keypad: digits with Num Lock, shift inverting it; cursor keys without.
        {0x4B, "", V, 0, VK_LEFT},
        {0x4B, "N", C, '4', 0},
        {0x4B, "s", C, '4', 0},
        {0x4B, "sN", V, 0, VK_LEFT},
        {0x4B, "cN", S, '4', 0},
        {0x47, "", V, 0, VK_HOME},
        {0x52, "", V, 0, VK_INSERT},
        {0x52, "N", C, '0', 0},
        {0x53, "", V, 0, VK_DELETE},
        {0x53, "N", C, '.', 0},
        {0x4C, "", S, 0, 0},
        {0x4C, "N", C, '5', 0},
        // Its operators always type.
        {0x37, "", C, '*', 0},
        {0x4A, "s", C, '-', 0},
        {0x4E, "N", C, '+', 0},
        {0x5C, "", C, '/', 0},
    };
    for (const Case &c : cases) {
        pm::KeyModifiers m;
        for (const char *p = c.mods; *p; ++p) {
            m.shift |= *p == 's';
            m.ctrl |= *p == 'c';
            m.alt |= *p == 'a';
            m.capsLock |= *p == 'L';
            m.numLock |= *p == 'N';
        }
        pm::KeyStroke k;
        ASSERT_TRUE(pm::StrokeOfKey(c.scancode, m, k)) << std::hex << int(c.scancode);
        std::string what = std::to_string(c.scancode) + " " + c.mods;
        EXPECT_EQ(k.scancode, c.scancode) << what;
        EXPECT_EQ(k.flags, c.flags) << what;
        EXPECT_EQ(k.ch, c.ch) << what;
        EXPECT_EQ(k.vk, c.vk) << what;
    }
    // Codes no key has.
    pm::KeyStroke k;
    for (uint8_t sc : {0x00, 0x54, 0x59, 0x6A, 0x7F, 0xFF})
        EXPECT_FALSE(pm::StrokeOfKey(sc, pm::KeyModifiers{}, k)) << int(sc);
}

TEST(KeyboardLayout, ALetterTypedWithCapsLockOnTakesShiftTheOtherWay) {
    LayoutKey k;
    ASSERT_TRUE(pm::KeyOfChar('a', k, true));
    EXPECT_TRUE(k.shift);
    ASSERT_TRUE(pm::KeyOfChar('A', k, true));
    EXPECT_FALSE(k.shift);
    ASSERT_TRUE(pm::KeyOfChar('!', k, true));  // not a letter: as without Caps Lock
    EXPECT_TRUE(k.shift);
    ASSERT_TRUE(pm::KeyOfNameOrChar("A", k, true));
    EXPECT_FALSE(k.shift);
    ASSERT_TRUE(pm::KeyOfNameOrChar("tab", k, true));
    EXPECT_EQ(k.scancode, 0x0F);
}

TEST(KeyboardLayout, UnknownNamesAndVirtualKeysHaveNoKey) {
    LayoutKey k;
    for (const char *name :
         {"", "a", "f", "f0", "f13", "f99", "enterx", "ctl", "altgr", "kp", "kp10"})
        EXPECT_FALSE(pm::KeyOfName(name, k)) << name;
    EXPECT_FALSE(pm::KeyOfNameOrChar("ab", k));
    EXPECT_FALSE(pm::KeyOfVirtualKey(VK_SYSRQ, k));
    EXPECT_FALSE(pm::KeyOfVirtualKey(VK_BREAK, k));
    EXPECT_FALSE(pm::KeyOfVirtualKey(0, k));
    EXPECT_EQ(pm::CharOfKey(0x3B, false), 0);  // F1 types nothing
    EXPECT_EQ(pm::CharOfKey(0x7F, false), 0);  // no key has this code
}

}  // namespace
