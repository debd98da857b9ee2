/* The object window of pmdemo: a window under HWND_OBJECT, never shown, that keeps count of
 * what happens in the program. The client posts it a note for each key, click, tick and
 * command; the client and the worker thread ask it for the counts. */
#include "pmdemo.h"

static ULONG aulNotes[NOTE_KINDS];

static MRESULT EXPENTRY ObjectWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    ULONG ulKind, ulTotal, i;

    switch (msg) {
    case UM_NOTE:
        ulKind = (ULONG)LONGFROMMP(mp1);
        if (ulKind < NOTE_KINDS)
            aulNotes[ulKind]++;
        return 0;
    case UM_QUERYNOTES:
        ulKind = SHORT1FROMMP(mp1);
        if (ulKind < NOTE_KINDS)
            return MRFROMLONG(aulNotes[ulKind]);
        ulTotal = 0;
        for (i = 0; i < NOTE_KINDS; i++)
            ulTotal += aulNotes[i];
        return MRFROMLONG(ulTotal);
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

HWND CreateObjectWindow(HAB hab)
{
    if (!WinRegisterClass(hab, PMDEMO_OBJECT_CLASS, ObjectWndProc, 0, 0))
        return NULLHANDLE;
    return WinCreateWindow(HWND_OBJECT, PMDEMO_OBJECT_CLASS, PMDEMO_OBJECT_TITLE, 0, 0, 0, 0, 0,
                           NULLHANDLE, HWND_TOP, 1, NULL, NULL);
}
