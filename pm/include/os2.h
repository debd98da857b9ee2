/* The platform interface. A program defines the INCL_ switches of the parts it uses and
 * includes this header; docs/headers.md lists what each switch gives. The base definitions
 * come always, and so does the default set (the window basics) unless INCL_NOCOMMON is
 * defined. Each part is a header of its own under pm/ with its own include guard, so this
 * header has none: included again after more switches are defined, it adds their parts.
 *
 * Below, each finer switch has one block that lists the headers it gives; a group switch
 * (INCL_WIN, INCL_GPI, INCL_DOS, ...) opens every block of its group. A part that comes
 * with a switch is one #include line in that switch's block. */

#include "pm/types.h"
#include "pm/fonts.h"
#include "pm/module_exports.h"

/* The groups: INCL_PM is INCL_WIN with INCL_GPI, INCL_BASE is INCL_DOS. INCL_ERRORS gives
 * the error codes of the window manager and of the Dos calls. */
#if defined(INCL_PM) || defined(INCL_WIN)
#define PM_INCL_WIN 1
#endif
#if defined(INCL_PM) || defined(INCL_GPI)
#define PM_INCL_GPI 1
#endif
#if defined(INCL_BASE) || defined(INCL_DOS)
#define PM_INCL_DOS 1
#endif

/* The default set: windows and their painting, messages and queues, focus and capture,
 * frame windows, message boxes, system values and colours, the basic Gpi calls and DosExit.
 * Only the common headers of the blocks below are listed here. */
#if !defined(INCL_NOCOMMON)
#include "pm/win/windows.h"
#include "pm/win/message_queue.h"
#include "pm/win/input.h"
#include "pm/win/frame.h"
#include "pm/win/messagebox.h"
#include "pm/win/system.h"
#include "pm/gpi/control.h"
#include "pm/gpi/primitives.h"
#include "pm/gpi/lcids.h"
#include "pm/gpi/regions.h"
#include "pm/dos/process.h"
#endif

/* The window manager. Every one of its headers brings the WM_ messages. */
#if defined(PM_INCL_WIN) || defined(INCL_WINWINDOWMGR)
#include "pm/win/windows.h"
#endif
#if defined(PM_INCL_WIN) || defined(INCL_WINMESSAGEMGR)
#include "pm/win/message_queue.h"
#endif
#if defined(PM_INCL_WIN) || defined(INCL_WININPUT)
#include "pm/win/input.h"
#include "pm/win/keyboard.h"
#endif
#if defined(PM_INCL_WIN) || defined(INCL_WINSYS)
#include "pm/win/system.h"
#include "pm/win/presparams.h"
#endif
#if defined(PM_INCL_WIN) || defined(INCL_WINFRAMEMGR)
#include "pm/win/frame.h"
#endif
#if defined(PM_INCL_WIN) || defined(INCL_WINDIALOGS)
#include "pm/win/messagebox.h"
#include "pm/win/dialogs.h"
#endif
#if defined(INCL_WINMESSAGEBOX)
#include "pm/win/messagebox.h"
#endif
#if defined(PM_INCL_WIN) || defined(INCL_ERRORS) || defined(INCL_WINERRORS)
#include "pm/win/errors.h"
#endif
#if defined(PM_INCL_WIN) || defined(INCL_WINHOOKS)
#include "pm/win/hooks.h"
#endif
#if defined(PM_INCL_WIN) || defined(INCL_WINTIMER)
#include "pm/win/timers.h"
#endif
#if defined(PM_INCL_WIN) || defined(INCL_WINPOINTERS)
#include "pm/win/pointers.h"
#endif
#if defined(PM_INCL_WIN) || defined(INCL_WINBUTTONS)
#include "pm/win/buttons.h"
#endif
#if defined(PM_INCL_WIN) || defined(INCL_WINSTATICS)
#include "pm/win/statics.h"
#endif
#if defined(PM_INCL_WIN) || defined(INCL_WINENTRYFIELDS)
#include "pm/win/entryfields.h"
#endif
#if defined(PM_INCL_WIN) || defined(INCL_WINLISTBOXES)
#include "pm/win/listboxes.h"
#endif
#if defined(PM_INCL_WIN) || defined(INCL_WINSCROLLBARS)
#include "pm/win/scrollbars.h"
#endif
#if defined(PM_INCL_WIN) || defined(INCL_WINMENUS)
#include "pm/win/menus.h"
#endif
#if defined(PM_INCL_WIN) || defined(INCL_WINACCELERATORS)
#include "pm/win/accelerators.h"
#include "pm/win/keyboard.h"
#endif
#if defined(PM_INCL_WIN) || defined(INCL_WINHELP)
#include "pm/win/help.h"
#endif
#if defined(PM_INCL_WIN) || defined(INCL_WINMLE) || defined(INCL_WINSTDDLGS) ||                    \
    defined(INCL_WINSTDSPIN) || defined(INCL_WINSTDCNR) || defined(INCL_WINSTDBOOK) ||             \
    defined(INCL_WINSTDSLIDER) || defined(INCL_WINSTDVALSET) || defined(INCL_WINCIRCULARSLIDER) || \
    defined(INCL_WINSTDDRAG)
