// The window list: entries that programs add for their frames, kept in the input state in
// the order they were added, listed by the desktop's window list and by automation, and
// released with the process that added them.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

#define INCL_WIN
#define INCL_WINSWITCHLIST
#include <os2.h>

#include "core/handles.h"
#include "core/process_info.h"
#include "input/input_state.h"
#include "wm/upcalls.h"

namespace pm {

namespace {

constexpr ULONG kSwitchFailed = 1;

HSWITCH HandleOf(const InputState &s, const SwitchSlot &e) {
    return MakeHandle(HandleKind::Switch, e.gen, static_cast<uint32_t>(&e - s.switches));
}

// The entry of a live switch handle (under the lock), or nullptr.
SwitchSlot *FromHandle(InputState &s, HSWITCH h) {
    int index = SlotOfHandle(HandleKind::Switch, h, kMaxSwitchEntries);
    if (index <= 0) return nullptr;  // slot 0 is never given out
    SwitchSlot &e = s.switches[index];
    if (!e.used || !HandleMatches(HandleKind::Switch, h, e.gen)) return nullptr;
    return &e;
}

// Copies an entry with a terminated title; a missing process id becomes the caller's.
void Store(SWCNTRL &dst, const SWCNTRL &src) {
    dst = src;
    std::snprintf(dst.szSwtitle, sizeof dst.szSwtitle, "%.*s", int(sizeof src.szSwtitle - 1),
                  src.szSwtitle);
    if (dst.idProcess == 0) dst.idProcess = static_cast<PID>(pm::CurrentPid());
}

// A process's switch entries go with it: as it leaves the session, or when the reaper
// finds it ended.
struct Installer {
    Installer() {
        AddProcessReleaseHandler([](int32_t pid) { InputReleaseProcess(pid); });
    }
} g_installer;

}  // namespace

void InputReleaseProcess(int pid) {
    if (!SessionHead() || pid <= 0) return;
    SessionLock lock;
    for (SwitchSlot &e : Input().switches)
        if (e.used && e.pid == pid) SwitchSlotFree(e);
}

}  // namespace pm

extern "C" {

PMAPI HSWITCH APIENTRY WinAddSwitchEntry(PSWCNTRL pswctl) {
    if (!pm::SessionHead() || !pswctl) return 0;
    pm::InputState &s = pm::Input();
    pm::SessionLock lock;
    for (uint32_t i = 1; i < pm::kMaxSwitchEntries; ++i) {
        pm::SwitchSlot &e = s.switches[i];
        if (e.used) continue;
        e.gen = pm::FirstGen(pm::HandleKind::Switch, e.gen);
        e.used = 1;
        e.pid = pm::CurrentPid();
        e.order = ++s.switchOrder;
        pm::Store(e.ctl, *pswctl);
        return pm::HandleOf(s, e);
    }
    return 0;
}

PMAPI ULONG APIENTRY WinRemoveSwitchEntry(HSWITCH hsw) {
    if (!pm::SessionHead()) return pm::kSwitchFailed;
    pm::InputState &s = pm::Input();
    pm::SessionLock lock;
    pm::SwitchSlot *e = pm::FromHandle(s, hsw);
    if (!e) return pm::kSwitchFailed;
    pm::SwitchSlotFree(*e);
    return 0;
}

PMAPI ULONG APIENTRY WinChangeSwitchEntry(HSWITCH hsw, PSWCNTRL pswctl) {
    if (!pm::SessionHead() || !pswctl) return pm::kSwitchFailed;
    pm::InputState &s = pm::Input();
    pm::SessionLock lock;
    pm::SwitchSlot *e = pm::FromHandle(s, hsw);
    if (!e) return pm::kSwitchFailed;
    pm::Store(e->ctl, *pswctl);
    return 0;
}

PMAPI ULONG APIENTRY WinQuerySwitchEntry(HSWITCH hsw, PSWCNTRL pswctl) {
    if (!pm::SessionHead() || !pswctl) return pm::kSwitchFailed;
    pm::InputState &s = pm::Input();
    pm::SessionLock lock;
    pm::SwitchSlot *e = pm::FromHandle(s, hsw);
    if (!e) return pm::kSwitchFailed;
    *pswctl = e->ctl;
    return 0;
}

PMAPI HSWITCH APIENTRY WinQuerySwitchHandle(HWND hwnd, PID pid) {
    if (!pm::SessionHead()) return 0;
    pm::InputState &s = pm::Input();
    pm::SessionLock lock;
    for (uint32_t i = 1; i < pm::kMaxSwitchEntries; ++i) {
        const pm::SwitchSlot &e = s.switches[i];
        if (!e.used) continue;
        if (hwnd ? e.ctl.hwnd == hwnd : (pid && e.ctl.idProcess == pid)) return pm::HandleOf(s, e);
    }
    return 0;
}

// Brings the entry's window to the top, shown and active (the window list's choice).
PMAPI ULONG APIENTRY WinSwitchToProgram(HSWITCH hswitch) {
    if (!pm::SessionHead()) return pm::kSwitchFailed;
    pm::InputState &s = pm::Input();
    HWND hwnd;
    {
        pm::SessionLock lock;
        pm::SwitchSlot *e = pm::FromHandle(s, hswitch);
        if (!e || (e->ctl.fbJump & SWL_NOTJUMPABLE)) return pm::kSwitchFailed;
        hwnd = e->ctl.hwnd;
    }
    if (!hwnd || !WinSetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_SHOW | SWP_ZORDER | SWP_ACTIVATE))
        return pm::kSwitchFailed;
    WinSetActiveWindow(HWND_DESKTOP, hwnd);
    return 0;
}

// Fills as many entries as the buffer holds, in the order they were added; returns the
// number of entries in the list.
PMAPI ULONG APIENTRY WinQuerySwitchList(HAB, PSWBLOCK pswblk, ULONG usDataLength) {
    if (!pm::SessionHead()) return 0;
    pm::InputState &s = pm::Input();
    std::vector<std::pair<uint32_t, SWENTRY>> entries;
    {
        pm::SessionLock lock;
        for (uint32_t i = 1; i < pm::kMaxSwitchEntries; ++i) {
            const pm::SwitchSlot &e = s.switches[i];
            if (e.used) entries.push_back({e.order, SWENTRY{pm::HandleOf(s, e), e.ctl}});
        }
    }
    std::sort(entries.begin(), entries.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    if (pswblk && usDataLength >= offsetof(SWBLOCK, aswentry)) {
        size_t room = (usDataLength - offsetof(SWBLOCK, aswentry)) / sizeof(SWENTRY);
        size_t n = std::min(room, entries.size());
        char *dst = reinterpret_cast<char *>(pswblk) + offsetof(SWBLOCK, aswentry);
        for (size_t i = 0; i < n; ++i)
            std::memcpy(dst + i * sizeof(SWENTRY), &entries[i].second, sizeof(SWENTRY));
        pswblk->cswentry = static_cast<ULONG>(n);
    }
    return static_cast<ULONG>(entries.size());
}
}
