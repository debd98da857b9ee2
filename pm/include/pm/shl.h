/* The window list (switch list): entries that programs add for their frames, listed by the
 * desktop and by automation. Included by <os2.h>. */
#ifndef PM_SHL_H
#define PM_SHL_H

#include "pm/types.h"

PM_BEGIN_DECLS

typedef LHANDLE HPROGRAM;

#define MAXNAMEL 60

/* uchVisibility. */
#define SWL_INVISIBLE 0x01
#define SWL_GRAYED    0x02
#define SWL_VISIBLE   0x04
/* fbJump. */
#define SWL_NOTJUMPABLE 0x01
#define SWL_JUMPABLE    0x02

typedef struct _SWCNTRL {
    HWND hwnd;
    HWND hwndIcon;
    HPROGRAM hprog;
    PID idProcess;
    ULONG idSession;
    ULONG uchVisibility;
    ULONG fbJump;
    CHAR szSwtitle[MAXNAMEL + 4];
    ULONG bProgType;
} SWCNTRL, *PSWCNTRL;

typedef struct _SWENTRY {
    HSWITCH hswitch;
    SWCNTRL swctl;
} SWENTRY, *PSWENTRY;

typedef struct _SWBLOCK {
    ULONG cswentry;
    SWENTRY aswentry[1];
} SWBLOCK, *PSWBLOCK;

PMAPI HSWITCH APIENTRY WinAddSwitchEntry(PSWCNTRL pswctl);
PMAPI ULONG APIENTRY WinRemoveSwitchEntry(HSWITCH hsw);
PMAPI ULONG APIENTRY WinChangeSwitchEntry(HSWITCH hsw, PSWCNTRL pswctl);
PMAPI ULONG APIENTRY WinQuerySwitchEntry(HSWITCH hsw, PSWCNTRL pswctl);
PMAPI HSWITCH APIENTRY WinQuerySwitchHandle(HWND hwnd, PID pid);
PMAPI ULONG APIENTRY WinQuerySwitchList(HAB hab, PSWBLOCK pswblk, ULONG usDataLength);
PMAPI ULONG APIENTRY WinSwitchToProgram(HSWITCH hswitch);

PM_END_DECLS

#endif