#include "pm/win/other_controls.h"
#endif
#if defined(PM_INCL_WIN) || defined(INCL_WINSHELLDATA)
#include "pm/win/shelldata.h"
#endif
#if defined(PM_INCL_WIN) || defined(INCL_WINSWITCHLIST)
#include "pm/win/switchlist.h"
#endif
#if defined(PM_INCL_WIN) || defined(INCL_WINRECTANGLES)
#include "pm/win/rectangles.h"
#endif
#if defined(PM_INCL_WIN) || defined(INCL_WINTRACKRECT)
#include "pm/win/trackrect.h"
#endif
#if defined(PM_INCL_WIN) || defined(INCL_WINSTDFILE)
#include "pm/win/stdfile.h"
#endif
/* INCL_WINATOM and INCL_SHLERRORS are accepted: the layer has none of their definitions
 * beyond the default set yet. */

/* The graphics part. */
#if defined(PM_INCL_GPI) || defined(INCL_GPICONTROL)
#include "pm/gpi/control.h"
#endif
#if defined(PM_INCL_GPI) || defined(INCL_GPIPRIMITIVES)
#include "pm/gpi/primitives.h"
#endif
#if defined(PM_INCL_GPI) || defined(INCL_GPILOGCOLORTABLE)
#include "pm/gpi/logcolortable.h"
#endif
#if defined(PM_INCL_GPI) || defined(INCL_GPILCIDS)
#include "pm/gpi/lcids.h"
#endif
#if defined(PM_INCL_GPI) || defined(INCL_GPIREGIONS)
#include "pm/gpi/regions.h"
#endif

/* The base services. INCL_DOSFILEMGR, INCL_DOSSEMAPHORES and INCL_DOSMISC are accepted;
 * their handle types (HFILE, HEV, HMTX) are base definitions. */
#if defined(PM_INCL_DOS) || defined(INCL_DOSPROCESS)
#include "pm/dos/process.h"
#endif
#if defined(PM_INCL_DOS) || defined(INCL_DOSMODULEMGR)
#include "pm/dos/modules.h"
#endif
#if defined(PM_INCL_DOS) || defined(INCL_DOSMEMMGR)
#include "pm/dos/memory.h"
#endif
#if defined(PM_INCL_DOS) || defined(INCL_DOSRESOURCES)
#include "pm/dos/resources.h"
#include "pm/resources.h"
#endif
#if defined(PM_INCL_DOS) || defined(INCL_ERRORS) || defined(INCL_DOSERRORS)
#include "pm/dos/errors.h"
#endif
