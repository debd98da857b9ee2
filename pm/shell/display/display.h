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

// The scan code of the keyboard layout for the key at SDL scan code `sdlScancode` (the
// key in that place on the keyboard), 0 for a key the layout does not have. The display
// passes keys on by these codes alone; the routing translates them.
uint8_t ScanCodeOfSdlKey(int sdlScancode);

}  // namespace pm::display
