/* msggen: sends or posts a number of messages to a window and reports how many arrived.
 * The receiving window (in this thread, in a thread of its own, or in another msggen
 * process started with --receive) counts what it gets; msggen asks it for the count after
 * a posted fence, so posted messages still in its queue are counted too. */
#ifndef MSGGEN_H
#define MSGGEN_H

#include <stdio.h>

#define INCL_WIN
#include <os2.h>

/* The messages of a counting window. */
#define WM_MSGGEN_TRAFFIC (WM_USER + 0x4D00) /* counted; answers the new count */
#define WM_MSGGEN_HELLO (WM_USER + 0x4D01)   /* answers MSGGEN_MAGIC */
#define WM_MSGGEN_FENCE (WM_USER + 0x4D02)   /* posted; mp1 a token the window keeps */
#define WM_MSGGEN_QUERY (WM_USER + 0x4D03)   /* mp1 a token: the count once the fence */
                                             /* with that token arrived, else MSGGEN_NOTYET */
#define MSGGEN_MAGIC 0x4D534747UL
#define MSGGEN_NOTYET 0xFFFFFFFFUL

#define MSGGEN_CLASS "MsgGenCounter"

/* Where the messages go. */
#define TARGET_SELF 1   /* a window of the calling thread */
#define TARGET_THREAD 2 /* a window of a second thread of this process */
#define TARGET_TITLE 3  /* a window of another process, found by its text */
#define TARGET_HWND 4   /* a window of another process, given by its handle */

/* What the command line asks for. */
typedef struct _MSGGENOPTS {
    BOOL fPost;        /* post instead of send */
    ULONG ulTarget;    /* TARGET_ */
    CHAR szTitle[256]; /* TARGET_TITLE: the window's text; --receive: our window's */
    HWND hwndTarget;   /* TARGET_HWND */
    ULONG ulCount;     /* messages to send, when ulSeconds is 0 */
    double dSeconds;   /* send for this long instead of a count */
    double dRate;      /* messages per second; 0 for full rate */
    BOOL fReceive;     /* only be a counting window named szTitle */
    LONG lQueueSize;   /* size of the receiving queue (0: the default) */
} MSGGENOPTS, *PMSGGENOPTS;

/* options.c */
BOOL ParseOptions(int argc, char **argv, PMSGGENOPTS pOpts);
VOID PrintUsage(FILE *pf);

/* counter.c */
BOOL RegisterCounterClass(HAB hab);
HWND CreateCounterWindow(HAB hab, PCSZ pszTitle);
BOOL StartCounterThread(PCSZ pszTitle, LONG lQueueSize, HWND *phwnd);
VOID StopCounterThread(HWND hwnd);

/* sender.c */
int RunSender(HAB hab, PMSGGENOPTS pOpts, HWND hwndTarget);

#endif
