// String tables: the texts of a module's string bundles, used in place, by string id; and
// the ids of the resource module's strings that the shell itself uses, with the arguments
// each receives.
#ifndef TRAVEX_SHELL_STRINGS_H
#define TRAVEX_SHELL_STRINGS_H

#define INCL_WIN
#define INCL_DOS
#include <os2.h>

#define STRINGS_PER_BUNDLE 16

// Fills table[0..count-1] with the strings of hmod (0: the program file); FALSE when a bundle
// is missing (the strings from there on stay NULL).
BOOL LoadStringTable(HMODULE hmod, ULONG count, PSZ *table);
// Releases each bundle that LoadStringTable obtained for table, once, and clears the table.
BOOL FreeStringTable(ULONG count, PSZ *table);

#define IDS_TITLE 0          // the program's title
#define IDS_HELPTITLE 1      // the help window's title
#define IDS_SECTION 5        // (int instance): section of the settings file
#define IDS_BADVERSION 9     // (unsigned expected, unsigned found)
#define IDS_POINTINFO 10     // (class display name, unsigned long hwnd, unsigned long hmq)
#define IDS_OBJECTWINDOW 11  // (unsigned long hwnd)
#define IDS_QUEUE 12         // (unsigned long hmq)
#define IDS_ALLQUEUES 13     // no argument
#define IDS_WINDOW 14        // (unsigned long hwnd)
#define IDS_BASETITLE 16     // (title, int instance)
#define IDS_NOSLOT 80        // (unsigned most monitors)
#define IDS_NOMEMORY 81      // (unsigned long size, allocations, bytes, frees)
#define IDS_FREENONE 84      // (unsigned long 0, allocations, bytes, frees)
#define IDS_NOHELP 85     // (unsigned long hwnd, unsigned long table id, unsigned long rc, library)
#define IDS_NOASSOC 86    // (unsigned long help instance, unsigned long error)
#define IDS_HELPERROR 87  // (unsigned long msg, mp1, mp2, error)
#define IDS_ALLQUESTION 88  // no argument
#define IDS_CLOSING 90      // status line on closing
#define IDS_THAWED 91       // status line of 1313
#define IDS_FROZEN 92       // status line of 1312
#define IDS_LOGSTOPPED 94   // status line of 1322
#define IDS_STOPPED 95      // status line of 1102

#endif
