// A program for the paint tests: a top-level window that paints itself in one colour.
//   pm_paint_helper NAME X Y CX CY COLOR
#include <cstdlib>

#include "paint_protocol.h"

namespace {

LONG g_color = CLR_RED;
ULONG g_paints = 0;

MRESULT EXPENTRY PaintProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_PAINT: {
            RECTL r;
            HPS hps = WinBeginPaint(hwnd, 0, &r);
            WinFillRect(hps, &r, g_color);
            WinEndPaint(hps);
            ++g_paints;
            return 0;
        }
        case PH_PAINTS: return MRFROMLONG(g_paints);
        case PH_SETPOS:
            return MRFROMLONG(WinSetWindowPos(hwnd, HWND_TOP, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1), 0, 0,
                                              LONGFROMMP(mp2)));
        case PH_LOCK: return MRFROMLONG(WinLockWindowUpdate(HWND_DESKTOP, LONGFROMMP(mp1) ? hwnd : 0));
        case PH_COLOR:
            g_color = static_cast<LONG>(LONGFROMMP(mp1));
            return MRFROMLONG(WinInvalidateRect(hwnd, nullptr, TRUE));
        case PH_INVALIDATE: return MRFROMLONG(WinInvalidateRect(hwnd, nullptr, TRUE));
        default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 7) return 2;
    g_color = std::atol(argv[6]);
    HAB hab = WinInitialize(0);
    if (!hab) return 3;
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    if (!hmq || !WinRegisterClass(hab, "PaintHelper", PaintProc, 0, 0)) return 4;
    HWND hwnd = WinCreateWindow(HWND_DESKTOP, "PaintHelper", argv[1], WS_VISIBLE, std::atol(argv[2]),
                                std::atol(argv[3]), std::atol(argv[4]), std::atol(argv[5]), 0, HWND_TOP,
                                1, nullptr, nullptr);
    if (!hwnd) return 5;
    QMSG qmsg;
    while (WinGetMsg(hab, &qmsg, 0, 0, 0)) WinDispatchMsg(hab, &qmsg);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return 0;
}
