// The packed form of an input event, the two message parameters that carry it to pmshell's
// input window: every field comes back, coordinates beyond 16 bits are clamped, and all-zero
// parameters are no event.
#include <gtest/gtest.h>

#define INCL_WIN
#include <os2.h>

#include "input/input_event.h"

namespace {

using pm::InputEvent;
using pm::InputKind;

InputEvent Event(InputKind kind, int32_t x, int32_t y, int button, uint32_t time,
                 uint16_t flags = 0, uint16_t ch = 0, uint16_t vk = 0, uint8_t scancode = 0) {
    InputEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.button = button;
    e.time = time;
    e.flags = flags;
    e.ch = ch;
    e.vk = vk;
    e.scancode = scancode;
    return e;
}

TEST(PackedInput, EveryFieldComesBackAndCoordinatesAreClampedTo16Bits) {
    struct Case {
        const char *what;
        InputEvent in;
        int32_t x, y;  // as they come back
    };
    const Case cases[] = {
        {"move", Event(InputKind::MouseMove, 10, 20, 0, 1234), 10, 20},
        {"press", Event(InputKind::ButtonDown, 639, 0, 1, 0xFFFFFFFFu), 639, 0},
        {"release", Event(InputKind::ButtonUp, -5, -7, 3, 7), -5, -7},
        {"edges", Event(InputKind::ButtonDown, 32767, -32768, 2, 1), 32767, -32768},
        {"beyond", Event(InputKind::MouseMove, 40000, -40000, 0, 1), 32767, -32768},
        {"far beyond", Event(InputKind::MouseMove, -2000000000, 2000000000, 0, 1), -32768, 32767},
        {"key", Event(InputKind::Key, 0, 0, 0, 99, KC_CHAR | KC_SCANCODE | KC_KEYUP, 'A', 0, 0x1E),
         0, 0},
        {"virtual key",
         Event(InputKind::Key, 0, 0, 0, 5, KC_VIRTUALKEY | KC_PREVDOWN, 0, VK_F12, 0x58), 0, 0},
        {"wide character", Event(InputKind::Key, 0, 0, 0, 5, KC_CHAR, 0xBEEF, 0, 0xFF), 0, 0},
        {"quit", Event(InputKind::Quit, 1, 2, 0, 3), 1, 2},
    };
    for (const Case &c : cases) {
        MPARAM mp1, mp2;
        pm::PackInput(c.in, mp1, mp2);
        InputEvent out = pm::UnpackInput(mp1, mp2);
        EXPECT_EQ(out.kind, c.in.kind) << c.what;
        EXPECT_EQ(out.x, c.x) << c.what;
        EXPECT_EQ(out.y, c.y) << c.what;
        EXPECT_EQ(out.button, c.in.button) << c.what;
        EXPECT_EQ(out.time, c.in.time) << c.what;
        EXPECT_EQ(out.flags, c.in.flags) << c.what;
        EXPECT_EQ(out.ch, c.in.ch) << c.what;
        EXPECT_EQ(out.vk, c.in.vk) << c.what;
        EXPECT_EQ(out.scancode, c.in.scancode) << c.what;
    }
}

TEST(PackedInput, ZeroParametersAreNoEvent) {
    EXPECT_EQ(pm::UnpackInput(nullptr, nullptr).kind, InputKind::None);
}

}  // namespace
