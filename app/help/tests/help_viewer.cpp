// A program for the help file's window test: a standard window with frame id 1, like TRAVEX's
// main frame, associated with a help instance on TRAVEX.HLP and a help table that holds the
// same entries as the program's help table 1600 (the main frame, the dialogs and the message
// boxes with their extended help panels, subtable 1 of the menu items). It answers
// HM_QUERY_KEYS_HELP with the keys panel, as the program does, and writes to a log file:
//   create RC      WinCreateHelpInstance's ulReturnCode (hex), first
//   error CODE     HM_ERROR (hex)
//   keys           HM_QUERY_KEYS_HELP
// travex_help_viewer LOG [HELPFILE]. The client's request kRequest sends the HM_ message mp1
// to the instance, with mp2 as a panel number (HM_RESOURCEID), and answers its result.
#include <cstdio>

#define INCL_WIN
#include <os2.h>

namespace {

constexpr ULONG kRequest = WM_USER + 11;
constexpr USHORT kKeysPanel = 20101;

// Subtable 1: the menu items of the main window and the message list, each with its panel.
// clang-format off
USHORT g_mainSubtable[] = {
    2,
    1500, 1500, 1510, 1510, 1511, 1511, 1512, 1512, 1513, 1513, 1520, 1520, 1521, 1521,
    1522, 1522, 1523, 1523, 1530, 1530, 1531, 1531, 1532, 1532, 1515, 1515,
    1100, 1100, 1101, 1101, 1102, 1102, 1103, 1103, 1104, 1104,
    1200, 1200, 1201, 1201, 1202, 1202,
    1300, 1300, 1310, 1310, 1311, 1311, 1312, 1312, 1313, 1313, 1314, 1314, 1320, 1320,
    1321, 1321, 1322, 1322, 1330, 1330, 1340, 1340, 1370, 1370, 1360, 1360,
    1400, 1400, 1401, 1401, 1402, 1402, 1403, 1403, 1404, 1404, 1405, 1405, 1406, 1406,
    1407, 1407,
    1600, 1600, 1610, 1610, 1615, 1615,
    SC_HELPEXTENDED, 1611, SC_HELPKEYS, 1612, SC_HELPINDEX, 1613,
    1001, 20205,
    0};
// Subtable 20000 is empty: the dialogs and boxes get their extended help.
USHORT g_emptySubtable[] = {2, 0};

HELPTABLE g_table[] = {
    {1, g_mainSubtable, 20100},
    {2000, g_emptySubtable, 2000}, {3000, g_emptySubtable, 3000},
    {5000, g_emptySubtable, 20100}, {7000, g_emptySubtable, 7000},
    {6000, g_emptySubtable, 6000}, {8000, g_emptySubtable, 8000},
    {9000, g_emptySubtable, 9000},
    {85, g_emptySubtable, 85}, {86, g_emptySubtable, 86}, {87, g_emptySubtable, 87},
    {83, g_emptySubtable, 83}, {82, g_emptySubtable, 82}, {9, g_emptySubtable, 9},
    {80, g_emptySubtable, 80}, {88, g_emptySubtable, 88},
    {0, nullptr, 0}};
// clang-format on

FILE *g_log = nullptr;
HWND g_help = 0;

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
    case HM_QUERY_KEYS_HELP:
        Log("keys");
        return MRFROMSHORT(kKeysPanel);
    case kRequest:
        return WinSendMsg(g_help, LONGFROMMP(mp1), mp2, MPFROMSHORT(HM_RESOURCEID));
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
    hi.phtHelpTable = g_table;
    hi.pszHelpWindowTitle = const_cast<PSZ>("TRAVEX Help");
    hi.fShowPanelId = CMIC_HIDE_PANEL_ID;
    hi.pszHelpLibraryName = const_cast<PSZ>(argc > 2 ? argv[2] : "TRAVEX.HLP");
    g_help = WinCreateHelpInstance(hab, &hi);
    Log("create %lx", hi.ulReturnCode);
    WinRegisterClass(hab, "TravexHelpViewer", ClientProc, CS_SIZEREDRAW, 0);
    ULONG fcf = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER;
    HWND client = 0;
    HWND frame =
        WinCreateStdWindow(HWND_DESKTOP, 0, &fcf, "TravexHelpViewer", "TRAVEX", 0, 0, 1, &client);
    WinSetWindowPos(frame, HWND_TOP, 20, 60, 300, 200,
                    SWP_MOVE | SWP_SIZE | SWP_SHOW | SWP_ACTIVATE | SWP_ZORDER);
    if (g_help)
        WinAssociateHelpInstance(g_help, frame);
    QMSG q;
    while (WinGetMsg(hab, &q, 0, 0, 0))
        WinDispatchMsg(hab, &q);
    if (g_help)
        WinDestroyHelpInstance(g_help);
    WinDestroyWindow(frame);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return 0;
}
