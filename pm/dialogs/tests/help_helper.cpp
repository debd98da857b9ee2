// A program for the help tests: a standard window (frame id 1000, title "Help App") with a
// name field (id 1101) and a button (id 1102) in its client, associated with a help
// instance on the help file and the help table of its resources. It writes to a log file
// what the help manager tells it, one line each:
//   create RC                      WinCreateHelpInstance's ulReturnCode (hex), first
//   error CODE                     HM_ERROR
//   subitem MODE TOPIC SUBTOPIC    HM_HELPSUBITEM_NOT_FOUND (answered FALSE)
//   extundefined                   HM_EXT_HELP_UNDEFINED
//   keys                           HM_QUERY_KEYS_HELP (answered 300)
// pm_help_helper LOG HELPFILE [showids|memtable|notable]: showids shows panel numbers,
// memtable uses a help table in memory instead of the resource, notable names a help table
// resource that does not exist. Without an instance it still shows its window.
// The client's requests for the tests: kBusy sleeps mp1 ms inside the send; kRequest sends
// the HM_ message mp1 with mp2 to the instance and answers its result; kFocus activates the
// frame and puts the focus on the window of id mp1 (0: the client); kOwned makes a frame of
// id mp1 owned by the main frame and posts WM_HELP to it as a help button would; kOwnedPlain
// does the same with a top-level static window that leaves WM_HELP to WinDefWindowProc;
// kDestroy destroys the help instance and answers WinDestroyHelpInstance's result;
// kMessageBox (posted) shows a message box of id 2000 with a Help button and logs its result.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#define INCL_WIN
#include <os2.h>

namespace {

constexpr ULONG kBusy = WM_USER + 10, kRequest = WM_USER + 11, kFocus = WM_USER + 12,
                kOwned = WM_USER + 13, kOwnedPlain = WM_USER + 14, kDestroy = WM_USER + 15,
                kMessageBox = WM_USER + 16;

// The help table in memory ("memtable"): the subtable gives the name field another panel.
USHORT g_subtable[] = {2, 1101, 300, 101, 130, 0};
HELPTABLE g_table[] = {{1000, g_subtable, 110}, {0, nullptr, 0}};

FILE *g_log = nullptr;
HWND g_frame = 0, g_help = 0;
PFNWP g_staticProc = nullptr;

void Log(const char *fmt, unsigned long a = 0, unsigned long b = 0, unsigned long c = 0) {
    std::fprintf(g_log, fmt, a, b, c);
    std::fputc('\n', g_log);
    std::fflush(g_log);
}

// A top-level window that is no frame and leaves WM_HELP to the default processing.
MRESULT EXPENTRY PlainProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_HELP) return WinDefWindowProc(hwnd, msg, mp1, mp2);
    return g_staticProc(hwnd, msg, mp1, mp2);
}

