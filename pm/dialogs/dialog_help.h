// The hook point through which the help manager answers help requests in dialogs: WM_HELP
// reaching a dialog's default processing (F1 or a BS_HELP button in a dialog) and a message
// box's Help button call the handler set here with the dialog, its window id (for a message
// box the id given to WinMessageBox) and the item that has the focus. With no handler, or
// one that shows nothing, a dialog passes WM_HELP on as the frame does and a message box
// posts it to its owner.
#pragma once

#include "pm/win.h"

namespace pm {

// Shows the help for dialog `dlg` (window id `id`, focus item `focus` or 0); true when it did.
using DialogHelpFn = bool (*)(HWND dlg, USHORT id, HWND focus);
void SetDialogHelpHandler(DialogHelpFn fn);
DialogHelpFn DialogHelpHandler();

}  // namespace pm
