// The message log of the traffic tests: every message a logging window gets, in the order
// the windows got them across processes (the log lies in named shared memory, at the same
// address in every process of the session), with the data its parameters point at. The
// logging window procedure lives here too, for the helper and the test alike.
#pragma once

#define INCL_WIN
#define INCL_GPI
#define INCL_DOS
#include <os2.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#define TRAFFIC_LOG_MEM "\\SHAREMEM\\TRAFFICLOG"
#define TRAFFIC_CLASS "Traffic"

constexpr ULONG kTrafficEntries = 4096;
constexpr ULONG kTrafficNameMax = 24;

struct TrafficEntry {
    volatile ULONG ready;  // set once the entry is filled in
    char window[kTrafficNameMax];
    ULONG msg;
    LONG children;  // WM_DESTROY: how many children the window still has
    MPARAM mp1, mp2;
    SWP swp[2];      // WM_ADJUSTWINDOWPOS, WM_CALCVALIDRECTS: [0]; WM_WINDOWPOSCHANGED: both
    RECTL rects[2];  // WM_CALCVALIDRECTS: old and new rectangle; WM_PAINT: [0] what is painted
};

struct TrafficLog {
    volatile ULONG count;
    ULONG reserved;
    TrafficEntry entries[kTrafficEntries];
};

// What the test asks of a logging window (never logged).
enum TrafficHelperMsg : ULONG {
    TH_FOCUS = WM_USER + 0,    // WinSetFocus(HWND_DESKTOP, mp1) in the window's thread
    TH_DESTROY = WM_USER + 1,  // WinDestroyWindow(mp1) in the window's thread
    TH_DRAIN = WM_USER + 2,    // handles everything waiting in the queue, WM_PAINT included
};

// The log, mapped in this process (0 before the test has made it).
inline TrafficLog *TrafficLogOf() {
    PVOID p = nullptr;
    if (DosGetNamedSharedMem(&p, TRAFFIC_LOG_MEM, PAG_READ | PAG_WRITE) != NO_ERROR) return nullptr;
    return static_cast<TrafficLog *>(p);
}

// The names of this process's logging windows, taken from their text at WM_CREATE.
inline std::map<HWND, std::string> &TrafficNames() {
    static std::map<HWND, std::string> names;
    return names;
}

// Appends one message to the log; `painted`: the rectangle a WM_PAINT draws.
inline void TrafficRecord(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2,
                          const RECTL *painted = nullptr) {
    TrafficLog *log = TrafficLogOf();
    if (!log) return;
    ULONG at = __atomic_fetch_add(&log->count, 1, __ATOMIC_SEQ_CST);
    if (at >= kTrafficEntries) return;
    TrafficEntry &e = log->entries[at];
    std::snprintf(e.window, sizeof e.window, "%s", TrafficNames()[hwnd].c_str());
    e.msg = msg;
    e.mp1 = mp1;
    e.mp2 = mp2;
    e.children = 0;
    std::memset(e.swp, 0, sizeof e.swp);
    std::memset(e.rects, 0, sizeof e.rects);
    switch (msg) {
        case WM_DESTROY:
            for (HWND c = WinQueryWindow(hwnd, QW_TOP); c; c = WinQueryWindow(c, QW_NEXT))
                ++e.children;
            break;
        case WM_ADJUSTWINDOWPOS:
            if (mp1) e.swp[0] = *static_cast<PSWP>(mp1);
            break;
        case WM_WINDOWPOSCHANGED:
            if (mp1) std::memcpy(e.swp, mp1, sizeof e.swp);
            break;
        case WM_CALCVALIDRECTS:
            if (mp1) std::memcpy(e.rects, mp1, sizeof e.rects);
            if (mp2) e.swp[0] = *static_cast<PSWP>(mp2);
            break;
        case WM_PAINT:
            if (painted) e.rects[0] = *painted;
            break;
    }
    __atomic_store_n(&e.ready, 1, __ATOMIC_RELEASE);
}

// The logging window procedure: it records every message but the window text queries,
// paints itself in the colour of its QWL_USER word and answers the test's requests.
inline MRESULT EXPENTRY TrafficProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_QUERYWINDOWPARAMS:
        case WM_SETWINDOWPARAMS:
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
        case TH_FOCUS:
            return MRFROMLONG(WinSetFocus(HWND_DESKTOP, HWNDFROMMP(mp1)));
        case TH_DESTROY:
            return MRFROMLONG(WinDestroyWindow(HWNDFROMMP(mp1)));
        case TH_DRAIN: {
            HAB hab = WinQueryAnchorBlock(hwnd);
            QMSG q;
            while (WinPeekMsg(hab, &q, 0, 0, 0, PM_REMOVE)) WinDispatchMsg(hab, &q);
            return MRFROMLONG(1);
        }
        case WM_CREATE: {
            auto *cs = static_cast<PCREATESTRUCT>(mp2);
            TrafficNames()[hwnd] = cs && cs->pszText ? cs->pszText : "";
            break;
        }
        case WM_PAINT: {
            RECTL r;
            HPS hps = WinBeginPaint(hwnd, 0, &r);
            TrafficRecord(hwnd, msg, mp1, mp2, &r);
            WinFillRect(hps, &r, static_cast<LONG>(WinQueryWindowULong(hwnd, QWL_USER)));
            WinEndPaint(hps);
            return 0;
        }
    }
    TrafficRecord(hwnd, msg, mp1, mp2);
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}
