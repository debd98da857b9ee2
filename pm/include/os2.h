/* The platform interface. A program defines the INCL_ switches of the parts it uses and
 * includes this header; docs/headers.md lists what each switch gives. The base definitions
 * come always, and so does the default set (the window basics) unless INCL_NOCOMMON is
 * defined. Each part is a header of its own under pm/ with its own include guard, so this
 * header has none: included again after more switches are defined, it adds their parts. */

#include "pm/types.h"
#include "pm/fonts.h"
#include "pm/module_exports.h"

/* Whole parts: INCL_PM is INCL_WIN with INCL_GPI, INCL_BASE is INCL_DOS, each with its error
 * codes; INCL_ERRORS gives the error codes of the window manager and of the Dos calls. */
#if defined(INCL_PM) || defined(INCL_WIN)
#include "pm/win.h"
#endif
#if defined(INCL_PM) || defined(INCL_GPI)
#include "pm/gpi.h"
#endif
#if defined(INCL_BASE) || defined(INCL_DOS)
#include "pm/dos.h"
#endif
#if defined(INCL_ERRORS)
#include "pm/win/errors.h"
#include "pm/dos/errors.h"
#endif

/* The default set: windows and their painting, messages and queues, focus and capture,
 * frame windows, message boxes, system values and colours, the basic Gpi calls and DosExit. */
#if !defined(INCL_NOCOMMON)
#include "pm/win/windows.h"
#include "pm/win/message_queue.h"
#include "pm/win/input.h"
#include "pm/win/frame.h"
#include "pm/win/dialogs.h"
#include "pm/win/system.h"
#include "pm/gpi/control.h"
#include "pm/gpi/primitives.h"
#include "pm/gpi/lcids.h"
#include "pm/gpi/regions.h"
#include "pm/dos/process.h"
#endif

/* The finer switches of the window manager. Every part of it brings the WM_ messages. */
#if defined(INCL_WINWINDOWMGR)
#include "pm/win/windows.h"
#endif
#if defined(INCL_WINMESSAGEMGR)
#include "pm/win/message_queue.h"
#endif
#if defined(INCL_WININPUT)
#include "pm/win/input.h"
#include "pm/win/keyboard.h"
#endif
#if defined(INCL_WINSYS)
#include "pm/win/system.h"
#include "pm/win/presparams.h"
#endif
#if defined(INCL_WINFRAMEMGR)
#include "pm/win/frame.h"
#endif
#if defined(INCL_WINDIALOGS) || defined(INCL_WINMESSAGEBOX)
#include "pm/win/dialogs.h"
#endif
#if defined(INCL_WINERRORS)
#include "pm/win/errors.h"
#endif
#if defined(INCL_WINHOOKS)
#include "pm/win/hooks.h"
#endif
#if defined(INCL_WINTIMER)
#include "pm/win/timers.h"
#endif
#if defined(INCL_WINPOINTERS)
#include "pm/win/pointers.h"
#endif
#if defined(INCL_WINBUTTONS)
#include "pm/win/buttons.h"
#endif
#if defined(INCL_WINSTATICS)
#include "pm/win/statics.h"
#endif
#if defined(INCL_WINENTRYFIELDS)
#include "pm/win/entryfields.h"
#endif
#if defined(INCL_WINLISTBOXES)
#include "pm/win/listboxes.h"
#endif
#if defined(INCL_WINSCROLLBARS)
#include "pm/win/scrollbars.h"
#endif
#if defined(INCL_WINMENUS)
#include "pm/win/menus.h"
#endif
#if defined(INCL_WINACCELERATORS)
#include "pm/win/accelerators.h"
#include "pm/win/keyboard.h"
#endif
#if defined(INCL_WINHELP)
#include "pm/win/help.h"
#endif
#if defined(INCL_WINMLE) || defined(INCL_WINSTDDLGS) || defined(INCL_WINSTDSPIN) ||      \
    defined(INCL_WINSTDCNR) || defined(INCL_WINSTDBOOK) || defined(INCL_WINSTDSLIDER) || \
    defined(INCL_WINSTDVALSET) || defined(INCL_WINCIRCULARSLIDER) || defined(INCL_WINSTDDRAG)
#include "pm/win/other_controls.h"
#endif
#if defined(INCL_WINSHELLDATA)
#include "pm/win/shelldata.h"
#endif
#if defined(INCL_WINSWITCHLIST)
#include "pm/win/switchlist.h"
#endif
/* INCL_WINRECTANGLES, INCL_WINTRACKRECT, INCL_WINATOM, INCL_WINSTDFILE and INCL_SHLERRORS
 * are accepted: the layer has none of their definitions beyond the default set yet. */

/* The finer switches of the graphics part. */
#if defined(INCL_GPICONTROL)
#include "pm/gpi/control.h"
#endif
#if defined(INCL_GPIPRIMITIVES)
#include "pm/gpi/primitives.h"
#endif
#if defined(INCL_GPILOGCOLORTABLE)
#include "pm/gpi/logcolortable.h"
#endif
#if defined(INCL_GPILCIDS)
#include "pm/gpi/lcids.h"
#endif
#if defined(INCL_GPIREGIONS)
#include "pm/gpi/regions.h"
#endif

/* The finer switches of the base services. INCL_DOSFILEMGR, INCL_DOSSEMAPHORES and
 * INCL_DOSMISC are accepted; their handle types (HFILE, HEV, HMTX) are base definitions. */
#if defined(INCL_DOSPROCESS)
#include "pm/dos/process.h"
#endif
#if defined(INCL_DOSMODULEMGR)
#include "pm/dos/modules.h"
#endif
#if defined(INCL_DOSMEMMGR)
#include "pm/dos/memory.h"
#endif
#if defined(INCL_DOSRESOURCES)
#include "pm/dos/resources.h"
#include "pm/resources.h"
#endif
#if defined(INCL_DOSERRORS)
#include "pm/dos/errors.h"
#endif
