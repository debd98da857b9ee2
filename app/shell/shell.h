// The shell's program-wide state and the main window's private messages and commands.
// ShellState holds the handles of the program, its string tables, the main window's
// handles, the title state and the pointing state; one static instance.
#ifndef TRAVEX_SHELL_H
#define TRAVEX_SHELL_H

#define INCL_WIN
#define INCL_DOS
#include <os2.h>

#include "travexhk.h"

// Private messages of the main window.
#define UM_TRACE (WM_USER + 0)
#define UM_ADDLINE (WM_USER + 1)
#define UM_DUMPLIST (WM_USER + 2)
#define UM_APPLYFONT (WM_USER + 3)
#define UM_NOTEDONE (WM_USER + 4)
#define UM_TARGETDONE (WM_USER + 5)
#define UM_FONTDONE (WM_USER + 6)

// The menu and command ids (IDM_MATCHWINDOW, IDM_FREEZE, ... that other parts of the
// program send the main window too).
#include "travex_ids.h"

#define STRING_COUNT 100    // strings of the resource module, ids 0 to 99
#define EXE_STRING_COUNT 3  // the program file's own strings

// The program file's own strings.
#define EXS_LINELIMIT 0  // lines the message list holds
#define EXS_QUEUESIZE 1  // messages the main queue holds
#define EXS_TRIMCOUNT 2  // oldest lines removed at once at the limit

#define ID_LIST 1001           // the message list
#define ID_PICKPOINTER 310     // the pointing pointer in the program file
#define BASE_TITLE_SIZE 64     // MAXNAMEL + 4: the window-list entry's title
#define TITLE_TEXT_SIZE 256    // a formatted title
#define MESSAGE_TEXT_SIZE 512  // a formatted message box text

// What the frame's title shows.
typedef BYTE TitleState;
#define TS_NONE 0          // nothing monitored: the base title
#define TS_POINTINFO 1     // pointing; button 2 asked what lies under the pointer
#define TS_WINDOW 2        // monitoring a window
#define TS_OBJECTWINDOW 3  // monitoring a window of the object-window tree
#define TS_QUEUE 4         // monitoring a queue
#define TS_ALLQUEUES 5     // monitoring all queues

typedef struct _ShellState {
    HAB hab;
    HMQ hmq;
    HMODULE hmodRes;                      // the resource module TRAVEX
    PSZ apszString[STRING_COUNT];         // its strings by id, NULL where not loaded
    PSZ apszExeString[EXE_STRING_COUNT];  // the program file's own strings
    int argc;
    char **argv;
    HWND hwndFrame;
    HSWITCH hswitch;
    USHORT usHandle;  // registration handle; 0xFFFF until registered
    // The main window.
    HWND hwndClient;
    HWND hwndMenu;
    HWND hwndList;
    HWND hwndHelp;  // help instance, 0 without help
    HMQ hmqOwn;     // the monitor's own queue
    SWCNTRL swctl;  // window-list entry; szSwtitle is the base title
    PVOID pFontList;
    // Title and pointing.
    TitleState titleState;
    BOOL fPointing;
    BOOL fObjectWindow;
    HPOINTER hptrPick;
    HPOINTER hptrIllegal;
    HPOINTER hptrShown;
    HPOINTER hptrSaved;
} ShellState;

extern ShellState shellState;

// The text of resource string id, or "" when it is not loaded.
PCSZ ShellString(ULONG id);
// The base title (the window-list entry's title), "" before it is formatted.
PCSZ ShellBaseTitle(VOID);

// TvxQueryTargetIsWindow of the hook library (ordinal 10), once the library is imported.
extern PFNTVXQUERYTARGETISWINDOW pfnTvxQueryTargetIsWindow;

// TRUE while the monitor matches its target by window, FALSE while it matches by queue:
// TvxQueryTargetIsWindow with the registration handle.
BOOL ShellQueryTargetIsWindow(VOID);

// Inserts an item with text pszText at sWhere (an index or LIT_END / LIT_SORTASCENDING) and
// gives it the handle mpHandle; the item's index, or a negative LIT_ code when there is none.
SHORT InsertListItem(HWND hwndList, SHORT sWhere, PCSZ pszText, MPARAM mpHandle);

#endif
