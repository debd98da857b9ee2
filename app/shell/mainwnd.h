// The main client window (class "classTRAVEX"): its window procedure, the menu helpers and
// the status lines that its commands add to the message list.
#ifndef TRAVEX_SHELL_MAINWND_H
#define TRAVEX_SHELL_MAINWND_H

#define INCL_WIN
#define INCL_DOS
#include <os2.h>

#include "shell/requests.h"

#define STATUS_COLOR 7  // colour slot of status lines

MRESULT EXPENTRY MainWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Menu item states, set with MM_SETITEMATTR on the frame's menu, submenus searched.
VOID MenuEnable(USHORT id, BOOL fEnable);
VOID MenuCheck(USHORT id, BOOL fCheck);
// Unchecks a, then checks b.
VOID MenuCheckPair(USHORT a, USHORT b);
// WM_INITMENU: the states of the items beneath submenu idSubmenu as it is about to open.
VOID MenuInitRules(USHORT idSubmenu);

// Adds resource string id as a status line of the list (colour slot 7, kind '0').
VOID AddStatusLine(HWND hwndClient, ULONG id);
// Stores the font a font request chose in AppSettings szFont, cut to fit the field; FALSE
// when the request carries no confirmed choice.
BOOL StoreChosenFont(const FontDialogParams *pParams);

#endif
