// The hook point through which the help manager answers a message box's Help button: the
// box (whose window id is the id given to WinMessageBox) gets WM_HELP and calls the handler
// set here; with none set, WM_HELP goes on to the box's owner.
#pragma once

#include "pm/win.h"

namespace pm {

// Shows the help for message box `box` (window id `id`); true when it did.
using MessageBoxHelpFn = bool (*)(HWND box, USHORT id);
void SetMessageBoxHelpHandler(MessageBoxHelpFn fn);
MessageBoxHelpFn MessageBoxHelpHandler();

}  // namespace pm
