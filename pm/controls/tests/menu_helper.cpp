// A program for the menu tests: a plain top-level window "menu.owner" holding the action
// bar of the MENU resource IDM_BAR (laid out along its top edge as a frame would), and the
// pop-up menu IDM_POPUP, shown by a press of mouse button 2 in the window. It writes the
// menu traffic to a log file, one line each, as the owner and a send-message hook on its
// queue see it:
//   ready menus BAR POPUP 0       (the handles, once both menus exist)
//   owner owner MSG MP1 MP2       (the owner's window procedure got it)
//   hook WINDOW MSG MP1 MP2       (the send hook saw it sent to WINDOW: "owner" or "menu.ID")
//   shown menus ID 0 0            (WM_INITMENU came for a submenu or pop-up already showing)
//   draw owner MSG ITEM ATTR      (WM_MEASUREITEM or WM_DRAWITEM for an owner-drawn item; ATTR
//                                  its MIA_ attributes, for WM_DRAWITEM now << 16 | as drawn
//                                  last)
// Owner-drawn items are 120 x 30 and drawn red, blue while hilited.
// For WM_INITMENU, WM_MENUSELECT and WM_MENUEND, MP2 (a menu window) is logged as the id
// of that window. When the Recent submenu is about to show, the owner checks its item Two
// (MM_SETITEMATTR on the action bar, submenus searched); it answers WM_MENUSELECT for the
// choice of Copy with FALSE, so no command is posted for it. Keys the window gets go on to the
// action bar, as a frame passes them on.
//   pm_menu_helper LOG [owned]
// With `owned` the pop-up menu is loaded for the owner window (WinLoadMenu(owner, ...), as
// programs often do): an action bar of the window, id FID_MENU, until WinPopupMenu shows it.
#include <cstdio>
#include <cstring>

#define INCL_WIN
#include <os2.h>

#include "data/menu_ids.h"

