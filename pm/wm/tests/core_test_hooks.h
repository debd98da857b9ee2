// What the core tests' hook module records, in named shared memory that the installing
// test and every hooked process see at the same address.
#pragma once

#define INCL_WIN
#define INCL_DOS
#include <os2.h>

#define CORE_HOOK_MEM "\\SHAREMEM\\CORETESTHOOK"

struct CoreHookRecord {
    volatile ULONG inputCount;
    volatile ULONG sendCount;
    volatile LONG inputPid;  // process the input hook last ran in
    volatile LONG sendPid;   // process the send hook last ran in
    QMSG lastInput;          // the posted message the input hook last saw
    HWND sendHwnd;           // the sent message the send hook last saw
    ULONG sendMsg;
    MPARAM sendMp1, sendMp2;
    ULONG sendInterTask;
    volatile ULONG discardMsg;  // the input hook returns TRUE for this message
    volatile ULONG recurse;     // the send hook sends the message again to its window
    volatile ULONG depth;
    volatile ULONG peekInside;   // the input hook peeks at its own queue
    volatile LONG pids[16];      // processes the send hook has run in
    volatile ULONG countOf[16];  // send hook calls per process
    ULONG sendModel;             // the SMHSTRUCT model the send hook last saw
    volatile ULONG paintCount;   // WM_PAINT and WM_TIMER messages the input hook saw,
    volatile ULONG timerCount;   // with the window of the last one of each
    HWND paintHwnd, timerHwnd;
    ULONG timerId;
};
