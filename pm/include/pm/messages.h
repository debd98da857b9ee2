/* Every message number of the window manager and of its controls: the WM_ messages and the
 * messages and notification codes of buttons, statics, entry fields, list boxes, scroll
 * bars, menus, the title bar, the help manager and the controls the layer does not
 * implement, each with the styles of its control. For sources that name messages without
 * choosing switches (a message monitor, the layer's controls); <os2.h> gives the same parts
 * under their switches. */
#ifndef PM_MESSAGES_H
#define PM_MESSAGES_H

#include "pm/win/messages.h"
#include "pm/win/buttons.h"
#include "pm/win/statics.h"
#include "pm/win/entryfields.h"
#include "pm/win/listboxes.h"
#include "pm/win/scrollbars.h"
#include "pm/win/menus.h"
#include "pm/win/frame.h"
#include "pm/win/help.h"
#include "pm/win/other_controls.h"

#endif
