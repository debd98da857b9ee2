// The window list of the desktop (Ctrl+Esc): a window of the display thread listing the
// visible window-list entries; Up and Down choose, Enter or a click switches to the chosen
// program, Esc closes the list.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#define INCL_WIN
#define INCL_GPI
#define INCL_WINSWITCHLIST
#include <os2.h>

#include "display.h"

namespace pm::display {

namespace {

constexpr char kClass[] = "PmWindowList";
constexpr LONG kWidth = 320;
constexpr LONG kLine = 20;
constexpr LONG kTitle = 24;

struct ListState {
    HWND hwnd = 0;
    std::vector<SWENTRY> entries;
    int chosen = 0;
};
ListState g_list;

std::vector<SWENTRY> VisibleEntries() {
    ULONG n = WinQuerySwitchList(0, nullptr, 0);
    std::vector<char> buf(sizeof(ULONG) + (n + 1) * sizeof(SWENTRY));
    auto *blk = reinterpret_cast<PSWBLOCK>(buf.data());
    WinQuerySwitchList(0, blk, static_cast<ULONG>(buf.size()));
    std::vector<SWENTRY> out;
    for (ULONG i = 0; i < blk->cswentry; ++i) {
        SWENTRY e;
        std::memcpy(&e, buf.data() + offsetof(SWBLOCK, aswentry) + i * sizeof(SWENTRY), sizeof e);
        if (!(e.swctl.uchVisibility & SWL_INVISIBLE)) out.push_back(e);
    }
    return out;
}

void Close() {
    HWND h = g_list.hwnd;
    g_list.hwnd = 0;
    if (h) WinDestroyWindow(h);
}

void Choose() {
    if (g_list.chosen < 0 || g_list.chosen >= int(g_list.entries.size())) return Close();
    HSWITCH h = g_list.entries[g_list.chosen].hswitch;
    Close();
    WinSwitchToProgram(h);
}

void Paint(HWND hwnd) {
    HPS hps = WinBeginPaint(hwnd, 0, nullptr);
    RECTL r;
    WinQueryWindowRect(hwnd, &r);
    WinDrawBorder(hps, &r, 2, 2, SYSCLR_WINDOWFRAME, SYSCLR_DIALOGBACKGROUND, DB_INTERIOR | DB_DLGBORDER);
    RECTL title{2, r.yTop - kTitle, r.xRight - 2, r.yTop - 2};
    WinDrawText(hps, -1, const_cast<PCH>("Window List"), &title, SYSCLR_ACTIVETITLETEXT,
                SYSCLR_ACTIVETITLE, DT_CENTER | DT_VCENTER | DT_ERASERECT);
    for (int i = 0; i < int(g_list.entries.size()); ++i) {
        LONG top = r.yTop - kTitle - 4 - i * kLine;
        RECTL line{6, top - kLine, r.xRight - 6, top};
        bool on = i == g_list.chosen;
        WinDrawText(hps, -1, g_list.entries[i].swctl.szSwtitle, &line,
                    on ? SYSCLR_HILITEFOREGROUND : SYSCLR_WINDOWTEXT,
                    on ? SYSCLR_HILITEBACKGROUND : SYSCLR_DIALOGBACKGROUND, DT_VCENTER | DT_ERASERECT);
    }
    WinEndPaint(hps);
}

MRESULT EXPENTRY ListProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
    case WM_PAINT: Paint(hwnd); return 0;
    case WM_CHAR: {
        USHORT fs = SHORT1FROMMP(mp1);
        if (fs & KC_KEYUP) return MRFROMLONG(TRUE);
        USHORT vk = SHORT2FROMMP(mp2);
        int n = int(g_list.entries.size());
        if (vk == VK_UP || vk == VK_DOWN) {
            if (n) g_list.chosen = (g_list.chosen + (vk == VK_UP ? n - 1 : 1)) % n;
            WinInvalidateRect(hwnd, nullptr, FALSE);
        } else if (vk == VK_NEWLINE || vk == VK_ENTER) {
            Choose();
        } else if (vk == VK_ESC) {
            Close();
        }
        return MRFROMLONG(TRUE);
    }
    case WM_BUTTON1DOWN: {
        RECTL r;
        WinQueryWindowRect(hwnd, &r);
        LONG y = SHORT(SHORT2FROMMP(mp1));
        int i = int((r.yTop - kTitle - 4 - y) / kLine);
        if (y < r.yTop - kTitle - 4 && i >= 0 && i < int(g_list.entries.size())) {
            g_list.chosen = i;
            Choose();
        }
        return MRFROMLONG(TRUE);
    }
    default: return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

}  // namespace

void ShowWindowList(HAB hab) {
    WinRegisterClass(hab, kClass, ListProc, 0, 0);  // again after a new join: classes are per join
    Close();
    g_list.entries = VisibleEntries();
    g_list.chosen = 0;
    LONG cx = WinQuerySysValue(HWND_DESKTOP, SV_CXSCREEN), cy = WinQuerySysValue(HWND_DESKTOP, SV_CYSCREEN);
    LONG h = kTitle + 8 + LONG(g_list.entries.size() ? g_list.entries.size() : 1) * kLine;
    g_list.hwnd = WinCreateWindow(HWND_DESKTOP, kClass, "Window List", 0, (cx - kWidth) / 2,
                                  (cy - h) / 2, kWidth, h, 0, HWND_TOP, 0, nullptr, nullptr);
    if (!g_list.hwnd) return;
    WinSetWindowPos(g_list.hwnd, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ZORDER);
    WinSetFocus(HWND_DESKTOP, g_list.hwnd);
}

HWND WindowListWindow() { return g_list.hwnd; }

}  // namespace pm::display
