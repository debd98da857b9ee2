// Automation of the desktop for pmctl and the test helpers: clicks, moves, keys by name
// and typed text injected through the input routing, and the window list and alarm
// counts as text.
#pragma once

#include <string>

#include "gpi/input_router.h"

namespace pm {

// Presses and releases a button at a screen point (twice for a double click).
PM_LAYER_EXPORT bool InjectClick(LONG x, LONG y, int button, bool doubleClick);
// The screen point a click on a window goes to: the middle of its visible part (else of
// its rectangle); false when it is not a window.
PM_LAYER_EXPORT bool WindowClickPoint(HWND hwnd, POINTL &pt);
PM_LAYER_EXPORT bool InjectMove(LONG x, LONG y);
// Presses and releases a key given by name: a character ("a", "%"), a key ("Enter",
// "Tab", "Esc", "Backspace", "Delete", "Insert", "Home", "End", "PageUp", "PageDown",
// "Left", "Right", "Up", "Down", "Space", "F1".."F12"), with "Ctrl+", "Alt+", "Shift+"
// before it. false for a name it does not know.
PM_LAYER_EXPORT bool InjectKey(const std::string &name);
// Types text, one key per character.
PM_LAYER_EXPORT bool InjectText(const std::string &text);
// The window list, one entry per line: switch handle, window, process, visibility, title.
PM_LAYER_EXPORT std::string SwitchListText();
// The alarm counts: "warning N", "note N", "error N", one per line.
PM_LAYER_EXPORT std::string AlarmText();

}  // namespace pm
