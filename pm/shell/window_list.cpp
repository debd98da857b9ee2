// The window list of the desktop: the visible switch entries in the order they were added,
// drawn one per row in a window at the centre of the screen. Choosing an entry activates
// and raises its window; closing the list gives the activation back.
#define INCL_WIN
#define INCL_GPI
#define INCL_WINSWITCHLIST
#include <os2.h>

#include "shell/window_list.h"

#include <vector>

#include "shell/input_window.h"

namespace pm::shell {

namespace {

constexpr char kWindowListClass[] = "PmWindowList";
constexpr LONG kRowHeight = 20;
constexpr LONG kMargin = 4;
constexpr LONG kListWidth = 360;

HWND g_list = 0;
std::vector<SWENTRY> g_entries;
int g_selected = 0;
HWND g_previous = 0;  // the window active before the list opened

void LoadEntries() {
    g_entries.clear();
    ULONG n = WinQuerySwitchList(0, nullptr, 0);
    if (!n) return;
    std::vector<char> buf(sizeof(SWBLOCK) + n * sizeof(SWENTRY));
    auto *block = reinterpret_cast<SWBLOCK *>(buf.data());
    WinQuerySwitchList(0, block, static_cast<ULONG>(buf.size()));
    for (ULONG i = 0; i < block->cswentry; ++i) {
        const SWENTRY &e = block->aswentry[i];
        if (!(e.swctl.uchVisibility & SWL_INVISIBLE) && !(e.swctl.fbJump & SWL_NOTJUMPABLE))
            g_entries.push_back(e);
    }
}

void Close(bool restore) {
    // Hidden, it also leaves the top of the z-order to the windows it covered.
    WinSetWindowPos(g_list, HWND_BOTTOM, 0, 0, 0, 0, SWP_HIDE | SWP_ZORDER);
    if (restore && g_previous && WinIsWindow(0, g_previous))
        WinSetActiveWindow(HWND_DESKTOP, g_previous);
    g_previous = 0;
}

void Choose(int index) {
    if (index < 0 || index >= static_cast<int>(g_entries.size())) return;
    HSWITCH hsw = g_entries[static_cast<size_t>(index)].hswitch;
    HWND previous = g_previous;
    Close(false);
    if (!SwitchToEntry(hsw) && previous && WinIsWindow(0, previous))
        WinSetActiveWindow(HWND_DESKTOP, previous);
}

void Paint(HWND hwnd) {
    RECTL update;
    HPS hps = WinBeginPaint(hwnd, 0, &update);
    if (!hps) return;
    RECTL all;
    WinQueryWindowRect(hwnd, &all);
    WinFillRect(hps, &all, SYSCLR_DIALOGBACKGROUND);
    WinDrawBorder(hps, &all, 1, 1, SYSCLR_WINDOWFRAME, SYSCLR_DIALOGBACKGROUND, 0);
    if (g_entries.empty()) {
        RECTL r{kMargin, kMargin, all.xRight - kMargin, all.yTop - kMargin};
        WinDrawText(hps, -1, const_cast<PCH>("(no windows)"), &r, SYSCLR_WINDOWTEXT,
                    SYSCLR_DIALOGBACKGROUND, DT_CENTER | DT_VCENTER);
    }
    for (size_t i = 0; i < g_entries.size(); ++i) {
        LONG top = all.yTop - kMargin - static_cast<LONG>(i) * kRowHeight;
        RECTL r{kMargin, top - kRowHeight, all.xRight - kMargin, top};
        bool sel = static_cast<int>(i) == g_selected;
        LONG fg = sel ? SYSCLR_HILITEFOREGROUND : SYSCLR_WINDOWTEXT;
        LONG bg = sel ? SYSCLR_HILITEBACKGROUND : SYSCLR_DIALOGBACKGROUND;
        if (sel) WinFillRect(hps, &r, bg);
        r.xLeft += kMargin;
        WinDrawText(hps, -1, g_entries[i].swctl.szSwtitle, &r, fg, bg, DT_LEFT | DT_VCENTER);
    }
    WinEndPaint(hps);
}

void Select(int index) {
    int n = static_cast<int>(g_entries.size());
    if (n == 0) return;
    g_selected = (index % n + n) % n;
    WinInvalidateRect(g_list, nullptr, FALSE);
}

MRESULT EXPENTRY WindowListProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_PAINT:
            Paint(hwnd);
            return 0;
        case WM_CHAR: {
            InputTurn turn;  // switching sends messages: later input waits its turn
            USHORT fs = SHORT1FROMMP(mp1);
            if (fs & KC_KEYUP) return MRFROMSHORT(TRUE);
            USHORT vk = SHORT2FROMMP(mp2);
            if (!(fs & KC_VIRTUALKEY)) vk = 0;
            switch (vk) {
                case VK_UP:
                case VK_BACKTAB:
                    Select(g_selected - 1);
                    break;
                case VK_DOWN:
                case VK_TAB:
                    Select(g_selected + 1);
                    break;
                case VK_NEWLINE:
                case VK_ENTER:
                    Choose(g_selected);
                    break;
                case VK_ESC:
                    Close(true);
                    break;
                default:
                    break;
            }
            return MRFROMSHORT(TRUE);
        }
        case WM_BUTTON1DOWN:
        case WM_BUTTON1DBLCLK: {
            InputTurn turn;
            RECTL all;
            WinQueryWindowRect(hwnd, &all);
            LONG y = static_cast<SHORT>(SHORT2FROMMP(mp1));
            LONG row = (all.yTop - kMargin - y) / kRowHeight;
            if (y <= all.yTop - kMargin && row >= 0 && row < static_cast<LONG>(g_entries.size())) {
                g_selected = static_cast<int>(row);
                Choose(g_selected);
            }
            return MRFROMSHORT(TRUE);
        }
        default:
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

bool WindowListCreate(HAB hab) {
    if (!WinRegisterClass(hab, kWindowListClass, WindowListProc, 0, 0)) return false;
    g_list = WinCreateWindow(HWND_DESKTOP, kWindowListClass, "Window List", 0, 0, 0, kListWidth,
                             kRowHeight, 0, HWND_BOTTOM, 0, nullptr, nullptr);
    return g_list != 0;
}

HWND WindowListShow() {
    if (!g_list) return 0;
    LoadEntries();
    if (!WinIsWindowVisible(g_list)) {
        HWND active = WinQueryActiveWindow(HWND_DESKTOP);
        g_previous = active != g_list ? active : 0;
        g_selected = 0;
    }
    if (g_selected >= static_cast<int>(g_entries.size())) g_selected = 0;
    LONG rows = g_entries.empty() ? 1 : static_cast<LONG>(g_entries.size());
    LONG cx = kListWidth, cy = rows * kRowHeight + 2 * kMargin;
    LONG scx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN),
         scy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    if (cy > scy) cy = scy;
    WinSetWindowPos(g_list, HWND_TOP, (scx - cx) / 2, (scy - cy) / 2, cx, cy,
                    SWP_MOVE | SWP_SIZE | SWP_ZORDER | SWP_SHOW | SWP_ACTIVATE);
    WinSetFocus(HWND_DESKTOP, g_list);
    WinInvalidateRect(g_list, nullptr, FALSE);
    return g_list;
}

}  // namespace pm::shell
