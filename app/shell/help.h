// The program's online help, its formatted message boxes: one help instance for the main
// frame, the filter that every window procedure passes the help manager's messages through,
// and ShowMessageBox, through which every box of the program goes.
#ifndef TRAVEX_SHELL_HELP_H
#define TRAVEX_SHELL_HELP_H

#define INCL_WIN
#define INCL_DOS
#include <os2.h>
#include <stdarg.h>

#define ID_HELPTABLE 1600
#define HELP_LIBRARY "TRAVEX.HLP"
#define PANEL_KEYSHELP 20101     // keys help, answer to HM_QUERY_KEYS_HELP
#define PANEL_HELPFORHELP 20102  // command 1610
#define PANEL_PRODUCTINFO 20204  // command 1330

typedef struct _HelpState {
    HWND hwndInstance;    // the instance made by InitHelp, or 0
    HWND hwndAssociated;  // the window it is associated with, or 0
    BOOL fHelpAvailable;  // set once InitHelp returned an instance; never reset
} HelpState;

extern HelpState helpState;

// Creates the help instance for hwnd with help table idTable of the program file and
// associates it; 0 (after box 85 or 86) when that fails.
HWND InitHelp(HWND hwnd, ULONG idTable, PCSZ pszLibrary, PCSZ pszTitle);
// Handles the help manager's messages for a window procedure; TRUE when handled, with the
// message result in *pmr (0 unless the message asks for one).
BOOL HelpMessageFilter(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2, MRESULT *pmr);
// A movable message box of HWND_DESKTOP with the text formatted from pszFormat (cut to 511
// bytes when longer), window id usId, and a Help button while help is available.
ULONG ShowMessageBox(HWND hwndOwner, PCSZ pszTitle, PCSZ pszFormat, USHORT usId, ULONG flStyle,
                     ...);
// Formats a message box text into a buffer of cb bytes, cutting it safely when it is longer.
VOID FormatBoxText(PSZ pszBuffer, ULONG cb, PCSZ pszFormat, va_list args);

#endif
