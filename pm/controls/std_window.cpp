// WinCreateStdWindow: a frame with the controls its FCF_ flags ask for, the client window of
// the given class as FID_CLIENT, the cascaded position the desktop gives (FCF_SHELLPOSITION,
// before the client is made), a window list entry (FCF_TASKLIST), shown at the end when the
// frame style says so.
#include <cstdio>
#include <cstring>

#include <unistd.h>

#include "controls/frame_internal.h"

namespace pm::frame {
namespace {

// The FS_ styles that the FCF_ flags stand for.
ULONG StyleOfFlags(ULONG fcf) {
    ULONG fs = 0;
    if (fcf & FCF_SIZEBORDER) fs |= FS_SIZEBORDER;
    if (fcf & FCF_BORDER) fs |= FS_BORDER;
    if (fcf & FCF_DLGBORDER) fs |= FS_DLGBORDER;
    if (fcf & FCF_ICON) fs |= FS_ICON;
    if (fcf & FCF_ACCELTABLE) fs |= FS_ACCELTABLE;
    if (fcf & FCF_SHELLPOSITION) fs |= FS_SHELLPOSITION;
    if (fcf & FCF_TASKLIST) fs |= FS_TASKLIST;
    if (fcf & FCF_NOBYTEALIGN) fs |= FS_NOBYTEALIGN;
    if (fcf & FCF_NOMOVEWITHOWNER) fs |= FS_NOMOVEWITHOWNER;
    if (fcf & FCF_SYSMODAL) fs |= FS_SYSMODAL;
    if (fcf & FCF_SCREENALIGN) fs |= FS_SCREENALIGN;
    if (fcf & FCF_MOUSEALIGN) fs |= FS_MOUSEALIGN;
    if (fcf & FCF_AUTOICON) fs |= FS_AUTOICON;
    return fs;
}

// The place the desktop gives a new frame: five eighths of the screen, cascaded down from the
// top left by the number of frames already on it.
RECTL ShellPosition(HWND parent, HWND self) {
    RECTL p;
    WinQueryWindowRect(parent, &p);
    int frames = 0;
    HENUM e = WinBeginEnumWindows(parent);
    for (HWND h; (h = WinGetNextWindow(e)) != 0;) {
        char cls[8] = "";
        if (h != self && WinQueryClassName(h, sizeof cls, cls) && std::strcmp(cls, "#1") == 0)
            ++frames;
    }
    WinEndEnumWindows(e);
    LONG cx = p.xRight * 5 / 8, cy = p.yTop * 5 / 8;
    LONG step = WinQuerySysValue(HWND_DESKTOP, SV_CYTITLEBAR) + 4;
    LONG k = frames % 10;
    LONG x = 16 + k * step, top = p.yTop - 16 - k * step;
    return RECTL{x, top - cy, x + cx, top};
}

}  // namespace
}  // namespace pm::frame

using namespace pm::frame;

PM_EXTERN_C PMAPI HWND APIENTRY WinCreateStdWindow(HWND hwndParent, ULONG flStyle,
                                                   PULONG pflCreateFlags, PCSZ pszClientClass,
                                                   PCSZ pszTitle, ULONG styleClient, HMODULE hmod,
                                                   ULONG idResources, PHWND phwndClient) {
    if (phwndClient) *phwndClient = 0;
    ULONG fcf = pflCreateFlags ? *pflCreateFlags : 0;
    FRAMECDATA fcd{};
    fcd.cb = sizeof fcd;
    fcd.flCreateFlags = fcf;
    fcd.hmodResources = hmod;
    fcd.idResources = static_cast<USHORT>(idResources);
    ULONG style = (flStyle & ~WS_VISIBLE) | StyleOfFlags(fcf);
    HWND frame = WinCreateWindow(hwndParent, WC_FRAME, pszTitle ? pszTitle : "", style, 0, 0, 0, 0,
                                 0, HWND_TOP, idResources, &fcd, nullptr);
    if (!frame) return 0;
    if (fcf & FCF_SHELLPOSITION) {
        RECTL r = ShellPosition(WinQueryWindow(frame, QW_PARENT), frame);
        WinSetWindowPos(frame, HWND_TOP, r.xLeft, r.yBottom, r.xRight - r.xLeft, r.yTop - r.yBottom,
                        SWP_MOVE | SWP_SIZE | SWP_ZORDER);
    }
    if (pszClientClass &&
        (reinterpret_cast<uintptr_t>(pszClientClass) >> 16 == 0xffff || *pszClientClass)) {
        HWND client = WinCreateWindow(frame, pszClientClass, nullptr, styleClient | WS_VISIBLE, 0,
                                      0, 0, 0, frame, HWND_BOTTOM, FID_CLIENT, nullptr, nullptr);
        if (!client) {
            WinDestroyWindow(frame);
            return 0;
        }
        if (phwndClient) *phwndClient = client;
    }
    if (fcf & FCF_TASKLIST) {
        SWCNTRL sw{};
        sw.hwnd = frame;
        sw.idProcess = static_cast<PID>(getpid());
        sw.uchVisibility = SWL_VISIBLE;
        sw.fbJump = SWL_JUMPABLE;
        std::snprintf(sw.szSwtitle, sizeof sw.szSwtitle, "%.*s", MAXNAMEL,
                      pszTitle ? pszTitle : "");
        WinAddSwitchEntry(&sw);
    }
    // The client finds its frame in place already, so what its WM_CREATE does to the frame's
    // position and size stands.
    UpdateLayout(frame);
    if (flStyle & WS_VISIBLE)
        WinSetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ZORDER | SWP_ACTIVATE);
    return frame;
}
