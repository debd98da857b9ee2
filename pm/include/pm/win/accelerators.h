/* Accelerator tables: the key flags, the table form that WinCreateAccelTable takes and
 * RT_ACCELTABLE resources hold, and the calls that load, set and translate them.
 * INCL_WINACCELERATORS. */
#ifndef PM_WIN_ACCELERATORS_H
#define PM_WIN_ACCELERATORS_H

#include "pm/types.h"
#include "pm/win/message_queue.h"
#include "pm/win/messages.h"

/* The key flags of an entry, an entry and the table. */
#define AF_CHAR       0x0001
#define AF_VIRTUALKEY 0x0002
#define AF_SCANCODE   0x0004
#define AF_SHIFT      0x0008
#define AF_CONTROL    0x0010
#define AF_ALT        0x0020
#define AF_LONEKEY    0x0040
#define AF_SYSCOMMAND 0x0100
#define AF_HELP       0x0200
typedef struct _ACCEL {
    USHORT fs;
    USHORT key;
    USHORT cmd;
} ACCEL, *PACCEL;
typedef struct _ACCELTABLE {
    USHORT cAccel;
    USHORT codepage;
    ACCEL aaccel[1];
} ACCELTABLE, *PACCELTABLE;

PM_BEGIN_DECLS

/* Accelerator tables. */
PMAPI HACCEL APIENTRY WinLoadAccelTable(HAB hab, HMODULE hmod, ULONG idAccelTable);
PMAPI HACCEL APIENTRY WinCreateAccelTable(HAB hab, PACCELTABLE pAccelTable);
PMAPI ULONG APIENTRY WinCopyAccelTable(HACCEL haccel, PACCELTABLE pAccelTable, ULONG cbCopyMax);
PMAPI BOOL APIENTRY WinDestroyAccelTable(HACCEL haccel);
PMAPI BOOL APIENTRY WinSetAccelTable(HAB hab, HACCEL haccel, HWND hwndFrame);
PMAPI HACCEL APIENTRY WinQueryAccelTable(HAB hab, HWND hwndFrame);
PMAPI BOOL APIENTRY WinTranslateAccel(HAB hab, HWND hwnd, HACCEL haccel, PQMSG pqmsg);

PM_END_DECLS

#endif
