// A program for the traffic tests: it creates logging windows on the desktop (traffic_log.h)
// and handles its queue until WM_QUIT; every message its windows get goes to the shared log.
//   pm_traffic_helper NAME:X,Y,CX,CY:COLOR[:child] ...
// "child" adds NAME.child at (10, 10) of it, 40 x 40, in CLR_WHITE.
#include <cstdio>
#include <string>

#include "traffic_log.h"

namespace {

HWND Make(HWND parent, const std::string &name, LONG x, LONG y, LONG cx, LONG cy, LONG color) {
    HWND h = WinCreateWindow(parent, TRAFFIC_CLASS, name.c_str(), 0, x, y, cx, cy, 0, HWND_TOP, 1,
                             nullptr, nullptr);
    if (!h) return 0;
    WinSetWindowULong(h, QWL_USER, static_cast<ULONG>(color));
    WinShowWindow(h, TRUE);
    return h;
}

bool Create(const char *desc) {
    char name[kTrafficNameMax];
    long x, y, cx, cy, color;
    int used = 0;
    if (std::sscanf(desc, "%23[^:]:%ld,%ld,%ld,%ld:%ld%n", name, &x, &y, &cx, &cy, &color, &used) !=
        6)
        return false;
    HWND h = Make(HWND_DESKTOP, name, x, y, cx, cy, color);
    if (!h) return false;
    if (std::string(desc + used) == ":child")
        return Make(h, std::string(name) + ".child", 10, 10, 40, 40, CLR_WHITE) != 0;
    return true;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 2) return 2;
    HAB hab = WinInitialize(0);
    if (!hab) return 3;
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    if (!hmq) return 4;
    if (!WinRegisterClass(hab, TRAFFIC_CLASS, TrafficProc, CS_MOVENOTIFY, 4)) return 5;
    for (int i = 1; i < argc; ++i)
        if (!Create(argv[i])) return 6;
    QMSG qmsg;
    while (WinGetMsg(hab, &qmsg, 0, 0, 0)) WinDispatchMsg(hab, &qmsg);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return 0;
}
