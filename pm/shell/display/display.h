// Displays of the desktop: an SDL2 window that shows the screen 1:1 with the current
// pointer, sounds alarms and passes mouse and keyboard input on as pm::InputEvent, or a
// headless display that shows nothing. pmshell opens one and pumps it on one thread, giving
// each input event to its input window.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "input/input_event.h"
#include "pm/types.h"

namespace pm::display {

using InputCallback = std::function<void(const InputEvent &)>;

class Display {
public:
    virtual ~Display() = default;
    virtual const char *Kind() const = 0;
    // Shows what changed on the screen (framebuffer, pointer), sounds new alarms, and passes
    // the input that arrives within `timeoutMs` to `onInput`.
    virtual void Pump(int timeoutMs, const InputCallback &onInput) = 0;
    // What the display shows now (the screen with the pointer over it) as 0x00RRGGBB pels,
    // rows from the top; false for a display that shows nothing.
    virtual bool CaptureShown(std::vector<uint32_t> &pels) = 0;
};

// Opens "sdl", "headless" or "auto" (SDL when a display is available, else headless) for
// the screen of the joined session. nullptr with `error` when it cannot be opened.
std::unique_ptr<Display> OpenDisplay(const std::string &kind, std::string &error);

// Opens the display `kind` in the calling thread and runs it until `stop` is set: the screen
// is shown, every input event goes to `onInput` (pmshell: its input window), else straight
// to pm::RouteInput, and closing the display window calls `onQuit` (pmshell: end the
// session). false with `error` when it cannot be opened.
bool RunDisplay(const std::string &kind, const std::atomic<bool> &stop, void (*onQuit)(),
                std::string &error, void (*onInput)(const InputEvent &) = nullptr);

// A key of the SDL display in the platform's terms.
struct KeyInfo {
    uint16_t vk = 0;
    uint16_t ch = 0;
    uint8_t scancode = 0;
};
// Virtual key, character and scan code of a key with the given SDL key code, SDL scan code
// and modifier state (shift, ctrl, num lock for the keypad digits); the characters and what
// shift makes of them are those of the keyboard layout (input/keyboard_layout.h).
KeyInfo TranslateKey(int32_t sdlKey, int sdlScancode, bool shift, bool ctrl, bool keypad);

}  // namespace pm::display
