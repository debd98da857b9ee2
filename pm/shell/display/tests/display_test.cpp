// The displays without a screen to show on: the keys of the SDL display and choosing a
// display.
#include <gtest/gtest.h>

#include <SDL.h>
#include <cstdlib>
#include <map>

#define INCL_WIN
#include <os2.h>

#include "input/keyboard_layout.h"
#include "shell/display/display.h"

namespace {

using pm::display::ScanCodeOfSdlKey;

// The SDL display passes keys on by the layout's scan code of the key in their place; what
// the routing makes of them is the layout's stroke in the shift state of the moment.
TEST(KeyTranslation, SdlKeysAreTheLayoutsKeysInTheirPlace) {
    struct Case {
        int scancode;
        bool shift, ctrl, numLock;
        USHORT flags;
        uint16_t vk, ch;
        uint8_t pc;
    };
    constexpr USHORT C = KC_CHAR | KC_SCANCODE, V = KC_VIRTUALKEY | KC_SCANCODE, CV = C | V;
    const Case cases[] = {
        {SDL_SCANCODE_A, false, false, false, C, 0, 'a', 0x1E},
        {SDL_SCANCODE_A, true, false, false, C, 0, 'A', 0x1E},
        {SDL_SCANCODE_A, true, true, false, KC_SCANCODE, 0, 'a', 0x1E},  // ctrl: the plain letter
        {SDL_SCANCODE_1, true, false, false, C, 0, '!', 0x02},
        {SDL_SCANCODE_SLASH, true, false, false, C, 0, '?', 0x35},
        {SDL_SCANCODE_RETURN, false, false, false, CV, VK_NEWLINE, '\r', 0x1C},
        {SDL_SCANCODE_KP_ENTER, false, false, false, CV, VK_ENTER, '\r', 0x5A},
        {SDL_SCANCODE_TAB, false, false, false, CV, VK_TAB, 9, 0x0F},
        {SDL_SCANCODE_TAB, true, false, false, V, VK_BACKTAB, 0, 0x0F},  // back tab: no character
        {SDL_SCANCODE_ESCAPE, false, false, false, CV, VK_ESC, 27, 0x01},
        {SDL_SCANCODE_SPACE, false, false, false, CV, VK_SPACE, ' ', 0x39},
        {SDL_SCANCODE_F1, false, false, false, V, VK_F1, 0, 0x3B},
        {SDL_SCANCODE_F10, false, false, false, V, VK_F10, 0, 0x44},
        {SDL_SCANCODE_F12, false, false, false, V, VK_F12, 0, 0x58},
        // The cursor block has codes of its own; the keypad keeps the PC codes.
        {SDL_SCANCODE_LEFT, false, false, false, V, VK_LEFT, 0, 0x63},
        {SDL_SCANCODE_HOME, false, false, false, V, VK_HOME, 0, 0x60},
        {SDL_SCANCODE_PAGEDOWN, false, false, false, V, VK_PAGEDOWN, 0, 0x67},
        {SDL_SCANCODE_DELETE, false, false, false, V, VK_DELETE, 0, 0x69},
        {SDL_SCANCODE_KP_4, false, false, false, V, VK_LEFT, 0, 0x4B},
        {SDL_SCANCODE_KP_4, false, false, true, C, 0, '4', 0x4B},
        {SDL_SCANCODE_KP_7, false, false, false, V, VK_HOME, 0, 0x47},
        {SDL_SCANCODE_KP_DIVIDE, false, false, false, C, 0, '/', 0x5C},
        {SDL_SCANCODE_LSHIFT, true, false, false, V, VK_SHIFT, 0, 0x2A},
        {SDL_SCANCODE_RSHIFT, true, false, false, V, VK_SHIFT, 0, 0x36},
        {SDL_SCANCODE_RCTRL, false, true, false, V, VK_CTRL, 0, 0x5B},
        {SDL_SCANCODE_RALT, false, false, false, V, VK_ALTGRAF, 0, 0x5E},
        {SDL_SCANCODE_PRINTSCREEN, false, false, false, V, VK_PRINTSCRN, 0, 0x5D},
        {SDL_SCANCODE_PAUSE, false, false, false, V, VK_PAUSE, 0, 0x5F},
    };
    for (const Case &c : cases) {
        uint8_t pc = ScanCodeOfSdlKey(c.scancode);
        EXPECT_EQ(pc, c.pc) << SDL_GetScancodeName(static_cast<SDL_Scancode>(c.scancode));
        pm::KeyModifiers m;
        m.shift = c.shift;
        m.ctrl = c.ctrl;
        m.numLock = c.numLock;
        pm::KeyStroke k;
        ASSERT_TRUE(pm::StrokeOfKey(pc, m, k)) << c.scancode;
        EXPECT_EQ(k.flags, c.flags) << c.scancode;
        EXPECT_EQ(k.vk, c.vk) << c.scancode;
        EXPECT_EQ(k.ch, c.ch) << c.scancode;
    }
}

TEST(KeyTranslation, EverySdlKeyOfTheLayoutHasACodeOfItsOwn) {
    std::map<uint8_t, int> seen;
    int keys = 0;
    for (int sc = 0; sc < SDL_NUM_SCANCODES; ++sc) {
        uint8_t pc = ScanCodeOfSdlKey(sc);
        if (!pc) continue;
        ++keys;
        pm::KeyStroke k;
        EXPECT_TRUE(pm::StrokeOfKey(pc, pm::KeyModifiers{}, k)) << sc;
        auto [it, fresh] = seen.emplace(pc, sc);
        EXPECT_TRUE(fresh) << "SDL scan codes " << it->second << " and " << sc << " give 0x"
                           << std::hex << int(pc);
    }
    EXPECT_GE(keys, 100);  // the main block, the function keys, the cursor block, the keypad
    EXPECT_EQ(ScanCodeOfSdlKey(SDL_SCANCODE_APPLICATION), 0);  // a key the layout lacks
}

TEST(DisplayChoice, HeadlessAndAutoWithoutADisplayShowNothing) {
    std::string error;
    auto d = pm::display::OpenDisplay("headless", error);
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d->Kind(), "headless");
    std::vector<uint32_t> pels;
    EXPECT_FALSE(d->CaptureShown(pels));
    int calls = 0;
    d->Pump(1, [&](const pm::InputEvent &) { ++calls; });
    EXPECT_EQ(calls, 0);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    auto a = pm::display::OpenDisplay("auto", error);
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(a->Kind(), "headless");
    EXPECT_EQ(pm::display::OpenDisplay("vga", error), nullptr);
    EXPECT_NE(error.find("vga"), std::string::npos);
}

TEST(DisplayChoice, RunDisplayEndsWhenAskedAndRefusesUnknownKinds) {
    std::atomic<bool> stop{true};
    std::string error;
    EXPECT_TRUE(pm::display::RunDisplay("headless", stop, nullptr, error));
    EXPECT_FALSE(pm::display::RunDisplay("plasma", stop, nullptr, error));
    EXPECT_NE(error.find("plasma"), std::string::npos);
}

}  // namespace