MRESULT EXPENTRY ClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_CREATE:
            WinCreateWindow(hwnd, WC_ENTRYFIELD, "", WS_VISIBLE | ES_MARGIN, 20, 100, 200, 24, hwnd,
                            HWND_TOP, 1101, nullptr, nullptr);
            WinCreateWindow(hwnd, WC_BUTTON, "Button", WS_VISIBLE | BS_PUSHBUTTON, 20, 40, 100, 30,
                            hwnd, HWND_TOP, 1102, nullptr, nullptr);
            return 0;
        case WM_PAINT: {
            RECTL r;
            HPS hps = WinBeginPaint(hwnd, 0, &r);
            WinFillRect(hps, &r, CLR_PALEGRAY);
            WinEndPaint(hps);
            return 0;
        }
        case HM_ERROR:
            Log("error %lx", LONGFROMMP(mp1));
            return 0;
        case HM_HELPSUBITEM_NOT_FOUND:
            Log("subitem %lx %lx %lx", LONGFROMMP(mp1) & 0xffff, SHORT1FROMMP(mp2),
                SHORT2FROMMP(mp2));
            return MRFROMSHORT(FALSE);
        case HM_EXT_HELP_UNDEFINED:
            Log("extundefined");
            return 0;
        case HM_QUERY_KEYS_HELP:
            Log("keys");
            return MRFROMSHORT(300);
        case kBusy:
            usleep(static_cast<useconds_t>(LONGFROMMP(mp1)) * 1000);
            return MRFROMLONG(1);
        case kRequest: {
            ULONG m = LONGFROMMP(mp1);
            if (m == HM_DISPLAY_HELP && LONGFROMMP(mp2) == 0x10000)  // by name
                return WinSendMsg(g_help, m, MPFROMP("keys"), MPFROMSHORT(HM_PANELNAME));
            if (m == HM_DISPLAY_HELP && LONGFROMMP(mp2) == 0x10001)
                return WinSendMsg(g_help, m, MPFROMP("nosuch"), MPFROMSHORT(HM_PANELNAME));
            if (m == HM_SET_HELP_WINDOW_TITLE)
                return WinSendMsg(g_help, m, MPFROMP("Renamed Help"), 0);
            return WinSendMsg(g_help, m, mp2, MPFROMSHORT(HM_RESOURCEID));
        }
        case kMessageBox:
            Log("box %lx", WinMessageBox(HWND_DESKTOP, g_frame, "Go on?", "Question", 2000,
                                         MB_OKCANCEL | MB_HELP | MB_MOVEABLE));
            return 0;
        case kDestroy: {
            BOOL ok = WinDestroyHelpInstance(g_help);
            return MRFROMLONG(ok);
        }
        case kFocus: {
            WinSetActiveWindow(HWND_DESKTOP, g_frame);
            HWND to = LONGFROMMP(mp1) ? WinWindowFromID(hwnd, LONGFROMMP(mp1)) : hwnd;
            WinSetFocus(HWND_DESKTOP, to);
            return MRFROMLONG(WinQueryFocus(HWND_DESKTOP) == to);
        }
        case kOwned: {
            ULONG fcf = FCF_TITLEBAR | FCF_DLGBORDER;
            HWND f = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &fcf, nullptr, "Owned", 0, 0,
                                        LONGFROMMP(mp1), nullptr);
            WinSetWindowPos(f, HWND_TOP, 300, 300, 200, 100, SWP_MOVE | SWP_SIZE | SWP_ZORDER);
            WinSetOwner(f, g_frame);
            WinPostMsg(f, WM_HELP, MPFROMSHORT(MBID_HELP), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
            return MRFROMLONG(f);
        }
        case kOwnedPlain: {
            HWND w =
                WinCreateWindow(HWND_DESKTOP, WC_STATIC, "Plain", WS_VISIBLE | SS_TEXT, 300, 300,
                                100, 40, g_frame, HWND_TOP, LONGFROMMP(mp1), nullptr, nullptr);
            g_staticProc = WinSubclassWindow(w, PlainProc);
            WinPostMsg(w, WM_HELP, MPFROMSHORT(MBID_HELP), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
            return MRFROMLONG(w);
        }
        default:
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 3) return 2;
    g_log = std::fopen(argv[1], "w");
    if (!g_log) return 2;
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    if (!hmq) return 1;
    HELPINIT hi{};
    hi.cb = sizeof hi;
    std::string option = argc > 3 ? argv[3] : "";
    if (option == "memtable")
        hi.phtHelpTable = g_table;
    else if (option == "notable")
        hi.phtHelpTable = (PHELPTABLE)MAKELONG(4242, 0xFFFF);
    else
        hi.phtHelpTable = (PHELPTABLE)MAKELONG(1000, 0xFFFF);
    hi.pszHelpWindowTitle = const_cast<PSZ>("Help App Help");
    hi.pszHelpLibraryName = argv[2];
    hi.fShowPanelId =
        argc > 3 && std::strcmp(argv[3], "showids") == 0 ? CMIC_SHOW_PANEL_ID : CMIC_HIDE_PANEL_ID;
    g_help = WinCreateHelpInstance(hab, &hi);
    Log("create %lx", hi.ulReturnCode);
    if ((g_help != 0) != (hi.ulReturnCode == 0)) Log("inconsistent");
    WinRegisterClass(hab, "HelpApp", ClientProc, CS_SIZEREDRAW, 0);
    ULONG fcf = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_MENU;
    HWND client = 0;
    g_frame = WinCreateStdWindow(HWND_DESKTOP, 0, &fcf, "HelpApp", "Help App", 0, 0, 1000, &client);
    WinSetWindowPos(g_frame, HWND_TOP, 20, 120, 320, 240,
                    SWP_MOVE | SWP_SIZE | SWP_SHOW | SWP_ACTIVATE | SWP_ZORDER);
    if (g_help) WinAssociateHelpInstance(g_help, g_frame);
    WinSetFocus(HWND_DESKTOP, WinWindowFromID(client, 1101));
    QMSG q;
    while (WinGetMsg(hab, &q, 0, 0, 0)) WinDispatchMsg(hab, &q);
    if (g_help) WinDestroyHelpInstance(g_help);
    WinDestroyWindow(g_frame);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return 0;
}
