// Where the help manager takes the help commands of frames: SC_HELPEXTENDED, SC_HELPKEYS and
// SC_HELPINDEX that reach a frame are handed to the function installed here (none until
// the help manager installs one), and so is WM_HELP reaching a frame (F1, a help menu item,
// a help button), which otherwise goes on as default processing.
#pragma once

#define INCL_WIN
#include <os2.h>

namespace pm {

// Answers one help command of a frame; true when it was handled.
using FrameHelpFn = bool (*)(HWND frame, USHORT command);
void SetFrameHelpHandler(FrameHelpFn fn);
FrameHelpFn FrameHelpHandler();

// Answers WM_HELP that reached a frame; true when it was handled.
using FrameHelpMessageFn = bool (*)(HWND frame, MPARAM mp1, MPARAM mp2);
void SetFrameHelpMessageHandler(FrameHelpMessageFn fn);
FrameHelpMessageFn FrameHelpMessageHandler();

}  // namespace pm
