// The messages the core test helper understands, shared by the helper and the tests.
#pragma once

#define INCL_WIN
#define INCL_DOS
#include <os2.h>

enum HelperMsg : ULONG {
    HM_ADD = WM_USER + 0,     // returns mp1 + 1
    HM_NEST = WM_USER + 1,    // sends HM_NESTED(mp2) to window mp1, returns result + 1000
    HM_NESTED = WM_USER + 2,  // handled by the test's own window
    HM_POST_BURST =
        WM_USER + 3,           // posts mp2 messages HM_BURST_BASE + i % 3 (mp1 = i) to window mp1
    HM_HANG = WM_USER + 4,     // never returns (the process is killed meanwhile)
    HM_DESTROY = WM_USER + 5,  // destroys the helper's window
    HM_PID = WM_USER + 6,      // returns the helper's pid
    HM_QUERY_TEXT =
        WM_USER + 7,  // reads the text of window mp1, returns its length; sets own text to it
    HM_SET_TEXT = WM_USER + 8,       // sets the text of window mp1 to "set by helper"
    HM_SEND_TO = WM_USER + 9,        // sends HM_ADD(mp2) to window mp1, returns its result
    HM_INSTALL_HOOK = WM_USER + 10,  // installs the test module's hook of type mp2 on queue mp1
    HM_IN_SEND = WM_USER + 11,       // returns WinInSendMsg of the helper's thread
    HM_END_QUEUE = WM_USER + 12,     // destroys the thread's queue inside the send, returns 7
    HM_END_ANCHOR = WM_USER + 13,    // destroys queue and anchor block inside the send, returns 7
    HM_END_ANCHOR_HANG = WM_USER + 14,  // as HM_END_ANCHOR, then never returns
    HM_END_THREAD = WM_USER + 15,       // the receiving thread ends inside the send (DosExit)
    HM_START_TIMER = WM_USER + 16,      // starts timer 1 of mp1 ms on the helper's window
    HM_SHOW_WINDOW = WM_USER + 17,      // makes a visible top-level window, returns its handle
    HM_BURST_BASE = WM_USER + 20,
};

// The text the helper's second window carries after HM_QUERY_TEXT.
#define HELPER_TEXT_SUFFIX ".text"
