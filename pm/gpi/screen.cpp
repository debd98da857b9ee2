// The screen state: initialisation by pmshell, release of an ended process's pointers,
// the pointer position kept by the input routing, and alarms.
#include "gpi/screen.h"

#include <algorithm>
#include <unistd.h>

#define INCL_WIN
#define INCL_GPI
#include <os2.h>

#include "wm/upcalls.h"
#include "wm/window_table.h"
#include "gpi/colors.h"
#include "gpi/pointers.h"

namespace pm {

namespace {

constexpr uint32_t kScreenInitialising = 0x54494e49u;  // "INIT"

void InitialiseScreen(ScreenState &s, int32_t cx, int32_t cy) {
    s.cx = std::clamp<int32_t>(cx, 1, kMaxScreenSide);
    s.cy = std::clamp<int32_t>(cy, 1, kMaxScreenSide);
    uint32_t bg = 0;
    ColorFromIndex(SYSCLR_BACKGROUND, true, bg);
    std::fill(s.framebuffer, s.framebuffer + size_t(s.cx) * s.cy, bg);
    PointersSessionInit(s);
    s.pointer = s.systemPointers[SPTR_ARROW];
    s.pointerX = s.cx / 2;
    s.pointerY = s.cy / 2;
    __atomic_store_n(&s.magic, kScreenMagic, __ATOMIC_RELEASE);
    ScreenTouch(s);
}

// The screen once it is initialised: by this call when nobody has begun (the claim on the
// magic word keeps the work outside the session lock), else after waiting for whoever has.
ScreenState *ScreenReady(int32_t cx, int32_t cy) {
    if (!SessionHead()) return nullptr;
    auto &s = SessionRegionAs<ScreenState, Region::Screen>();
    uint32_t m = __atomic_load_n(&s.magic, __ATOMIC_ACQUIRE);
    if (m == kScreenMagic) return &s;
    uint32_t expected = 0;
    if (m == 0 && __atomic_compare_exchange_n(&s.magic, &expected, kScreenInitialising, false,
                                              __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE)) {
        InitialiseScreen(s, cx, cy);
        return &s;
    }
    for (int i = 0; i < 2000; ++i) {
        if (__atomic_load_n(&s.magic, __ATOMIC_ACQUIRE) == kScreenMagic) return &s;
        usleep(1000);
    }
    return nullptr;
}

}  // namespace

ScreenState *Screen() {
    if (!SessionHead()) return nullptr;
    auto &s = SessionRegionAs<ScreenState, Region::Screen>();
    if (__atomic_load_n(&s.magic, __ATOMIC_ACQUIRE) == kScreenMagic) return &s;
    // A desktop whose shell did not initialise the screen gets it at first use, in the
    // size the window manager was given.
    const WindowTable &t = Windows();
    return ScreenReady(t.screenCx > 0 ? t.screenCx : kDefaultScreenCx,
                       t.screenCy > 0 ? t.screenCy : kDefaultScreenCy);
}

bool ScreenSessionInit(int32_t cx, int32_t cy) {
    return ScreenReady(cx, cy) != nullptr;
}

void ScreenReleaseProcess(int pid) {
    ScreenState *s = Screen();
    if (!s || pid <= 0) return;
    SessionLock lock;
    PointersReleaseProcess(*s, pid);
}

namespace {
struct Installer {
    Installer() {
        AddProcessReleaseHandler([](int32_t pid) { ScreenReleaseProcess(pid); });
    }
} g_installer;
}  // namespace

void ScreenSetPointerPos(int32_t x, int32_t y) {
    ScreenState *s = Screen();
    if (!s) return;
    SessionLock lock;
    s->pointerX = std::clamp<int32_t>(x, 0, s->cx - 1);
    s->pointerY = std::clamp<int32_t>(y, 0, s->cy - 1);
    ++s->pointerSeq;
    Windows().pointer = POINTL{s->pointerX, s->pointerY};  // what queued messages carry in ptl
}

long ScreenAlarmCount(unsigned kind) {
    ScreenState *s = Screen();
    if (!s || kind > WA_ERROR) return -1;
    SessionLock lock;
    return static_cast<long>(s->alarms[kind]);
}

}  // namespace pm

extern "C" {

PMAPI BOOL APIENTRY WinAlarm(HWND, ULONG rgfType) {
    pm::ScreenState *s = pm::Screen();
    if (!s || rgfType > WA_ERROR) return FALSE;
    pm::SessionLock lock;
    ++s->alarms[rgfType];
    s->lastAlarm = rgfType;
    __atomic_add_fetch(&s->alarmSeq, 1, __ATOMIC_RELEASE);
    return TRUE;
}

PMAPI BOOL APIENTRY WinSetPointerPos(HWND, LONG x, LONG y) {
    if (!pm::Screen()) return FALSE;
    pm::ScreenSetPointerPos(x, y);
    return TRUE;
}

PMAPI BOOL APIENTRY WinQueryPointerPos(HWND, PPOINTL pptl) {
    pm::ScreenState *s = pm::Screen();
    if (!s || !pptl) return FALSE;
    pm::SessionLock lock;
    pptl->x = s->pointerX;
    pptl->y = s->pointerY;
    return TRUE;
}
}
