// The US keyboard layout: every printable character has a key and comes back from it with
// the right shift, characters of named keys, shifting, and the named keys with their
// virtual key, character and scan code.
#include <gtest/gtest.h>

#define INCL_WIN
#include <os2.h>

#include <set>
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
        {'1', 0x02, false, 0},      {'!', 0x02, true, 0},      {'0', 0x0B, false, 0},
        {')', 0x0B, true, 0},       {'=', 0x0D, false, 0},     {'+', 0x0D, true, 0},
        {'q', 0x10, false, 0},      {'Q', 0x10, true, 0},      {']', 0x1B, false, 0},
        {'}', 0x1B, true, 0},       {'a', 0x1E, false, 0},     {'A', 0x1E, true, 0},
        {'\'', 0x28, false, 0},     {'"', 0x28, true, 0},      {'`', 0x29, false, 0},
        {'~', 0x29, true, 0},       {'\\', 0x2B, false, 0},    {'|', 0x2B, true, 0},
        {'z', 0x2C, false, 0},      {'m', 0x32, false, 0},     {'/', 0x35, false, 0},
        {'?', 0x35, true, 0},       {' ', 0x39, false, VK_SPACE},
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
        {'\t', true, VK_TAB, 9, 0x0F},      {'\n', true, VK_NEWLINE, '\r', 0x1C},
        {'\r', true, VK_NEWLINE, '\r', 0x1C}, {'\0', false, 0, 0, 0},
        {'\x1b', false, 0, 0, 0},            {'\b', false, 0, 0, 0},
        {'\x7f', false, 0, 0, 0},            {static_cast<char>(0xE9), false, 0, 0, 0},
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
        {'a', 'A'}, {'z', 'Z'}, {'1', '!'}, {'2', '@'}, {'6', '^'}, {'-', '_'}, {'[', '{'},
        {';', ':'}, {',', '<'}, {'`', '~'}, {'\\', '|'},
        // Shifted characters, space and what no key types stay as they are.
        {'A', 'A'}, {'!', '!'}, {' ', ' '}, {'\t', '\t'}, {'\0', '\0'},
    };
    for (const auto &[plain, shifted] : cases) EXPECT_EQ(pm::ShiftedChar(plain), shifted) << plain;
}

TEST(KeyboardLayout, NamedKeysHaveTheirVirtualKeyCharacterAndScanCode) {
    struct Case {
        const char *name;
        uint16_t vk, ch;
        uint8_t scancode;
    };
    const Case cases[] = {
        {"enter", VK_NEWLINE, '\r', 0x1C},   {"Return", VK_NEWLINE, '\r', 0x1C},
        {"newline", VK_NEWLINE, '\r', 0x1C}, {"kpenter", VK_ENTER, '\r', 0x5A},
        {"esc", VK_ESC, 27, 0x01},           {"ESCAPE", VK_ESC, 27, 0x01},
        {"tab", VK_TAB, 9, 0x0F},            {"backtab", VK_BACKTAB, 0, 0x0F},
        {"backspace", VK_BACKSPACE, 8, 0x0E}, {"space", VK_SPACE, ' ', 0x39},
        {"insert", VK_INSERT, 0, 0x52},      {"delete", VK_DELETE, 0, 0x53},
        {"home", VK_HOME, 0, 0x47},          {"end", VK_END, 0, 0x4F},
        {"pageup", VK_PAGEUP, 0, 0x49},      {"pagedown", VK_PAGEDOWN, 0, 0x51},
        {"left", VK_LEFT, 0, 0x4B},          {"right", VK_RIGHT, 0, 0x4D},
        {"up", VK_UP, 0, 0x48},              {"down", VK_DOWN, 0, 0x50},
        {"shift", VK_SHIFT, 0, 0x2A},        {"ctrl", VK_CTRL, 0, 0x1D},
        {"alt", VK_ALT, 0, 0x38},            {"capslock", VK_CAPSLOCK, 0, 0x3A},
        {"numlock", VK_NUMLOCK, 0, 0x45},    {"scrolllock", VK_SCRLLOCK, 0, 0x46},
        {"pause", VK_PAUSE, 0, 0},           {"printscreen", VK_PRINTSCRN, 0, 0},
        {"f1", VK_F1, 0, 0x3B},              {"F5", VK_F5, 0, 0x3F},
        {"f10", VK_F10, 0, 0x44},            {"f11", VK_F11, 0, 0x57},
        {"f12", VK_F12, 0, 0x58},            {"f05", VK_F5, 0, 0x3F},
    };
    for (const Case &c : cases) {
        LayoutKey k;
        ASSERT_TRUE(pm::KeyOfName(c.name, k)) << c.name;
        EXPECT_EQ(k.vk, c.vk) << c.name;
        EXPECT_EQ(k.ch, c.ch) << c.name;
        EXPECT_EQ(k.scancode, c.scancode) << c.name;
        EXPECT_FALSE(k.shift) << c.name;
        // The key of its virtual key types the same character.
        LayoutKey byVk;
        ASSERT_TRUE(pm::KeyOfVirtualKey(c.vk, byVk)) << c.name;
        EXPECT_EQ(byVk.ch, c.ch) << c.name;
        // A named key's scan code types its character, with or without shift.
        if (c.ch) {
            EXPECT_EQ(pm::CharOfKey(c.scancode, true), static_cast<char>(c.ch)) << c.name;
        }
    }
}

TEST(KeyboardLayout, UnknownNamesAndVirtualKeysHaveNoKey) {
    LayoutKey k;
    for (const char *name : {"", "a", "f", "f0", "f13", "f99", "enterx", "ctl", "altgr"})
        EXPECT_FALSE(pm::KeyOfName(name, k)) << name;
    EXPECT_FALSE(pm::KeyOfVirtualKey(VK_ALTGRAF, k));
    EXPECT_FALSE(pm::KeyOfVirtualKey(0, k));
    EXPECT_EQ(pm::CharOfKey(0x3B, false), 0);  // F1 types nothing
    EXPECT_EQ(pm::CharOfKey(0x7F, false), 0);  // no key has this code
}

}  // namespace
