// What every dialog of the program does when it opens: it moves itself to the middle of
// the screen, whatever the position of the main window.
#ifndef TRAVEX_DIALOGS_CENTER_H
#define TRAVEX_DIALOGS_CENTER_H

#define INCL_WIN
#include <os2.h>

// Centres hwndDlg on the desktop; FALSE, and the dialog stays where its template put it,
// when a rectangle cannot be queried or the window cannot be moved.
BOOL CenterDialog(HWND hwndDlg);

#endif
