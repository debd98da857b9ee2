// The commands by which the hook library's tests drive their helper programs (monitor,
// target and sender processes), sent as window messages, and the numbers the tests use.
#pragma once

#define INCL_WIN
#define INCL_DOS
#include <os2.h>

// The notification message monitors register with.
#define UM_TRACE 0x1000

// Commands to a monitor window; each returns its export's result.
#define MON_REGISTER 0x1101    // mp1 notification message; result the handle
#define MON_DEREGISTER 0x1102  // the monitor's own handle
#define MON_SETTARGET 0x1103   // mp1 window, mp2 queue
#define MON_UNSETTARGET 0x1104
#define MON_SETISWINDOW 0x1105    // mp1 flag
#define MON_SETRANGE 0x1106       // mp1 first, mp2 last
#define MON_QUERYHANDLE 0x1107    // the handle the monitor registered under
#define MON_QUERYQUEUE 0x1108     // the monitor window's queue
#define MON_TRACECOUNT 0x1109     // number of notifications handled so far
#define MON_REGISTEROTHER 0x110A  // mp1 notification: a second window registered; its handle
#define MON_DESTROYOTHER 0x110B   // destroys that window; its registration is left alone
#define MON_USEHANDLE 0x110C      // mp1 handle: the commands use it from now on; the old one

// Commands to a target's main window. Windows: the main window, its child, a second
// top-level window of the same thread, and a window of a second thread.
#define TGT_WIN_MAIN 0
#define TGT_WIN_CHILD 1
#define TGT_WIN_OTHER 2
#define TGT_WIN_THREAD 3
#define TGT_WINDOWS 4
#define TGT_QUERYWINDOW 0x1201  // mp1 window number; result its handle
#define TGT_QUERYQUEUE 0x1202   // mp1 window number; result the queue of its thread
#define TGT_SEND 0x1203         // mp1 MAKEULONG(msg, window), mp2 parameter: sends it
#define TGT_POST 0x1204         // as TGT_SEND but posts it and takes it from the queue
#define TGT_POSTQUEUE 0x1205    // mp1 msg, mp2 parameter: posted to the queue, no window
#define TGT_RECEIVED 0x1206     // mp1 MAKEULONG(msg, window): how often it arrived
#define TGT_LIBLOADED 0x1207    // 1 when the hook library is loaded in this process
#define TGT_DRAIN 0x1208        // takes every posted message of the thread's queue

// The messages the tests trace, above the commands, and the range monitors watch.
#define TEST_MSG_FIRST 0x2000
#define TEST_MSG_LAST 0x2FFF

// A sent test message carries mp1 = parameter and mp2 = its check value, so a record
// whose fields come from two messages is recognised.
static inline ULONG TestCheckValue(HWND hwnd, ULONG msg, ULONG ulParam) {
    return (ulParam * 2654435761u) ^ (hwnd * 40503u) ^ (msg << 3) ^ 0x5a5a5a5au;
}