namespace {

FILE *g_log = nullptr;
HWND g_owner = 0, g_bar = 0, g_popup = 0;

constexpr LONG kX = 100, kY = 200, kCx = 400, kCy = 240;

bool IsMenuTraffic(ULONG msg) {
    return msg == WM_INITMENU || msg == WM_MENUSELECT || msg == WM_MENUEND || msg == WM_COMMAND ||
           msg == WM_SYSCOMMAND || msg == WM_HELP;
}

unsigned long Bits(MPARAM mp) {
    return static_cast<unsigned long>(reinterpret_cast<uintptr_t>(mp));
}

// MP2 as the log shows it: the id of the menu window for the messages that carry one.
unsigned long Arg2(ULONG msg, MPARAM mp2) {
    if (msg == WM_INITMENU || msg == WM_MENUSELECT || msg == WM_MENUEND)
        return WinQueryWindowUShort(HWNDFROMMP(mp2), QWS_ID);
    return Bits(mp2);
}

void Log(const char *kind, const char *window, ULONG msg, MPARAM mp1, MPARAM mp2) {
    std::fprintf(g_log, "%s %s %lx %lx %lx\n", kind, window, static_cast<unsigned long>(msg),
                 Bits(mp1), Arg2(msg, mp2));
    std::fflush(g_log);
}

VOID EXPENTRY SendHook(HAB, PSMHSTRUCT s, BOOL) {
    if (!IsMenuTraffic(s->msg)) return;
    char window[32];
    if (s->hwnd == g_owner)
        std::snprintf(window, sizeof window, "owner");
    else
        std::snprintf(window, sizeof window, "menu.%u", WinQueryWindowUShort(s->hwnd, QWS_ID));
    Log("hook", window, s->msg, s->mp1, s->mp2);
}

MRESULT EXPENTRY OwnerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (IsMenuTraffic(msg)) Log("owner", "owner", msg, mp1, mp2);
    switch (msg) {
        case WM_INITMENU: {
            // A submenu or pop-up must not show yet: the owner prepares it first.
            HWND menu = HWNDFROMMP(mp2);
            if (menu != g_bar && WinIsWindowVisible(menu)) {
                std::fprintf(g_log, "shown menus %x 0 0\n", SHORT1FROMMP(mp1));
                std::fflush(g_log);
            }
            if (SHORT1FROMMP(mp1) == IDM_RECENT) WinCheckMenuItem(g_bar, IDM_TWO, TRUE);
            return 0;
        }
        case WM_MENUSELECT:
            if (SHORT1FROMMP(mp1) == IDM_COPY && SHORT2FROMMP(mp1)) return MRFROMSHORT(FALSE);
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
        case WM_BUTTON2DOWN:
            WinPopupMenu(hwnd, hwnd, g_popup, static_cast<SHORT>(SHORT1FROMMP(mp1)),
                         static_cast<SHORT>(SHORT2FROMMP(mp1)), IDM_ALPHA,
                         PU_POSITIONONITEM | PU_MOUSEBUTTON2DOWN | PU_MOUSEBUTTON1 | PU_KEYBOARD);
            return MRFROMSHORT(TRUE);
        case WM_MEASUREITEM: {
            auto *oi = static_cast<OWNERITEM *>(mp2);
            std::fprintf(g_log, "draw owner %lx %lx %lx\n", static_cast<unsigned long>(msg),
                         static_cast<unsigned long>(oi->idItem),
                         static_cast<unsigned long>(oi->fsAttribute));
            std::fflush(g_log);
            oi->rclItem = RECTL{0, 0, 120, 30};
            return MRFROM2SHORT(30, 120);
        }
        case WM_DRAWITEM: {
            auto *oi = static_cast<OWNERITEM *>(mp2);
            std::fprintf(g_log, "draw owner %lx %lx %lx\n", static_cast<unsigned long>(msg),
                         static_cast<unsigned long>(oi->idItem),
                         static_cast<unsigned long>(oi->fsAttribute << 16 | oi->fsAttributeOld));
            std::fflush(g_log);
            WinFillRect(oi->hps, &oi->rclItem,
                        (oi->fsAttribute & MIA_HILITED) ? CLR_BLUE : CLR_RED);
            return MRFROMSHORT(TRUE);
        }
        case WM_PAINT: {
            RECTL r;
            HPS hps = WinBeginPaint(hwnd, 0, &r);
            WinFillRect(hps, &r, CLR_WHITE);
            WinEndPaint(hps);
            return 0;
        }
        case WM_CHAR:
            // The keys a frame gives its action bar (F10, Alt, Alt and a mnemonic).
            return WinSendMsg(g_bar, WM_CHAR, mp1, mp2);
        case WM_COMMAND:
        case WM_SYSCOMMAND:  // logged only: SC_CLOSE would end the program
        case WM_HELP:
            return 0;
        default:
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

int main(int argc, char **argv) {
    bool owned = argc == 3 && std::strcmp(argv[2], "owned") == 0;
    if (argc != 2 && !owned) return 2;
    g_log = std::fopen(argv[1], "a");
    if (!g_log) return 3;
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    if (!hmq) return 4;
    if (!WinRegisterClass(hab, "MenuOwner", OwnerProc, CS_SIZEREDRAW, 0)) return 5;
    g_owner = WinCreateWindow(HWND_DESKTOP, "MenuOwner", "menu.owner", 0, kX, kY, kCx, kCy, 0,
                              HWND_TOP, 1, nullptr, nullptr);
    if (!g_owner) return 6;
    WinSetHook(hab, hmq, HK_SENDMSG,
               reinterpret_cast<PFN>(reinterpret_cast<void (*)(void)>(SendHook)), 0);
    g_bar = WinLoadMenu(g_owner, 0, IDM_BAR);
    g_popup = WinLoadMenu(owned ? g_owner : HWND_DESKTOP, 0, IDM_POPUP);
    if (!g_bar || !g_popup) return 7;
    // The bar along the top edge, as high as its items need at that width.
    WinSetWindowPos(g_bar, 0, 0, kCy - 1, kCx, 1, SWP_MOVE | SWP_SIZE);
    WinShowWindow(g_owner, TRUE);
    WinSetActiveWindow(HWND_DESKTOP, g_owner);
    std::fprintf(g_log, "ready menus %lx %lx 0\n", static_cast<unsigned long>(g_bar),
                 static_cast<unsigned long>(g_popup));
    std::fflush(g_log);
    QMSG q;
    while (WinGetMsg(hab, &q, 0, 0, 0)) WinDispatchMsg(hab, &q);
    WinDestroyWindow(g_owner);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return 0;
}
