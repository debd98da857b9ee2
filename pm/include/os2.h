/* The platform interface. Programs define the INCL_ switches they want (INCL_WIN,
 * INCL_GPI, INCL_DOS, INCL_PM, INCL_BASE, …) and include this header. The finer switches
 * of a group (INCL_WINWINDOWMGR, INCL_DOSMODULEMGR, …) select their whole group. */
#ifndef PM_OS2_H
#define PM_OS2_H

#if defined(INCL_PM)
#define PM_WANT_WIN 1
#define PM_WANT_GPI 1
#endif
#if defined(INCL_BASE) || defined(INCL_DOS) || defined(INCL_DOSMODULEMGR) ||             \
    defined(INCL_DOSPROCESS) || defined(INCL_DOSMEMMGR) || defined(INCL_DOSRESOURCES) || \
    defined(INCL_DOSERRORS) || defined(INCL_DOSFILEMGR) || defined(INCL_DOSSEMAPHORES)
#define PM_WANT_DOS 1
#endif
#if defined(INCL_WIN) || defined(INCL_WINWINDOWMGR) || defined(INCL_WINMESSAGEMGR) ||       \
    defined(INCL_WININPUT) || defined(INCL_WINHOOKS) || defined(INCL_WINFRAMEMGR) ||        \
    defined(INCL_WINDIALOGS) || defined(INCL_WINLISTBOXES) || defined(INCL_WINMENUS) ||     \
    defined(INCL_WINPOINTERS) || defined(INCL_WINSYS) || defined(INCL_WINERRORS) ||         \
    defined(INCL_WINSHELLDATA) || defined(INCL_WINSWITCHLIST) || defined(INCL_WINHELP) ||   \
    defined(INCL_WINSTDFILE) || defined(INCL_WINTIMER) || defined(INCL_WINRECTANGLES) ||    \
    defined(INCL_WINBUTTONS) || defined(INCL_WINENTRYFIELDS) || defined(INCL_WINSTATICS) || \
    defined(INCL_WINACCELERATORS) || defined(INCL_WINTRACKRECT) || defined(INCL_WINATOM) || \
    defined(INCL_WINSCROLLBARS) || defined(INCL_WINMESSAGEBOX)
#define PM_WANT_WIN 1
#endif
#if defined(INCL_GPI) || defined(INCL_GPILCIDS) || defined(INCL_GPIPRIMITIVES) || \
    defined(INCL_GPICONTROL)
#define PM_WANT_GPI 1
#endif
#if defined(INCL_SHLERRORS) || defined(INCL_WINSHELLDATA)
#define PM_WANT_WIN 1
#endif

#include "pm/types.h"

/* Each part of the interface lives in a header of its own under pm/. */
#if defined(PM_WANT_DOS)
#include "pm/dos.h"
#include "pm/resources.h"
#endif

#if defined(PM_WANT_WIN)
#include "pm/win.h"
#include "pm/controls.h"
#include "pm/resources.h"
#include "pm/prf.h"
#include "pm/shl.h"
#include "pm/input.h"
#include "pm/listbox.h"
#include "pm/menu.h"
#include "pm/frame.h"
#endif

#if defined(PM_WANT_GPI) || defined(PM_WANT_WIN)
#include "pm/gpi.h"
#endif

#endif
