// Hooks: WinSetHook / WinReleaseHook record installations in the session; the hooked
// thread runs them itself, finding each procedure in its own copy of the hook's module
// (loaded on first use). Each thread caches the hooks that apply to it and rebuilds the
// cache only when the table's version changes, so a walk that matches nothing is cheap.
#include <algorithm>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "wm/hook_table.h"
#include "dos/module.h"
#include "core/process_info.h"
#include "wm/process.h"
#include "wm/queue_table.h"
#include "wm/thread_state.h"

namespace pm {

namespace {
constexpr unsigned kCachedHooks = 64;

struct HookCache {
    uint32_t epoch = 0;
    uint32_t version = ~0u;
    HMQ hmq = 0;
    unsigned count[2] = {};
    void *procs[2][kCachedHooks] = {};
};
thread_local HookCache t_cache;

// Procedures of this process, by installation (index, serial); nullptr when the module
// could not be loaded. Each entry holds one hook reference on its module.
struct LoadedHook {
    HMODULE hmod;
    void *proc;
};
std::mutex g_loadedMutex;
std::map<std::pair<uint32_t, uint32_t>, LoadedHook> g_loaded;
uint32_t g_loadedEpoch = 0;  // the join the entries belong to

struct Wanted {
    uint32_t index, serial, hmod;
    int type;
    bool queueHook;
    uint64_t offset;
};

void RemoveHookLocked(uint32_t i) {
    HookTable &h = Hooks();
    HookEntry &e = h.hooks[i];
    if (!e.used) return;
    --h.count[e.type];
    e = HookEntry{};
    __atomic_add_fetch(&h.version, 1, __ATOMIC_RELEASE);
}

void RebuildCache() {
    ThreadState &self = Self();
    HookTable &h = Hooks();
    std::vector<Wanted> wanted;
    std::vector<std::pair<uint32_t, uint32_t>> live;
    uint32_t version;
    {
        SessionLock lock;
        version = __atomic_load_n(&h.version, __ATOMIC_ACQUIRE);
        for (uint32_t i = 1; i < kMaxHooks; ++i) {
            const HookEntry &e = h.hooks[i];
            if (!e.used) continue;
            live.emplace_back(i, e.serial);
            if (e.hmq && e.hmq != self.hmq) continue;
            if (!e.hmq && !self.hmq) continue;
            if (!e.hmod && e.installerPid != CurrentPid())
                continue;  // a procedure of the installer's program
            wanted.push_back(Wanted{i, e.serial, e.hmod, e.type, e.hmq != 0, e.offset});
        }
    }
    // Queue hooks before system-wide ones, newest first within each.
    std::sort(wanted.begin(), wanted.end(), [](const Wanted &a, const Wanted &b) {
        if (a.queueHook != b.queueHook) return a.queueHook;
        return a.serial > b.serial;
    });
    HookCache cache;
    cache.epoch = JoinEpoch();
    cache.version = version;
    cache.hmq = self.hmq;
    {
        std::lock_guard<std::mutex> guard(g_loadedMutex);
        if (g_loadedEpoch != cache.epoch) {
            g_loaded.clear();  // entries of an earlier session
            g_loadedEpoch = cache.epoch;
        }
        // Installations that are gone give their module reference back.
        for (auto it = g_loaded.begin(); it != g_loaded.end();) {
            if (!std::binary_search(live.begin(), live.end(), it->first)) {
                if (it->second.hmod && it->second.proc) ModuleReleaseHookRef(it->second.hmod);
                it = g_loaded.erase(it);
            } else {
                ++it;
            }
        }
        for (const Wanted &w : wanted) {
            auto key = std::make_pair(w.index, w.serial);
            auto it = g_loaded.find(key);
            if (it == g_loaded.end()) {
                void *proc = nullptr;
                if (!w.hmod) {
                    proc = reinterpret_cast<void *>(w.offset);
                } else if (void *base = ModuleLoadForHook(w.hmod)) {
                    proc = static_cast<char *>(base) + w.offset;
                }
                it = g_loaded.emplace(key, LoadedHook{w.hmod, proc}).first;
            }
            // A procedure installed more than once (two monitors on one queue) is called
            // once per message; each installation is still released on its own.
            void *proc = it->second.proc;
            unsigned &n = cache.count[w.type];
            if (!proc || std::find(cache.procs[w.type], cache.procs[w.type] + n, proc) !=
                             cache.procs[w.type] + n)
                continue;
            if (n < kCachedHooks) cache.procs[w.type][n++] = proc;
        }
    }
    t_cache = cache;
}

// The hooks of one type for the calling thread, current with the table.
const HookCache &CurrentCache() {
    uint32_t v = __atomic_load_n(&Hooks().version, __ATOMIC_ACQUIRE);
    if (v != t_cache.version || t_cache.hmq != Self().hmq || t_cache.epoch != JoinEpoch())
        RebuildCache();
    return t_cache;
}

// Finds the installation matching a WinReleaseHook call (under the lock).
uint32_t FindHookLocked(HMQ hmq, LONG type, uint64_t offset, HMODULE hmod) {
    HookTable &h = Hooks();
    uint32_t best = 0;
    for (uint32_t i = 1; i < kMaxHooks; ++i) {
        const HookEntry &e = h.hooks[i];
        if (e.used && e.type == type && e.hmq == hmq && e.hmod == hmod && e.offset == offset &&
            e.installerPid == CurrentPid() && (!best || e.serial > h.hooks[best].serial))
            best = i;
    }
    return best;
}

// The recorded form of a procedure: its offset in the module, or its address for hmod 0.
bool HookOffset(PFN pfn, HMODULE hmod, uint64_t *offset) {
    uint64_t addr = reinterpret_cast<uint64_t>(pfn);
    if (!hmod) {
        *offset = addr;
        return true;
    }
    void *base = ModuleBase(hmod);
    if (!base || addr < reinterpret_cast<uint64_t>(base)) return false;
    *offset = addr - reinterpret_cast<uint64_t>(base);
    return true;
}

bool ResolveHookQueue(HMQ &hmq) {
    if (hmq == HMQ_CURRENT) {
        hmq = Self().hmq;
        return hmq != 0;  // not "every queue" for a thread without one
    }
    return hmq == 0 || QueueIndexOf(hmq) != 0;
}
}  // namespace

bool HooksMayApply(int type) {
    if (!InSession()) return false;
    return __atomic_load_n(&Hooks().count[type], __ATOMIC_RELAXED) != 0;
}

bool RunInputHooks(QMSG *qmsg, ULONG fs) {
    ThreadState &self = Self();
    // A hook procedure that reads the queue itself does not call the hooks again.
    if (self.inInputHook) return false;
    const HookCache &cache = CurrentCache();
    unsigned n = cache.count[HK_INPUT];
    if (!n) return false;
    void *procs[kCachedHooks];
    for (unsigned k = 0; k < n; ++k) procs[k] = cache.procs[HK_INPUT][k];
    uint32_t mark = self.sendMark;
    ++self.inInputHook;
    self.sendMark = kSentByHook;
    bool discard = false;
    for (unsigned k = 0; k < n && !discard; ++k)
        discard = reinterpret_cast<PFNINPUTHOOK>(procs[k])(self.hab, qmsg, fs) != FALSE;
    self.sendMark = mark;
    --self.inInputHook;
    return discard;
}

void RunSendHooks(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2, bool interTask, uint32_t mark) {
    ThreadState &self = Self();
    if (mark == kSentByHookOfHook) return;
    const HookCache &cache = CurrentCache();
    unsigned n = cache.count[HK_SENDMSG];
    if (!n) return;
    void *procs[kCachedHooks];
    for (unsigned k = 0; k < n; ++k) procs[k] = cache.procs[HK_SENDMSG][k];
    // Every sender here uses the 32-bit interface.
    SMHSTRUCT smh{mp2, mp1, msg, hwnd, PM_MODEL_2X};
    // What the hook procedures send is marked: one level further for a message that a hook
    // procedure sent.
    uint32_t outer = self.sendMark;
    self.sendMark = mark == kSentByProgram ? kSentByHook : kSentByHookOfHook;
    for (unsigned k = 0; k < n; ++k) {
        SMHSTRUCT copy = smh;  // each hook sees the message as sent
        reinterpret_cast<PFNSENDMSGHOOK>(procs[k])(self.hab, &copy, interTask ? TRUE : FALSE);
    }
    self.sendMark = outer;
}

void ReleaseHooksOfProcessLocked(int32_t pid) {
    HookTable &h = Hooks();
    for (uint32_t i = 1; i < kMaxHooks; ++i)
        if (h.hooks[i].used && h.hooks[i].installerPid == pid) RemoveHookLocked(i);
}

void ReleaseHooksOfQueueLocked(uint32_t hmq) {
    HookTable &h = Hooks();
    for (uint32_t i = 1; i < kMaxHooks; ++i)
        if (h.hooks[i].used && h.hooks[i].hmq == hmq) RemoveHookLocked(i);
}

}  // namespace pm

