// Request records that the main window hands to its answering dialogs; each starts with
// the owner window, the notification message posted back to it and the result.
#ifndef TRAVEX_SHELL_REQUESTS_H
#define TRAVEX_SHELL_REQUESTS_H

#define INCL_WIN
#define INCL_DOS
#include <os2.h>

#include "shell/settings.h"

// One entry of the font list: "size.face", NUL-terminated; the list ends at an empty entry.
typedef CHAR FontNameEntry[FONTNAME_SIZE];

typedef struct _FontDialogParams {
    HWND hwndOwner;     // receives ulNotifyMsg when the dialog ends
    ULONG ulNotifyMsg;  // UM_FONTDONE
    ULONG ulResult;     // 1 confirmed, 0 cancelled
    FontNameEntry *pFontList;
    PCSZ pszCurrentFont;  // preselected font name
    PCSZ pszChosen;       // the chosen font name
} FontDialogParams;

// The window list dialog's creation and result record.
typedef struct _WindowListRequest {
    HWND hwndOwner;        // receives ulNotifyMsg when the dialog ends
    ULONG ulNotifyMsg;     // UM_TARGETDONE
    BOOL fDesktopTree;     // list the desktop tree
    BOOL fObjectTree;      // list the object-window tree
    PCSZ pszFont;          // font of the list
    HMQ hmqOwn;            // the monitor's own queue, never listed
    ULONG ulResult;        // 1 chosen, 0 cancelled
    HWND hwndTarget;       // chosen window
    HMQ hmqTarget;         // its queue
    BOOL fTargetIsWindow;  // 1 trace the window, 0 its whole queue
    BOOL fObjectWindow;    // the line came from the object-window tree
    PCSZ pszRoot;          // while filling: "DSK" or "OBJ"
    ULONG ulTree;          // while filling: 0 desktop tree, 1 object-window tree
} WindowListRequest;

#define NOTE_TEXT_SIZE 81  // 80 characters and the terminator

// The note dialog's creation and result record.
typedef struct _NoteRequest {
    HWND hwndOwner;     // receives ulNotifyMsg when the dialog ends
    ULONG ulNotifyMsg;  // UM_NOTEDONE
    ULONG ulResult;     // 1 accepted, 0 cancelled
    CHAR szText[NOTE_TEXT_SIZE];
} NoteRequest;

#endif
