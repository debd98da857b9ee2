// The window table in the session: window classes, windows with their geometry, z-order
// and words, enumerations and the desktop-wide focus, activation and capture state. The
// drawing code reads geometry, z-order and visibility from here under the session lock.
#pragma once

#include <cstdint>

#include "core/futex.h"
#include "core/handles.h"
#include "core/session.h"
#include "pm/win.h"

namespace pm {

constexpr uint32_t kMaxWindows = 16384;
constexpr uint32_t kMaxClasses = 512;
constexpr uint32_t kMaxEnums = 256;
constexpr uint32_t kWindowTextMax = 512;  // bytes of window text kept, NUL included
constexpr uint32_t kMaxWindowData = 128;  // bytes of class window data per window
constexpr uint32_t kClassNameMax = 64;
constexpr uint32_t kEnumMax = 1019;  // children one enumeration lists
// How deep windows nest: a top-level window (a child of the desktop or object window) is
// at depth 1. Creating or re-parenting a window deeper fails (PMERR_PARAMETER_OUT_OF_RANGE).
constexpr uint32_t kMaxWindowDepth = 1024;

// Table indices of the two windows every session has.
constexpr uint32_t kDesktopIndex = 1;
constexpr uint32_t kObjectIndex = 2;

enum WindowState : uint32_t { kWindowFree = 0, kWindowLive = 1, kWindowDying = 2 };

struct WindowClass {
    uint32_t used;
    int32_t pid;  // registering process; classes are private to it
    uint32_t style;
    uint32_t cbWindowData;
    uint64_t pfnwp;            // procedure, valid in `pid` only
    char name[kClassNameMax];  // "#N" for the predefined classes
};
static_assert(sizeof(WindowClass) == 88);

// One window. The fields under "fixed" never change while the slot keeps its reuse
// counter, so they may be read without the lock after checking the counter; everything
// else is read and written under the lock. Links are table indices (0: none).
struct Window {
    uint32_t gen;    // reuse counter, advanced when the slot is freed
    uint32_t state;  // WindowState
    // fixed
    uint32_t hmq;  // queue of the creating thread
    uint32_t hab;  // anchor block of the creating thread
    int32_t pid;
    int32_t sysTid;  // kernel thread id of the creating thread
    uint32_t tid;    // thread number within the process (1: main thread)
    uint32_t cls;    // class index
    // links and geometry
    uint32_t parent;                 // index
    uint32_t owner;                  // handle, checked when read
    uint32_t firstChild, lastChild;  // top and bottom of the children's z-order
    uint32_t next, prev;             // next lower / next higher sibling
    uint32_t id;
    uint32_t style;
    int32_t x, y, cx, cy;  // relative to the parent, origin at its lower left
    uint64_t pfnwp;        // current procedure, valid in `pid` only
    uint32_t textLen;
    uint32_t lastFocus;  // top-level windows: the window inside that had the focus last (handle)
    char text[kWindowTextMax];
    uint8_t words[kMaxWindowData];
};
static_assert(sizeof(Window) == 736);

struct WindowEnum {
    uint32_t gen;
    uint32_t used;
    int32_t pid;
    uint32_t count, pos;
    uint32_t items[kEnumMax];  // children handles captured at WinBeginEnumWindows
};

struct WindowTable {
    uint32_t focus;  // handles (0: none)
    uint32_t active;
    uint32_t capture;
    uint32_t lockUpdate;
    int32_t screenCx, screenCy;
    POINTL pointer;      // last known pointer position (screen)
    uint32_t nextFree;   // search start for a free slot
    uint32_t highWater;  // one past the highest index ever used
    // The active window before the last change of activation: the default processing of
    // WM_FOCUSCHANGE tells from it whether the window gaining the focus gains activation.
    uint32_t previousActive;
    uint32_t reserved[5];
    WindowClass classes[kMaxClasses];
    WindowEnum enums[kMaxEnums];
    Window windows[kMaxWindows];
};

inline WindowTable &Windows() {
    return SessionRegionAs<WindowTable, Region::Windows>();
}

inline uint32_t WindowHandle(const WindowTable &t, uint32_t index) {
    return index ? MakeHandle(HandleKind::Window, t.windows[index].gen, index) : 0;
}

// The table index of a live window handle (HWND_DESKTOP and HWND_OBJECT included), or 0.
// Needs the lock for a stable answer; the handle check itself is safe without it.
uint32_t WindowIndexOf(HWND hwnd);
// The same, recording PMERR_INVALID_HWND for WinGetLastError when the handle is no window.
uint32_t CheckedWindowIndex(HWND hwnd);

// How deep a window lies: 0 for the desktop and object windows, 1 for their children.
uint32_t WindowDepthLocked(uint32_t index);

// The class name a PCSZ stands for: "#N" for the predefined 0xFFFF00NN values; false for
// a name that is empty or too long.
bool ClassNameOf(PCSZ psz, char (&out)[kClassNameMax]);
// The class of that name registered by process `pid` (under the lock), or 0.
uint32_t FindClassLocked(int32_t pid, const char *name);

// Window table operations (under the lock unless said otherwise).
constexpr uint32_t kLinkBottom = 0xffffffffu;  // "behind" value: link at the bottom
// Allocates and links a window; 0 when the table is full.
uint32_t AllocWindowLocked(uint32_t parent, uint32_t cls, uint32_t behind);
void UnlinkWindowLocked(uint32_t index);
// Links a window as a child of `parent` behind sibling `behind` (0: at the top).
void RelinkWindowLocked(uint32_t index, uint32_t parent, uint32_t behind);
// Frees a window and its descendants without messages, with their posted messages, timers
// and the sends waiting for them.
void FreeWindowLocked(uint32_t index, Waker &waker);
void SetWindowTextLocked(uint32_t index, const char *text, size_t len);
// The window's current procedure (lock-free).
PFNWP WindowProcOf(uint32_t index);
// Whether the window belongs to the calling thread (lock-free).
bool IsOwnWindow(uint32_t index);

// Screen rectangle of a window (under the lock): its own rectangle mapped to the screen.
RECTL WindowScreenRect(uint32_t index);
// Whether the window and all its ancestors are visible (under the lock).
bool WindowReallyVisible(uint32_t index);

}  // namespace pm
