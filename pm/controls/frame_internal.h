// What the parts of the frame window share: its private window words beyond the documented
// ones, the sizes of its border and controls, and the frame operations each file provides.
#pragma once

#define INCL_WIN
#define INCL_GPI
#define INCL_DOSRESOURCES
#include <os2.h>

namespace pm::frame {

// Window data of WC_FRAME: the documented words (QWL_USER .. QWL_PSTATBLK), then the frame's
// own: its icon, the FCF_ flags it was made with, its accelerator table and state bits.
constexpr LONG kQwlIcon = 0x54;
constexpr LONG kQwlCreateFlags = 0x58;
constexpr LONG kQwlAccel = 0x5c;
constexpr LONG kQwlState = 0x60;
constexpr ULONG kFrameWindowData = 0x68;

// kQwlState bits.
constexpr ULONG kStateMaxBeforeMin = 0x0001;  // minimised from the maximised state
constexpr ULONG kStateHaveRestore = 0x0002;   // the QWS_ restore words hold a position

// The size of the minimised frame (the icon with a margin).
constexpr LONG kMinimizedSide = 40;

// The class of the min/max buttons (FID_MINMAX).
constexpr const char *kMinMaxClass = "#pm.minmax";

// Edge widths of the frame's border by its style (FS_SIZEBORDER, FS_DLGBORDER, FS_BORDER);
// none while the frame is an icon.
SIZEL BorderSize(HWND frame);
// The border of its frame styles, also while the frame is an icon (which has none).
SIZEL NormalBorderSize(HWND frame);
// The client rectangle within a frame rectangle (frameGiven) or the frame rectangle around a
// client rectangle, in the frame's layout as it is now.
bool CalcRect(HWND frame, RECTL &r, bool frameGiven);
// WM_QUERYFRAMECTLCOUNT and WM_FORMATFRAME as the frame answers them.
ULONG QueryFrameCtlCount(HWND frame);
ULONG FormatFrame(HWND frame, PSWP aswp, PRECTL client);
// Lays the controls and the client out again through the frame's own messages.
void UpdateLayout(HWND frame);

// Tracking: WM_QUERYTRACKINFO and WM_TRACKFRAME as the frame answers them; the edges a
// point of the border moves (TF_ flags, 0 when the point is not on a sizing border).
BOOL QueryTrackInfo(HWND frame, ULONG fs, PTRACKINFO pti);
// Where the button press that starts the next tracking of this thread went down (screen):
// the tracking measures the pointer's moves from there, however far the pointer is by the
// time the press is handled.
void SetTrackStart(HWND hwnd, MPARAM mp1);
BOOL TrackFrame(HWND frame, ULONG fs);
ULONG BorderEdgesAt(HWND frame, POINTL pt);

// Minimise, maximise, restore: the position a state change takes (WM_ADJUSTWINDOWPOS) and
// what the frame does after it (its controls shown or hidden).
void AdjustStateChange(HWND frame, PSWP pswp);
void AfterPosChange(HWND frame, const SWP *aswp);

// Painting of the frame: its border, the icon when minimised, the client's background.
void Paint(HWND frame);

// The frame's client, or 0.
inline HWND ClientOf(HWND frame) {
    return WinWindowFromID(frame, FID_CLIENT);
}
inline bool IsMinimized(HWND frame) {
    return (WinQueryWindowULong(frame, QWL_STYLE) & WS_MINIMIZED) != 0;
}
inline bool IsMaximized(HWND frame) {
    return (WinQueryWindowULong(frame, QWL_STYLE) & WS_MAXIMIZED) != 0;
}

// The accelerator translation a frame does for WM_TRANSLATEACCEL, and the translation of one
// table for a window.
BOOL TranslateForFrame(HWND frame, PQMSG q);
BOOL Translate(HACCEL haccel, HWND hwnd, PQMSG q);

// The system menu: made for FCF_SYSMENU, its items enabled as the frame's state allows
// before its pull-down opens.
void CreateSysMenu(HWND frame);
void InitSysMenu(HWND frame);

// Registration of the frame classes in a process (frame, title bar, min/max buttons).
void RegisterTitleBar(HAB hab);
void RegisterMinMax(HAB hab);

}  // namespace pm::frame
