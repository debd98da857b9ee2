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

#endif
