// ListState: the state of the message list and the log file that several parts of the
// program read (line counts and limits, freezing, undefined-message toggles, logging).
#ifndef TRAVEX_LIST_LISTSTATE_H
#define TRAVEX_LIST_LISTSTATE_H

#define INCL_WIN
#define INCL_DOS
#include <os2.h>
#include <stdio.h>

typedef struct _ListState {
    ULONG ulLineCount;
    ULONG ulLineLimit;
    LONG lTrimCount;
    LONG lVisibleLines;
    LONG lItemHeight;
    BOOL fAutoScroll;
    BOOL fFrozen;               // the list takes no new traced lines
    BOOL fShowUndefinedSystem;  // show undefined messages below WM_USER
    BOOL fShowUndefinedUser;    // show undefined messages at or above WM_USER
    BOOL fLogging;
    FILE *pLogFile;
} ListState;

extern ListState listState;

#endif
