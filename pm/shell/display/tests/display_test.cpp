// The displays without a screen to show on: key translation and choosing a display.
#include <gtest/gtest.h>

#include <SDL.h>
#include <cstdlib>

#define INCL_WIN
#include <os2.h>

#include "shell/display/display.h"

namespace {

using pm::display::TranslateKey;

TEST(KeyTranslation, KeysGiveTheirVirtualKeyCharacterAndScanCode) {
    struct Case {
        int32_t key;
        int scancode;
        bool shift, ctrl;
        uint16_t vk, ch;
        uint8_t pc;
    };
    const Case cases[] = {
        {'a', SDL_SCANCODE_A, false, false, 0, 'a', 0x1E},
        {'a', SDL_SCANCODE_A, true, false, 0, 'A', 0x1E},
        {'a', SDL_SCANCODE_A, true, true, 0, 'a', 0x1E},  // ctrl keeps the plain letter
        {'1', SDL_SCANCODE_1, true, false, 0, '!', 0x02},
        {'/', SDL_SCANCODE_SLASH, true, false, 0, '?', 0x35},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, false, false, VK_NEWLINE, '\r', 0x1C},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, false, false, VK_ENTER, '\r', 0x5A},
        {SDLK_TAB, SDL_SCANCODE_TAB, false, false, VK_TAB, 9, 0x0F},
        {SDLK_TAB, SDL_SCANCODE_TAB, true, false, VK_BACKTAB, 9, 0x0F},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, false, false, VK_ESC, 27, 0x01},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, false, false, VK_SPACE, ' ', 0x39},
        {SDLK_F1, SDL_SCANCODE_F1, false, false, VK_F1, 0, 0x3B},
        {SDLK_F10, SDL_SCANCODE_F10, false, false, VK_F10, 0, 0x44},
        {SDLK_F12, SDL_SCANCODE_F12, false, false, VK_F12, 0, 0x58},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, false, false, VK_LEFT, 0, 0x4B},
        {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, false, false, VK_PAGEDOWN, 0, 0x51},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, false, false, VK_DELETE, 0, 0x53},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, true, false, VK_SHIFT, 0, 0x2A},
        {SDLK_RALT, SDL_SCANCODE_RALT, false, false, VK_ALTGRAF, 0, 0x5E},
    };
    for (const Case &c : cases) {
        pm::display::KeyInfo k = TranslateKey(c.key, c.scancode, c.shift, c.ctrl, false);
        EXPECT_EQ(k.vk, c.vk) << c.key;
        EXPECT_EQ(k.ch, c.ch) << c.key;
        EXPECT_EQ(k.scancode, c.pc) << c.key;
    }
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