using namespace pm;

namespace {

// Checks the hook type and procedure of WinSetHook / WinReleaseHook and finds the
// procedure's offset in its module; false with the error set when they are not valid.
bool CheckHookArgs(LONG iHook, PFN pfnHook, HMODULE hmod, uint64_t *offset) {
    if ((iHook != HK_INPUT && iHook != HK_SENDMSG) || !pfnHook) {
        SetError(PMERR_INVALID_HOOK);
        return false;
    }
    if (!HookOffset(pfnHook, hmod, offset)) {
        SetError(PMERR_HOOK_MODULE_NOT_FOUND);
        return false;
    }
    return true;
}

}  // namespace

PM_EXTERN_C PMAPI BOOL APIENTRY WinSetHook(HAB hab, HMQ hmq, LONG iHook, PFN pfnHook,
                                           HMODULE hmod) {
    if (!InSession() || !Self().thread) {
        SetError(PMERR_INVALID_HAB);
        return FALSE;
    }
    uint64_t offset;
    if (!CheckHookArgs(iHook, pfnHook, hmod, &offset)) return FALSE;
    SessionLock lock;
    if (!ResolveHookQueue(hmq)) {
        SetError(PMERR_INVALID_HMQ);
        return FALSE;
    }
    HookTable &h = Hooks();
    for (uint32_t i = 1; i < kMaxHooks; ++i) {
        HookEntry &e = h.hooks[i];
        if (e.used) continue;
        e.used = 1;
        e.serial = ++h.nextSerial;
        e.type = iHook;
        e.hmq = hmq;
        e.hmod = hmod;
        e.installerPid = CurrentPid();
        e.installerHab = hab ? hab : Self().hab;
        e.offset = offset;
        ++h.count[iHook];
        __atomic_add_fetch(&h.version, 1, __ATOMIC_RELEASE);
        return TRUE;
    }
    SetError(PMERR_PARAMETER_OUT_OF_RANGE);
    return FALSE;
}

PM_EXTERN_C PMAPI BOOL APIENTRY WinReleaseHook(HAB, HMQ hmq, LONG iHook, PFN pfnHook,
                                               HMODULE hmod) {
    if (!InSession()) return FALSE;
    uint64_t offset;
    if (!CheckHookArgs(iHook, pfnHook, hmod, &offset)) return FALSE;
    SessionLock lock;
    if (hmq == HMQ_CURRENT && !(hmq = Self().hmq)) {
        SetError(PMERR_INVALID_HMQ);
        return FALSE;
    }
    uint32_t i = FindHookLocked(hmq, iHook, offset, hmod);
    if (!i) {
        SetError(PMERR_INVALID_HOOK);
        return FALSE;
    }
    RemoveHookLocked(i);
    return TRUE;
}
