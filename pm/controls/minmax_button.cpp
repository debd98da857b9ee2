// The min/max buttons of a frame (FID_MINMAX): a minimise button and a maximise button that
// shows a restore button while the frame is maximised. A click sends WM_SYSCOMMAND
// (SC_MINIMIZE, SC_MAXIMIZE or SC_RESTORE) to the frame. Like a menu of its commands it
// answers the item messages programs send it: counting, ids and positions, MIA_DISABLED
// through MM_SETITEMATTR / MM_QUERYITEMATTR, and MM_DELETEITEM / MM_REMOVEITEM of a button.
#include "controls/frame_internal.h"

namespace pm::frame {

namespace {

constexpr LONG kQwlPressed = 0;   // 1 + the index of the button held down, 0 for none
constexpr LONG kQwlDisabled = 4;  // kOffMin, kOffMax: the buttons disabled
constexpr ULONG kOffMin = 1, kOffMax = 2;

HWND FrameOfButtons(HWND hwnd) {
    HWND owner = WinQueryWindow(hwnd, QW_OWNER);
    return owner ? owner : WinQueryWindow(hwnd, QW_PARENT);
}

// The commands of the buttons, left to right.
int Commands(HWND hwnd, USHORT (&cmd)[2]) {
    ULONG style = WinQueryWindowULong(hwnd, QWL_STYLE);
    int n = 0;
    if (style & FCF_MINBUTTON) cmd[n++] = SC_MINIMIZE;
    if (style & FCF_MAXBUTTON)
        cmd[n++] = IsMaximized(FrameOfButtons(hwnd)) ? SC_RESTORE : SC_MAXIMIZE;
    return n;
}

// The disabled bit of a command's button (SC_RESTORE is the maximise button's), 0 for none.
ULONG OffBit(HWND hwnd, USHORT cmd) {
    ULONG style = WinQueryWindowULong(hwnd, QWL_STYLE);
    if (cmd == SC_MINIMIZE && (style & FCF_MINBUTTON)) return kOffMin;
    USHORT cmds[2];
    int n = Commands(hwnd, cmds);
    if ((style & FCF_MAXBUTTON) && cmds[n - 1] == cmd) return kOffMax;
    return 0;
}

bool Disabled(HWND hwnd, USHORT cmd) {
    return (WinQueryWindowULong(hwnd, kQwlDisabled) & OffBit(hwnd, cmd)) != 0;
}

// MM_ messages: the buttons as the items of a menu.
MRESULT ItemMessage(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    USHORT cmds[2];
    int n = Commands(hwnd, cmds);
    USHORT id = SHORT1FROMMP(mp1);
    ULONG bit = OffBit(hwnd, id);
    switch (msg) {
        case MM_QUERYITEMCOUNT:
            return MRFROMSHORT(n);
        case MM_ITEMIDFROMPOSITION: {
            SHORT pos = static_cast<SHORT>(SHORT1FROMMP(mp1));
            return MRFROMSHORT(pos >= 0 && pos < n ? cmds[pos] : MIT_ERROR);
        }
        case MM_ITEMPOSITIONFROMID:
            for (int i = 0; i < n; ++i)
                if (cmds[i] == id) return MRFROMSHORT(i);
            return MRFROMSHORT(MIT_NONE);
        case MM_ISITEMVALID:
            return MRFROMSHORT(bit && !Disabled(hwnd, id));
        case MM_QUERYITEMATTR: {
            if (!bit) return 0;
            USHORT attr = Disabled(hwnd, id) ? MIA_DISABLED : 0;
            return MRFROMSHORT(attr & SHORT1FROMMP(mp2));
        }
        case MM_SETITEMATTR: {
            if (!bit) return MRFROMSHORT(FALSE);
            USHORT mask = SHORT1FROMMP(mp2), data = SHORT2FROMMP(mp2);
            if (mask & MIA_DISABLED) {
                ULONG off = WinQueryWindowULong(hwnd, kQwlDisabled);
                off = (data & MIA_DISABLED) ? off | bit : off & ~bit;
                WinSetWindowULong(hwnd, kQwlDisabled, off);
                WinInvalidateRect(hwnd, nullptr, FALSE);
            }
            return MRFROMSHORT(TRUE);
        }
        case MM_DELETEITEM:
        case MM_REMOVEITEM: {
            if (!bit) return MRFROMSHORT(n);
            ULONG style = WinQueryWindowULong(hwnd, QWL_STYLE);
            style &= ~(bit == kOffMin ? FCF_MINBUTTON : FCF_MAXBUTTON);
            WinSetWindowULong(hwnd, QWL_STYLE, style);
            WinSetWindowULong(hwnd, kQwlDisabled, 0);
            HWND frame = FrameOfButtons(hwnd);
            WinSendMsg(frame, WM_UPDATEFRAME, MPFROMLONG(FCF_MINMAX), 0);
            WinInvalidateRect(hwnd, nullptr, FALSE);
            return MRFROMSHORT(n - 1);
        }
        default:
            return 0;
    }
}

int ButtonAt(HWND hwnd, LONG x, LONG y) {
    RECTL r;
    WinQueryWindowRect(hwnd, &r);
    USHORT cmd[2];
    int n = Commands(hwnd, cmd);
    LONG w = WinQuerySysValue(HWND_DESKTOP, SV_CXMINMAXBUTTON);
    if (x < 0 || y < 0 || y >= r.yTop || w <= 0) return -1;
    int i = static_cast<int>(x / w);
    return i < n ? i : -1;
}

void Glyph(HPS hps, const RECTL &b, USHORT cmd, bool off) {
    LONG cx = (b.xLeft + b.xRight) / 2, cy = (b.yBottom + b.yTop) / 2;
    auto box = [&](LONG x0, LONG y0, LONG x1, LONG y1) {
        RECTL g{x0, y0, x1, y1};
        WinDrawBorder(hps, &g, 1, 1, off ? SYSCLR_MENUDISABLEDTEXT : SYSCLR_WINDOWTEXT, 0,
                      DB_STANDARD);
    };
    switch (cmd) {
        case SC_MINIMIZE:
            box(cx - 2, cy - 2, cx + 2, cy + 2);
            break;
        case SC_MAXIMIZE:
            box(cx - 6, cy - 6, cx + 6, cy + 6);
            break;
        default:  // restore: a small box in front of a larger one
            box(cx - 3, cy - 3, cx + 6, cy + 6);
            box(cx - 6, cy - 6, cx + 2, cy + 2);
            break;
    }
}

void PaintButtons(HWND hwnd) {
    RECTL upd;
    HPS hps = WinBeginPaint(hwnd, 0, &upd);
    if (!hps) return;
    RECTL r;
    WinQueryWindowRect(hwnd, &r);
    USHORT cmd[2];
    int n = Commands(hwnd, cmd);
    LONG w = WinQuerySysValue(HWND_DESKTOP, SV_CXMINMAXBUTTON);
    ULONG pressed = WinQueryWindowULong(hwnd, kQwlPressed);
    for (int i = 0; i < n; ++i) {
        RECTL b{i * w, 0, (i + 1) * w, r.yTop};
        bool down = pressed == ULONG(i + 1);
        WinFillRect(hps, &b, SYSCLR_BUTTONMIDDLE);
        RECTL e = b;
        WinDrawBorder(hps, &e, 1, 1, down ? SYSCLR_BUTTONDARK : SYSCLR_BUTTONLIGHT, 0, DB_STANDARD);
        RECTL s{b.xLeft + 1, b.yBottom, b.xRight, b.yTop - 1};
        RECTL lo{s.xLeft, s.yBottom, s.xRight, s.yBottom + 1},
            ri{s.xRight - 1, s.yBottom, s.xRight, s.yTop};
        WinFillRect(hps, &lo, down ? SYSCLR_BUTTONLIGHT : SYSCLR_BUTTONDARK);
        WinFillRect(hps, &ri, down ? SYSCLR_BUTTONLIGHT : SYSCLR_BUTTONDARK);
        Glyph(hps, b, cmd[i], Disabled(hwnd, cmd[i]));
    }
    WinEndPaint(hps);
}

MRESULT EXPENTRY MinMaxProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_PAINT:
            PaintButtons(hwnd);
            return 0;
        case WM_BUTTON1DOWN:
        case WM_BUTTON1DBLCLK: {
            int i = ButtonAt(hwnd, static_cast<SHORT>(SHORT1FROMMP(mp1)),
                             static_cast<SHORT>(SHORT2FROMMP(mp1)));
            USHORT cmds[2];
            Commands(hwnd, cmds);
            if (i >= 0 && !Disabled(hwnd, cmds[i])) {
                WinSetWindowULong(hwnd, kQwlPressed, static_cast<ULONG>(i + 1));
                WinSetCapture(HWND_DESKTOP, hwnd);
                WinInvalidateRect(hwnd, nullptr, FALSE);
            }
            return MRFROMSHORT(TRUE);
        }
        case WM_BUTTON1UP: {
            ULONG pressed = WinQueryWindowULong(hwnd, kQwlPressed);
            if (!pressed) return MRFROMSHORT(TRUE);
            WinSetWindowULong(hwnd, kQwlPressed, 0);
            if (WinQueryCapture(HWND_DESKTOP) == hwnd) WinSetCapture(HWND_DESKTOP, 0);
            WinInvalidateRect(hwnd, nullptr, FALSE);
            int i = ButtonAt(hwnd, static_cast<SHORT>(SHORT1FROMMP(mp1)),
                             static_cast<SHORT>(SHORT2FROMMP(mp1)));
            USHORT cmd[2];
            int n = Commands(hwnd, cmd);
            if (i >= 0 && i < n && ULONG(i + 1) == pressed)
                WinPostMsg(FrameOfButtons(hwnd), WM_SYSCOMMAND, MPFROMSHORT(cmd[i]),
                           MPFROM2SHORT(CMDSRC_MENU, TRUE));
            return MRFROMSHORT(TRUE);
        }
        case MM_QUERYITEMCOUNT:
        case MM_ITEMIDFROMPOSITION:
        case MM_ITEMPOSITIONFROMID:
        case MM_ISITEMVALID:
        case MM_QUERYITEMATTR:
        case MM_SETITEMATTR:
        case MM_DELETEITEM:
        case MM_REMOVEITEM:
            return ItemMessage(hwnd, msg, mp1, mp2);
        default:
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

void RegisterMinMax(HAB hab) {
    WinRegisterClass(hab, kMinMaxClass, MinMaxProc, CS_HITTEST | CS_SIZEREDRAW, 8);
}

}  // namespace pm::frame
