// A program for the message traffic tests: it creates the windows its arguments describe,
// hooks its own queue with the traffic hooks (traffic_hooks.cpp) and appends every message
// its window procedures get to the log file, in order:
//   window NAME HWND                        once per window, when it is made
//   proc NAME MSG MP1 MP2                   every call of a window procedure
// followed by the hooks' lines. Handles and numbers are hexadecimal.
//   pm_traffic_logger LOG NAME:X,Y,CX,CY[:child] ...
// A window is a visible top-level window (a frame class of this program); with "child" it
// has a child NAME.child filling its lower left quarter. The log is also the hooks'
// (PM_TRAFFIC_LOG).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#define INCL_WIN
#define INCL_DOS
#include <os2.h>

namespace {

FILE *g_log = nullptr;
std::map<HWND, std::string> g_names;

unsigned long Bits(MPARAM mp) {
    return static_cast<unsigned long>(reinterpret_cast<uintptr_t>(mp));
}

MRESULT EXPENTRY LoggedProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    auto it = g_names.find(hwnd);
    std::fprintf(g_log, "proc %s %lx %lx %lx\n", it == g_names.end() ? "?" : it->second.c_str(),
                 static_cast<unsigned long>(msg), Bits(mp1), Bits(mp2));
    std::fflush(g_log);
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

HWND Make(HWND parent, const std::string &name, LONG x, LONG y, LONG cx, LONG cy) {
    HWND hwnd = WinCreateWindow(parent, "TrafficLogged", name.c_str(), WS_VISIBLE, x, y, cx, cy, 0,
                                HWND_TOP, 1, nullptr, nullptr);
    if (!hwnd) return 0;
    g_names[hwnd] = name;
    std::fprintf(g_log, "window %s %08lx\n", name.c_str(), static_cast<unsigned long>(hwnd));
    std::fflush(g_log);
    return hwnd;
}

bool Create(const char *desc) {
    char name[128];
    long x, y, cx, cy;
    int used = 0;
    if (std::sscanf(desc, "%127[^:]:%ld,%ld,%ld,%ld%n", name, &x, &y, &cx, &cy, &used) != 5)
        return false;
    HWND hwnd = Make(HWND_DESKTOP, name, x, y, cx, cy);
    if (!hwnd) return false;
    if (std::strstr(desc + used, "child"))
        return Make(hwnd, std::string(name) + ".child", 0, 0, cx / 2, cy / 2) != 0;
    return true;
}

// Installs the traffic hooks on this thread's queue.
bool Hook(HAB hab, HMQ hmq) {
    HMODULE hmod = 0;
    char fail[80];
    PFN input = nullptr, send = nullptr;
    return DosLoadModule(fail, sizeof fail, "traffic_hooks", &hmod) == NO_ERROR &&
           DosQueryProcAddr(hmod, 1, nullptr, &input) == NO_ERROR &&
           DosQueryProcAddr(hmod, 2, nullptr, &send) == NO_ERROR &&
           WinSetHook(hab, hmq, HK_INPUT, input, hmod) &&
           WinSetHook(hab, hmq, HK_SENDMSG, send, hmod);
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 3) return 2;
    setenv("PM_TRAFFIC_LOG", argv[1], 1);
    g_log = std::fopen(argv[1], "a");
    if (!g_log) return 2;
    HAB hab = WinInitialize(0);
    if (!hab) return 3;
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    if (!hmq) return 4;
    if (!WinRegisterClass(hab, "TrafficLogged", LoggedProc, CS_SIZEREDRAW, 0)) return 5;
    if (!Hook(hab, hmq)) return 6;
    for (int i = 2; i < argc; ++i)
        if (!Create(argv[i])) return 7;
    std::fprintf(g_log, "ready\n");
    std::fflush(g_log);
    QMSG qmsg;
    while (WinGetMsg(hab, &qmsg, 0, 0, 0)) WinDispatchMsg(hab, &qmsg);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return 0;
}
