/* The whole window manager part of the interface, as INCL_WIN gives it: every header under
 * pm/win/. The layer's own sources include it where they need the Win definitions. */
#ifndef PM_WIN_H
#define PM_WIN_H

#include "pm/types.h"
#include "pm/win/messages.h"
#include "pm/win/windows.h"
#include "pm/win/message_queue.h"
#include "pm/win/input.h"
#include "pm/win/keyboard.h"
#include "pm/win/system.h"
#include "pm/win/presparams.h"
#include "pm/win/frame.h"
#include "pm/win/dialogs.h"
#include "pm/win/errors.h"
#include "pm/win/hooks.h"
#include "pm/win/timers.h"
#include "pm/win/pointers.h"
#include "pm/win/buttons.h"
#include "pm/win/statics.h"
#include "pm/win/entryfields.h"
#include "pm/win/listboxes.h"
#include "pm/win/scrollbars.h"
#include "pm/win/menus.h"
#include "pm/win/accelerators.h"
#include "pm/win/help.h"
#include "pm/win/other_controls.h"
#include "pm/win/shelldata.h"
#include "pm/win/switchlist.h"

#endif
