// The frame window (WC_FRAME, "#1"): the window that holds a title bar, system menu, menu,
// min/max buttons and client, draws the border and answers the frame messages. Its layout,
// tracking, min/max states and painting live in the frame_*.cpp files beside it.
#include <atomic>
#include <cstring>

#include "controls/frame_help.h"
#include "controls/frame_internal.h"
#include "shell/shell_requests.h"
#include "wm/upcalls.h"

namespace pm {

namespace {
std::atomic<FrameHelpFn> g_help{nullptr};
std::atomic<FrameHelpMessageFn> g_helpMessage{nullptr};
}  // namespace

void SetFrameHelpHandler(FrameHelpFn fn) {
    g_help.store(fn);
}
FrameHelpFn FrameHelpHandler() {
    return g_help.load();
}
void SetFrameHelpMessageHandler(FrameHelpMessageFn fn) {
    g_helpMessage.store(fn);
}
FrameHelpMessageFn FrameHelpMessageHandler() {
    return g_helpMessage.load();
}

namespace frame {
namespace {

HWND Control(HWND frame, ULONG id) {
    return WinWindowFromID(frame, id);
}

// Makes the controls the FCF_ flags of the control data ask for (WM_CREATE).
void CreateControls(HWND frame, const FRAMECDATA *fcd, PCSZ title) {
    ULONG fcf = fcd ? fcd->flCreateFlags : 0;
    HMODULE hmod = fcd ? fcd->hmodResources : 0;
    ULONG id = fcd ? fcd->idResources : 0;
    WinSetWindowULong(frame, kQwlCreateFlags, fcf);
    WinSetWindowUShort(frame, QWS_XMINIMIZE, 0xffff);
    WinSetWindowUShort(frame, QWS_YMINIMIZE, 0xffff);
    if (fcf & FCF_TITLEBAR)
        WinCreateWindow(frame, WC_TITLEBAR, title, WS_VISIBLE, 0, 0, 0, 0, frame, HWND_TOP,
                        FID_TITLEBAR, nullptr, nullptr);
    if (fcf & FCF_SYSMENU) CreateSysMenu(frame);
    if (fcf & (FCF_MINBUTTON | FCF_MAXBUTTON)) {
        ULONG style = WS_VISIBLE | (fcf & (FCF_MINBUTTON | FCF_MAXBUTTON));
        WinCreateWindow(frame, kMinMaxClass, "", style, 0, 0, 0, 0, frame, HWND_TOP, FID_MINMAX,
                        nullptr, nullptr);
    }
    if (fcf & FCF_MENU) WinLoadMenu(frame, hmod, id);
    if (fcf & FCF_VERTSCROLL)
        WinCreateWindow(frame, WC_SCROLLBAR, "", SBS_VERT | WS_VISIBLE, 0, 0, 0, 0, frame, HWND_TOP,
                        FID_VERTSCROLL, nullptr, nullptr);
    if (fcf & FCF_HORZSCROLL)
        WinCreateWindow(frame, WC_SCROLLBAR, "", SBS_HORZ | WS_VISIBLE, 0, 0, 0, 0, frame, HWND_TOP,
                        FID_HORZSCROLL, nullptr, nullptr);
    if (fcf & FCF_ICON) {
        HPOINTER icon = WinLoadPointer(HWND_DESKTOP, hmod, id);
        WinSetWindowULong(frame, kQwlIcon, icon);
    }
    if (fcf & FCF_ACCELTABLE) {
        HACCEL accel = WinLoadAccelTable(WinQueryAnchorBlock(frame), hmod, id);
        WinSetWindowULong(frame, kQwlAccel, accel);
    }
}

// The frame's window text goes to its title bar too.
void TitleChanged(HWND frame) {
    HWND tb = Control(frame, FID_TITLEBAR);
    if (!tb) return;
    char text[512];
    WinQueryWindowText(frame, sizeof text, text);
    WinSetWindowText(tb, text);
}

// WM_SYSCOMMAND as the frame carries it out.
MRESULT SysCommand(HWND frame, USHORT cmd, MPARAM mp2) {
    switch (cmd) {
        case SC_MOVE:
            if (!IsMaximized(frame) && !IsMinimized(frame))
                WinSendMsg(frame, WM_TRACKFRAME, MPFROMSHORT(TF_MOVE | TF_SETPOINTERPOS), 0);
            return 0;
        case SC_SIZE:
            if (!IsMaximized(frame) && !IsMinimized(frame) &&
                (WinQueryWindowULong(frame, QWL_STYLE) & FS_SIZEBORDER))
                WinSendMsg(frame, WM_TRACKFRAME, MPFROMSHORT(TF_SETPOINTERPOS), 0);
            return 0;
        case SC_MINIMIZE:
            WinSetWindowPos(frame, 0, 0, 0, 0, 0, SWP_MINIMIZE);
            return 0;
        case SC_MAXIMIZE:
            WinSetWindowPos(frame, 0, 0, 0, 0, 0, SWP_MAXIMIZE);
            return 0;
        case SC_RESTORE:
            WinSetWindowPos(frame, 0, 0, 0, 0, 0, SWP_RESTORE);
            return 0;
        case SC_CLOSE: {
            HWND client = ClientOf(frame);
            WinSendMsg(client ? client : frame, WM_CLOSE, 0, 0);
            return 0;
        }
        case SC_TASKMANAGER:
            // The desktop's window list, as Ctrl+Esc opens it.
            if (HWND shell = shell::FindInputWindow())
                WinPostMsg(shell, shell::kRequestWindowList, 0, 0);
            return 0;
        case SC_HELPEXTENDED:
        case SC_HELPKEYS:
        case SC_HELPINDEX:
            if (FrameHelpFn fn = FrameHelpHandler()) fn(frame, cmd);
            return 0;
        case SC_APPMENU:
        case SC_SYSMENU: {
            HWND menu = Control(frame, cmd == SC_APPMENU ? FID_MENU : FID_SYSMENU);
            if (menu) WinPostMsg(menu, MM_STARTMENUMODE, MPFROM2SHORT(cmd == SC_SYSMENU, FALSE), 0);
            return 0;
        }
        default:
            (void)mp2;
            return 0;
    }
}

// The frame's activation: its flags, its title bar's highlight and its border redrawn.
void Activated(HWND frame, bool active) {
    USHORT flags = WinQueryWindowUShort(frame, QWS_FLAGS);
    flags = static_cast<USHORT>(active ? flags | FF_ACTIVE : flags & ~FF_ACTIVE);
    WinSetWindowUShort(frame, QWS_FLAGS, flags);
    if (HWND tb = Control(frame, FID_TITLEBAR))
        WinSendMsg(tb, TBM_SETHILITE, MPFROMSHORT(active), 0);
    // Only the border changes colour (the whole icon of a minimised frame).
    RECTL r;
    WinQueryWindowRect(frame, &r);
    SIZEL b = BorderSize(frame);
    if (IsMinimized(frame) || !b.cx || !b.cy) {
        if (IsMinimized(frame)) WinInvalidateRect(frame, nullptr, FALSE);
        return;
    }
    RECTL strips[4] = {{0, 0, r.xRight, b.cy},
                       {0, r.yTop - b.cy, r.xRight, r.yTop},
                       {0, 0, b.cx, r.yTop},
                       {r.xRight - b.cx, 0, r.xRight, r.yTop}};
    for (RECTL &s : strips) WinInvalidateRect(frame, &s, FALSE);
}

void ReleaseFrame(HWND frame) {
    if (HACCEL a = WinQueryWindowULong(frame, kQwlAccel)) {
        WinDestroyAccelTable(a);
        WinSetWindowULong(frame, kQwlAccel, 0);
    }
    if (WinQueryWindowULong(frame, kQwlCreateFlags) & FCF_TASKLIST) {
        PID pid = 0;
        WinQueryWindowProcess(frame, &pid, nullptr);
        if (HSWITCH sw = WinQuerySwitchHandle(frame, pid)) WinRemoveSwitchEntry(sw);
    }
    if (HPOINTER icon = WinQueryWindowULong(frame, kQwlIcon)) {
        WinDestroyPointer(icon);
        WinSetWindowULong(frame, kQwlIcon, 0);
    }
}

MRESULT EXPENTRY FrameProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_CREATE: {
            auto *cs = static_cast<const CREATESTRUCT *>(mp2);
            CreateControls(hwnd, static_cast<const FRAMECDATA *>(mp1), cs ? cs->pszText : "");
            return 0;
        }
        case WM_DESTROY:
            ReleaseFrame(hwnd);
            return 0;
        case WM_SETWINDOWPARAMS: {
            MRESULT r = WinDefWindowProc(hwnd, msg, mp1, mp2);
            auto *wp = static_cast<const WNDPARAMS *>(mp1);
            if (wp && (wp->fsStatus & WPM_TEXT)) TitleChanged(hwnd);
            return r;
        }
        case WM_SIZE:
        case WM_UPDATEFRAME:
            UpdateLayout(hwnd);
            return 0;
        case WM_QUERYFRAMECTLCOUNT:
            return MRFROMSHORT(QueryFrameCtlCount(hwnd));
        case WM_FORMATFRAME:
            return MRFROMSHORT(FormatFrame(hwnd, static_cast<PSWP>(mp1), static_cast<PRECTL>(mp2)));
        case WM_CALCFRAMERECT: {
            auto *r = static_cast<PRECTL>(mp1);
            return MRFROMSHORT(r && CalcRect(hwnd, *r, SHORT1FROMMP(mp2) != 0));
        }
        case WM_QUERYFRAMEINFO:
            return MRFROMLONG(FI_FRAME | FI_ACTIVATEOK);
        case WM_QUERYTRACKINFO:
            return MRFROMSHORT(
                QueryTrackInfo(hwnd, SHORT1FROMMP(mp1), static_cast<PTRACKINFO>(mp2)));
        case WM_TRACKFRAME:
            return MRFROMSHORT(TrackFrame(hwnd, SHORT1FROMMP(mp1)));
        case WM_ADJUSTWINDOWPOS: {
            auto *swp = static_cast<PSWP>(mp1);
            if (swp && (swp->fl & (SWP_MINIMIZE | SWP_MAXIMIZE | SWP_RESTORE)))
                AdjustStateChange(hwnd, swp);
            return 0;
        }
        case WM_MINMAXFRAME:
            return MRFROMSHORT(FALSE);
        case WM_WINDOWPOSCHANGED: {
            MRESULT r = WinDefWindowProc(hwnd, msg, mp1, mp2);
            AfterPosChange(hwnd, static_cast<const SWP *>(mp1));
            return r;
        }
        case WM_ACTIVATE:
            Activated(hwnd, SHORT1FROMMP(mp1) != 0);
            return 0;
        case WM_SETFOCUS:
            // The focus given to the frame goes on to its client.
            if (SHORT1FROMMP(mp2)) {
                HWND client = ClientOf(hwnd);
                if (client && WinIsWindowEnabled(client) && !IsMinimized(hwnd))
                    WinSetFocus(HWND_DESKTOP, client);
            }
            return 0;
        case WM_HITTEST:
            // The border and every part of the frame take the pointer (unless disabled).
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
        case WM_BUTTON1DOWN: {
            POINTL pt{static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1))};
            ULONG edges = BorderEdgesAt(hwnd, pt);
            if (edges) {
                SetTrackStart(hwnd, mp1);
                WinSendMsg(hwnd, WM_TRACKFRAME, MPFROMSHORT(edges), 0);
            }
            return MRFROMSHORT(TRUE);
        }
        case WM_BUTTON1DBLCLK:
            if (IsMinimized(hwnd))
                WinSendMsg(hwnd, WM_SYSCOMMAND, MPFROMSHORT(SC_RESTORE),
                           MPFROM2SHORT(CMDSRC_OTHER, TRUE));
            return MRFROMSHORT(TRUE);
        case WM_MOUSEMOVE: {
            POINTL pt{static_cast<SHORT>(SHORT1FROMMP(mp1)), static_cast<SHORT>(SHORT2FROMMP(mp1))};
            ULONG e = BorderEdgesAt(hwnd, pt);
            LONG ptr = SPTR_ARROW;
            if (e == (TF_LEFT | TF_TOP) || e == (TF_RIGHT | TF_BOTTOM))
                ptr = SPTR_SIZENWSE;
            else if (e == (TF_RIGHT | TF_TOP) || e == (TF_LEFT | TF_BOTTOM))
                ptr = SPTR_SIZENESW;
            else if (e & (TF_LEFT | TF_RIGHT))
                ptr = SPTR_SIZEWE;
            else if (e & (TF_TOP | TF_BOTTOM))
                ptr = SPTR_SIZENS;
            WinSetPointer(HWND_DESKTOP, WinQuerySysPointer(HWND_DESKTOP, ptr, FALSE));
            return MRFROMSHORT(TRUE);
        }
        case WM_PAINT:
            Paint(hwnd);
            return 0;
        case WM_SYSCOMMAND:
            return SysCommand(hwnd, SHORT1FROMMP(mp1), mp2);
        case WM_INITMENU:
            if (SHORT1FROMMP(mp1) == SC_SYSMENU || SHORT1FROMMP(mp1) == FID_SYSMENU) {
                InitSysMenu(hwnd);
                return 0;
            }
            if (HWND client = ClientOf(hwnd)) return WinSendMsg(client, msg, mp1, mp2);
            return 0;
        case WM_COMMAND:
        case WM_CONTROL:
        case WM_MENUSELECT:
        case WM_MENUEND:
        case WM_DRAWITEM:
        case WM_MEASUREITEM:
        case WM_VSCROLL:
        case WM_HSCROLL:
            // The frame's controls (its menu, its scroll bars) talk to the frame; the client
            // is the one that acts on them.
            if (HWND client = ClientOf(hwnd)) return WinSendMsg(client, msg, mp1, mp2);
            return 0;
        case WM_HELP:
            if (FrameHelpMessageFn fn = FrameHelpMessageHandler())
                if (fn(hwnd, mp1, mp2)) return 0;
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
        case WM_CLOSE:
            if (HWND client = ClientOf(hwnd)) return WinSendMsg(client, WM_CLOSE, mp1, mp2);
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
        case WM_TRANSLATEACCEL:
            if (TranslateForFrame(hwnd, static_cast<PQMSG>(mp1))) return MRFROMSHORT(TRUE);
            return 0;
        case WM_SETACCELTABLE:
            WinSetWindowULong(hwnd, kQwlAccel, LONGFROMMP(mp1));
            return MRFROMSHORT(TRUE);
        case WM_QUERYACCELTABLE:
            return MRFROMLONG(WinQueryWindowULong(hwnd, kQwlAccel));
        case WM_SETICON:
            WinSetWindowULong(hwnd, kQwlIcon, LONGFROMMP(mp1));
            if (IsMinimized(hwnd)) WinInvalidateRect(hwnd, nullptr, FALSE);
            return MRFROMSHORT(TRUE);
        case WM_QUERYICON:
            return MRFROMLONG(WinQueryWindowULong(hwnd, kQwlIcon));
        case WM_QUERYBORDERSIZE: {
            auto *pt = static_cast<PPOINTL>(mp1);
            if (!pt) return 0;
            SIZEL b = BorderSize(hwnd);
            pt->x = b.cx;
            pt->y = b.cy;
            return MRFROMSHORT(TRUE);
        }
        case WM_CHAR:
            // Keys no window took go to the action bar (F10, Alt, the mnemonics of its items).
            if (HWND menu = Control(hwnd, FID_MENU)) return WinSendMsg(menu, msg, mp1, mp2);
            return 0;
        default:
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

// A client's default processing passes a system command on to its frame.
bool ClientDefaults(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2, MRESULT *result) {
    if (msg != WM_SYSCOMMAND) return false;
    HWND parent = WinQueryWindow(hwnd, QW_PARENT);
    char cls[8] = "";
    if (!parent || WinQueryWindowUShort(hwnd, QWS_ID) != FID_CLIENT ||
        !WinQueryClassName(parent, sizeof cls, cls) || std::strcmp(cls, "#1") != 0)
        return false;
    *result = WinSendMsg(parent, msg, mp1, mp2);
    return true;
}

void RegisterFrameClasses(HAB hab) {
    WinRegisterClass(hab, WC_FRAME, FrameProc, CS_FRAME | CS_HITTEST | CS_SAVEBITS,
                     kFrameWindowData);
    RegisterTitleBar(hab);
    RegisterMinMax(hab);
}

struct Installer {
    Installer() {
        AddProcessJoinHandler(RegisterFrameClasses);
        AddDefaultProcessing(ClientDefaults);
    }
} g_installer;

}  // namespace
}  // namespace frame
}  // namespace pm
