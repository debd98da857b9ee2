// A program for the control tests: a top-level window, the host, that holds and owns the
// controls named on the command line, and a log of every message the host and the controls
// get, one line each, in the order a message monitor sees them:
//   send WINDOW MSG MP1 MP2     (sent, seen by the send-message hook before the procedure)
//   post WINDOW MSG MP1 MP2     (taken from the queue, seen by the input hook)
//   proc host MSG MP1 MP2       (what the host's window procedure gets, as the owner)
// WINDOW is "host" or "c" and the control's id.
//   pm_controls_helper LOG X,Y,CX,CY ITEM...
//   ITEM = KIND:ID:X,Y,CX,CY:STYLE[:TEXT]   KIND button, static, entry, scroll or list; STYLE in
//          hex (WS_VISIBLE is added); TEXT the rest of the argument
// Each control is created below the ones before it, so that from the top of the z-order the
// controls come in the order given, as a dialog makes them. The host acts as an owner would:
// it answers WM_CONTROLPOINTER with the pointer it was told (else the one offered), moves
// a scroll bar's thumb as its WM_VSCROLL / WM_HSCROLL say, and raises an entry field's limit
// on EN_OVERFLOW when told to; the tests tell it with the kCmd messages (controls_protocol.h).
// As a list box's owner it measures and draws owner-drawn items as listbox_owner.h says.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#define INCL_WIN
#define INCL_GPI
#include <os2.h>

#include "controls_protocol.h"
#include "listbox_owner.h"

namespace {

FILE *g_log = nullptr;
HWND g_host = 0;
HPOINTER g_pointer = 0;   // the answer to WM_CONTROLPOINTER; 0: the pointer offered
LONG g_raiseLimitTo = 0;  // the limit the next EN_OVERFLOW raises an entry field's to

void LogLine(const char *kind, HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    char name[16];
    if (hwnd == g_host)
        std::snprintf(name, sizeof name, "host");
    else
        std::snprintf(name, sizeof name, "c%u",
                      static_cast<unsigned>(WinQueryWindowUShort(hwnd, QWS_ID)));
    std::fprintf(g_log, "%s %s %lx %lx %lx\n", kind, name, static_cast<unsigned long>(msg),
                 static_cast<unsigned long>(reinterpret_cast<uintptr_t>(mp1)),
                 static_cast<unsigned long>(reinterpret_cast<uintptr_t>(mp2)));
    std::fflush(g_log);
}

BOOL EXPENTRY InputHook(HAB, PQMSG q, ULONG) {
    LogLine("post", q->hwnd, q->msg, q->mp1, q->mp2);
    return FALSE;
}

VOID EXPENTRY SendHook(HAB, PSMHSTRUCT s, BOOL) {
    LogLine("send", s->hwnd, s->msg, s->mp1, s->mp2);
}

// What an owner does with a scroll bar's messages: it moves the thumb by a line (1), a
// page (10) or to where the slider was dropped.
void FollowScroll(HWND host, MPARAM mp1, MPARAM mp2) {
    HWND sb = WinWindowFromID(host, SHORT1FROMMP(mp1));
    SHORT pos = static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(sb, SBM_QUERYPOS, 0, 0)));
    switch (SHORT2FROMMP(mp2)) {
        case SB_LINEUP:
            pos -= 1;
            break;
        case SB_LINEDOWN:
            pos += 1;
            break;
        case SB_PAGEUP:
            pos -= 10;
            break;
        case SB_PAGEDOWN:
            pos += 10;
            break;
        case SB_SLIDERPOSITION:
            pos = static_cast<SHORT>(SHORT1FROMMP(mp2));
            break;
        default:
            return;
    }
    WinSendMsg(sb, SBM_SETPOS, MPFROMSHORT(pos), 0);
}

