/* pmdemo: a small program of the platform for a monitor to watch. Its ids (shared with the
 * resource script through pmdemo_ids.h), its private messages and what each of
 * its modules offers the others. */
#ifndef PMDEMO_H
#define PMDEMO_H

#include "pmdemo_ids.h"

#define INCL_WIN
#include <os2.h>

/* Private messages. */
#define UM_PING (WM_USER + 1)       /* to the worker: answers the pings so far */
#define UM_NOTE (WM_USER + 2)       /* posted to the object window: mp1 a NOTE_ kind */
#define UM_QUERYNOTES (WM_USER + 3) /* to the object window: mp1 a NOTE_ kind or */
                                    /* NOTE_ALL; answers the count */

/* What the object window keeps count of. */
#define NOTE_KEY 0
#define NOTE_CLICK 1
#define NOTE_TICK 2
#define NOTE_COMMAND 3
#define NOTE_KINDS 4
#define NOTE_ALL 0xFFFF

#define PMDEMO_CLIENT_CLASS "PmDemoClient"
#define PMDEMO_WORKER_CLASS "PmDemoWorker"
#define PMDEMO_OBJECT_CLASS "PmDemoObject"
#define PMDEMO_TITLE "pmdemo"
#define PMDEMO_WORKER_TITLE "pmdemo worker"
#define PMDEMO_OBJECT_TITLE "pmdemo object"

/* The windows of the program, for the modules that talk to each other. */
extern HAB habMain;
extern HWND hwndFrame, hwndClient, hwndObject, hwndWorker;
extern HWND hwndHelp; /* the help instance, 0 without help */

/* What the settings dialog edits. */
typedef struct _DEMOSETTINGS {
    ULONG ulShape;
    BOOL fCrossHair;  /* the cross hair follows the mouse */
    BOOL fShowMarks;  /* the marks of the clicks are drawn */
    CHAR szLabel[32]; /* drawn under the shape */
} DEMOSETTINGS, *PDEMOSETTINGS;

/* client.c */
MRESULT EXPENTRY ClientWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

/* object.c */
HWND CreateObjectWindow(HAB hab);

/* worker.c */
BOOL StartWorker(VOID);
VOID StopWorker(HAB hab);

/* dialogs.c */
BOOL EditSettings(HWND hwndOwner, PDEMOSETTINGS ps);

/* settings.c */
VOID LoadSettings(HAB hab, PULONG pulShape, PULONG pulColor, PLONG plSize);
VOID SaveSettings(HAB hab, ULONG ulShape, ULONG ulColor, LONG lSize);

#endif
