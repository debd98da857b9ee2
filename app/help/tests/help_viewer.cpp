// A program for the help file's window test: a standard window with frame id 1, as TRAVEX's
// main frame, associated with a help instance made as TRAVEX makes its own: help table 1600
// of the program file's resources (linked in from app/resources/program.rc) and the help
// file TRAVEX.HLP. It answers HM_QUERY_KEYS_HELP with the keys panel, as the program does,
// and writes to a log file:
//   create RC      WinCreateHelpInstance's ulReturnCode (hex), first
//   error CODE     HM_ERROR (hex)
//   subitem ID     HM_HELPSUBITEM_NOT_FOUND for the subitem ID (hex)
//   keys           HM_QUERY_KEYS_HELP
// travex_help_viewer LOG [HELPFILE]. The client's requests: kRequest sends the HM_ message
// mp1 to the instance, with mp2 as a panel number (HM_RESOURCEID), and answers its result;
// kOwned makes a frame of id mp1 owned by the main frame, as a dialog or message box of
// that id, and posts it WM_HELP as its Help button does.
#include <cstdio>

#define INCL_WIN
#include <os2.h>

namespace {

constexpr ULONG kRequest = WM_USER + 11, kOwned = WM_USER + 12;
constexpr USHORT kKeysPanel = 20101, kHelpTable = 1600;

FILE *g_log = nullptr;
HWND g_frame = 0, g_help = 0, g_owned = 0;

void Log(const char *fmt, unsigned long a = 0)
{
    std::fprintf(g_log, fmt, a);
    std::fputc('\n', g_log);
    std::fflush(g_log);
}

MRESULT EXPENTRY ClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_PAINT: {
        RECTL r;
        HPS hps = WinBeginPaint(hwnd, 0, &r);
        WinFillRect(hps, &r, SYSCLR_WINDOW);
        WinEndPaint(hps);
        return 0;
    }
    case HM_ERROR:
        Log("error %lx", LONGFROMMP(mp1));
        return 0;
    case HM_HELPSUBITEM_NOT_FOUND:
        Log("subitem %lx", SHORT2FROMMP(mp2));
        return MRFROMSHORT(FALSE);
    case HM_QUERY_KEYS_HELP:
        Log("keys");
        return MRFROMSHORT(kKeysPanel);
    case kRequest:
        return WinSendMsg(g_help, LONGFROMMP(mp1), mp2, MPFROMSHORT(HM_RESOURCEID));
    case kOwned: {
        if (g_owned)
            WinDestroyWindow(g_owned);
        ULONG fcf = FCF_TITLEBAR | FCF_DLGBORDER;
        g_owned = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &fcf, nullptr, "Owned", 0, 0,
                                     LONGFROMMP(mp1), nullptr);
        WinSetWindowPos(g_owned, HWND_TOP, 40, 300, 200, 80, SWP_MOVE | SWP_SIZE | SWP_ZORDER);
        WinSetOwner(g_owned, g_frame);
        WinPostMsg(g_owned, WM_HELP, MPFROMSHORT(MBID_HELP),
                   MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
        return MRFROMLONG(g_owned);
    }
    default:
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    g_log = std::fopen(argv[1], "w");
    if (!g_log)
        return 2;
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    if (!hmq)
        return 1;
    HELPINIT hi{};
    hi.cb = sizeof hi;
    hi.phtHelpTable = (PHELPTABLE)MAKEULONG(kHelpTable, 0xFFFF);
    hi.hmodHelpTableModule = NULLHANDLE;
    hi.pszHelpWindowTitle = const_cast<PSZ>("TRAVEX Help");
    hi.fShowPanelId = CMIC_HIDE_PANEL_ID;
    hi.pszHelpLibraryName = const_cast<PSZ>(argc > 2 ? argv[2] : "TRAVEX.HLP");
    g_help = WinCreateHelpInstance(hab, &hi);
    Log("create %lx", hi.ulReturnCode);
    WinRegisterClass(hab, "TravexHelpViewer", ClientProc, CS_SIZEREDRAW, 0);
    ULONG fcf = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER;
    HWND client = 0;
    g_frame =
        WinCreateStdWindow(HWND_DESKTOP, 0, &fcf, "TravexHelpViewer", "TRAVEX", 0, 0, 1, &client);
    WinSetWindowPos(g_frame, HWND_TOP, 20, 60, 300, 200,
                    SWP_MOVE | SWP_SIZE | SWP_SHOW | SWP_ACTIVATE | SWP_ZORDER);
    if (g_help)
        WinAssociateHelpInstance(g_help, g_frame);
    QMSG q;
    while (WinGetMsg(hab, &q, 0, 0, 0))
        WinDispatchMsg(hab, &q);
    if (g_help)
        WinDestroyHelpInstance(g_help);
    if (g_owned)
        WinDestroyWindow(g_owned);
    WinDestroyWindow(g_frame);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return 0;
}