MRESULT EXPENTRY HostProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (g_host) LogLine("proc", hwnd, msg, mp1, mp2);
    MRESULT owned;
    if (ListBoxOwnerMessage(g_log, hwnd, msg, mp1, mp2, owned)) return owned;
    switch (msg) {
        case WM_PAINT: {
            RECTL r;
            HPS hps = WinBeginPaint(hwnd, 0, &r);
            WinFillRect(hps, &r, SYSCLR_DIALOGBACKGROUND);
            WinEndPaint(hps);
            return 0;
        }
        case WM_CONTROLPOINTER:
            if (g_pointer) return MRFROMLONG(g_pointer);
            break;
        case WM_VSCROLL:
        case WM_HSCROLL:
            FollowScroll(hwnd, mp1, mp2);
            return 0;
        case WM_CONTROL:
            if (SHORT2FROMMP(mp1) == EN_OVERFLOW && g_raiseLimitTo) {
                WinSendMsg(WinWindowFromID(hwnd, SHORT1FROMMP(mp1)), EM_SETTEXTLIMIT,
                           MPFROMSHORT(g_raiseLimitTo), 0);
                g_raiseLimitTo = 0;
                return MRFROMSHORT(TRUE);
            }
            return 0;
        case WM_COMMAND:
            return 0;
        case kCmdShowIcon: {
            // The static becomes an icon at run time: its style changes, then it is given
            // the icon of the program's resources.
            HWND st = WinWindowFromID(hwnd, SHORT1FROMMP(mp1));
            ULONG style = WinQueryWindowULong(st, QWL_STYLE);
            WinSetWindowULong(st, QWL_STYLE, (style & ~0x3FUL) | SS_ICON);
            HPOINTER icon = WinLoadPointer(HWND_DESKTOP, 0, LONGFROMMP(mp2));
            WinSendMsg(st, SM_SETHANDLE, MPFROMLONG(icon), 0);
            return MRFROMLONG(icon);
        }
        case kCmdSetPointer:
            g_pointer =
                LONGFROMMP(mp1) ? WinQuerySysPointer(HWND_DESKTOP, LONGFROMMP(mp1), FALSE) : 0;
            return MRFROMLONG(g_pointer);
        case kCmdRaiseLimit:
            g_raiseLimitTo = LONGFROMMP(mp1);
            return MRFROMSHORT(TRUE);
        default:
            break;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

PCSZ ClassOf(const std::string &kind) {
    if (kind == "button") return WC_BUTTON;
    if (kind == "static") return WC_STATIC;
    if (kind == "entry") return WC_ENTRYFIELD;
    if (kind == "scroll") return WC_SCROLLBAR;
    if (kind == "list") return WC_LISTBOX;
    return nullptr;
}

bool Create(const char *item) {
    char kind[16];
    unsigned id;
    long x, y, cx, cy;
    unsigned long style;
    int used = 0;
    if (std::sscanf(item, "%15[^:]:%u:%ld,%ld,%ld,%ld:%lx%n", kind, &id, &x, &y, &cx, &cy, &style,
                    &used) != 7)
        return false;
    PCSZ cls = ClassOf(kind);
    if (!cls || id == 0) return false;
    const char *text = item[used] == ':' ? item + used + 1 : "";
    return WinCreateWindow(g_host, cls, text, static_cast<ULONG>(style) | WS_VISIBLE, x, y, cx, cy,
                           g_host, HWND_BOTTOM, id, nullptr, nullptr) != 0;
}

}  // namespace

int main(int argc, char **argv) {
    if (argc < 3) return 2;
    g_log = std::fopen(argv[1], "a");
    if (!g_log) return 2;
    HAB hab = WinInitialize(0);
    if (!hab) return 3;
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    if (!hmq) return 4;
    long x, y, cx, cy;
    if (std::sscanf(argv[2], "%ld,%ld,%ld,%ld", &x, &y, &cx, &cy) != 4) return 5;
    if (!WinRegisterClass(hab, "ControlsHost", HostProc, CS_SIZEREDRAW, 0)) return 5;
    g_host = WinCreateWindow(HWND_DESKTOP, "ControlsHost", kHostTitle, 0, x, y, cx, cy, 0, HWND_TOP,
                             0, nullptr, nullptr);
    if (!g_host) return 6;
    for (int i = 3; i < argc; ++i)
        if (!Create(argv[i])) return 7;
    PFN input = reinterpret_cast<PFN>(reinterpret_cast<void (*)()>(&InputHook));
    PFN send = reinterpret_cast<PFN>(reinterpret_cast<void (*)()>(&SendHook));
    if (!WinSetHook(hab, hmq, HK_INPUT, input, 0) || !WinSetHook(hab, hmq, HK_SENDMSG, send, 0))
        return 8;
    WinShowWindow(g_host, TRUE);
    WinSetActiveWindow(HWND_DESKTOP, g_host);
    std::fprintf(g_log, "ready\n");
    std::fflush(g_log);
    QMSG qmsg;
    while (WinGetMsg(hab, &qmsg, 0, 0, 0)) WinDispatchMsg(hab, &qmsg);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return 0;
}
