// What the control tests' host does as the owner of a list box: it answers WM_MEASUREITEM
// and WM_DRAWITEM in the way the test asks (kCmdOwnerMode) and logs each OWNERITEM it is
// given as a line "owneritem ID:INDEX:STATE:STATEOLD:HANDLE" (decimal, handle in hex).
#pragma once

#include <cstdio>

#define INCL_WIN
#define INCL_GPI
#include <os2.h>

// mp1 one of the OwnerMode values: how the host answers WM_DRAWITEM from now on.
constexpr ULONG kCmdOwnerMode = WM_USER + 20;
enum OwnerMode : ULONG {
    kOwnerDrawsText = 0,      // draws the item's text in black and leaves the states alone
    kOwnerKeepsOnChange = 1,  // a selection change it leaves alone; else draws the text
    kOwnerHighlights = 2,     // draws the item, selected ones on red, and makes the states equal
    kOwnerDeclines = 3,       // answers FALSE: the list box draws the item
};
// What the host answers WM_MEASUREITEM: the item height (low word), the width (high word);
// given an OWNERITEM (a menu's item) it also sizes its rclItem so.
constexpr USHORT kOwnerItemHeight = 18, kOwnerItemWidth = 360;

// Handles the owner's side of WM_MEASUREITEM, WM_DRAWITEM and kCmdOwnerMode.
bool ListBoxOwnerMessage(FILE *log, HWND host, ULONG msg, MPARAM mp1, MPARAM mp2, MRESULT &result);
