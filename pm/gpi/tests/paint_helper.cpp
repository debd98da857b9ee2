// A program for the paint tests: a top-level window that paints itself in one colour, or,
// given a title, like a small monitor window (title bar, lines of text, an icon).
//   pm_paint_helper NAME X Y CX CY COLOR [TITLE]
#include <cstdlib>

#include "paint_protocol.h"

namespace {

LONG g_color = CLR_RED;
ULONG g_paints = 0;
const char *g_title = nullptr;

// The look of a monitor window: frame, title bar, message lines, an icon in the corner.
void PaintDecorated(HWND hwnd, HPS hps) {
    RECTL r;
    WinQueryWindowRect(hwnd, &r);
    WinDrawBorder(hps, &r, 2, 2, SYSCLR_WINDOWFRAME, SYSCLR_ENTRYFIELD, DB_INTERIOR | DB_DLGBORDER);
    RECTL title{2, r.yTop - 22, r.xRight - 2, r.yTop - 2};
    WinDrawText(hps, -1, const_cast<PCH>(g_title), &title, SYSCLR_ACTIVETITLETEXT,
                SYSCLR_ACTIVETITLE, DT_CENTER | DT_VCENTER | DT_ERASERECT);
    static const char *lines[] = {
        "WM_MOUSEMOVE      0x0070  0x00640032 0x00000000 posted",
        "WM_BUTTON1DOWN    0x0071  0x00640032 0x00000000 posted",
        "WM_CONTROLPOINTER 0x0038  0x00000001 0x00000000 sent",
        "WM_BUTTON1UP      0x0072  0x00640032 0x00000000 posted",
        "WM_PAINT          0x0023  0x00000000 0x00000000 posted",
        "WM_CHAR           0x007A  0x1E010009 0x00000061 posted",
    };
    static const LONG colors[] = {CLR_DARKBLUE, CLR_RED,      CLR_DARKGREEN,
                                  CLR_RED,      CLR_DARKPINK, CLR_BLACK};
    FONTMETRICS fm;
    GpiQueryFontMetrics(hps, sizeof fm, &fm);
    LONG top = title.yBottom - 4;
    for (int i = 0; i < 6 && top - fm.lMaxBaselineExt > 40; ++i, top -= fm.lMaxBaselineExt) {
        RECTL line{8, top - fm.lMaxBaselineExt, r.xRight - 8, top};
        WinDrawText(hps, -1, const_cast<PCH>(lines[i]), &line, colors[i], SYSCLR_ENTRYFIELD,
                    DT_LEFT);
    }
    WinDrawPointer(hps, 8, 6, WinQuerySysPointer(HWND_DESKTOP, SPTR_ICONINFORMATION, FALSE),
                   DP_NORMAL);
    RECTL note{48, 6, r.xRight - 8, 38};
    WinDrawText(hps, -1, const_cast<PCH>("~Trace: 6 messages"), &note, SYSCLR_WINDOWTEXT,
                SYSCLR_ENTRYFIELD, DT_VCENTER | DT_MNEMONIC);
}

MRESULT EXPENTRY PaintProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_PAINT: {
            RECTL r;
            HPS hps = WinBeginPaint(hwnd, 0, &r);
            if (g_title)
                PaintDecorated(hwnd, hps);
            else
                WinFillRect(hps, &r, g_color);
            WinEndPaint(hps);
            ++g_paints;
            return 0;
        }
        case PH_PAINTS:
            return MRFROMLONG(g_paints);
        case PH_SETPOS:
            return MRFROMLONG(WinSetWindowPos(hwnd, HWND_TOP, SHORT1FROMMP(mp1), SHORT2FROMMP(mp1),
                                              0, 0, LONGFROMMP(mp2)));
        case PH_LOCK:
            return MRFROMLONG(WinLockWindowUpdate(HWND_DESKTOP, LONGFROMMP(mp1) ? hwnd : 0));
        case PH_COLOR:
            g_color = static_cast<LONG>(LONGFROMMP(mp1));
            return MRFROMLONG(WinInvalidateRect(hwnd, nullptr, TRUE));
        case PH_INVALIDATE:
            return MRFROMLONG(WinInvalidateRect(hwnd, nullptr, TRUE));
        default:
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 7) return 2;
    g_color = std::atol(argv[6]);
    if (argc > 7) g_title = argv[7];
    HAB hab = WinInitialize(0);
    if (!hab) return 3;
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    if (!hmq || !WinRegisterClass(hab, "PaintHelper", PaintProc, 0, 0)) return 4;
    HWND hwnd = WinCreateWindow(HWND_DESKTOP, "PaintHelper", argv[1], WS_VISIBLE,
                                std::atol(argv[2]), std::atol(argv[3]), std::atol(argv[4]),
                                std::atol(argv[5]), 0, HWND_TOP, 1, nullptr, nullptr);
    if (!hwnd) return 5;
    if (g_title) {
        static const char font[] = "10.System Monospaced";
        WinSetPresParam(hwnd, PP_FONTNAMESIZE, sizeof font, const_cast<char *>(font));
        WinInvalidateRect(hwnd, nullptr, TRUE);
    }
    QMSG qmsg;
    while (WinGetMsg(hab, &qmsg, 0, 0, 0)) WinDispatchMsg(hab, &qmsg);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return 0;
}
