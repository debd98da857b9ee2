// Modules: NAME.so files found on the module path, loaded with dlopen, known to the whole
// session under one handle per file (the same number in every process), with per-process
// reference counts in the session so that an ended process's references can be released.
#include "dos/module.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <mutex>
#include <pthread.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/handles.h"
#include "core/process_info.h"
#include "core/session.h"
#include "dos/dos_tables.h"
#include "dos/sharedmem.h"
#include "pm/dos.h"

namespace pm {

namespace {

// What this process knows of one module slot. `hmod` and `base` are read without the lock
// (ModuleBase is on the hook path); everything is written under g_local.
struct LocalModule {
    std::atomic<HMODULE> hmod{0};
    std::atomic<void *> base{nullptr};
    void *dl = nullptr;
    const PMEXPORT *exports = nullptr;  // the module's PM_MODULE_EXPORTS table, if any
    const char *description = nullptr;  // its PM_MODULE_DESCRIPTION text, if any
    uint32_t loads = 0;
    uint32_t hooks = 0;
    bool pinned = false;  // loaded for a hook: stays mapped until the process ends
};

// What the loader tells of a freshly loaded image; found before any lock is taken, since
// the loader's own lock may be held by a thread whose module constructor calls the layer.
struct ImageInfo {
    void *base = nullptr;
    const PMEXPORT *exports = nullptr;
    const char *description = nullptr;
};

// Guards g_locals; always taken before the session lock, never held across a call of the
// loader (dlopen, dlclose, dlsym, dladdr: module constructors and destructors may call
// back into the layer while the loader holds its lock).
std::mutex g_local;
LocalModule g_locals[kMaxModules];

void Trace(const char *fmt, const char *a, const char *b) {
    if (std::getenv("PM_TRACE")) {
        std::fprintf(stderr, "pm: ");
        std::fprintf(stderr, fmt, a, b);
        std::fputc('\n', stderr);
    }
}

HMODULE HandleOf(unsigned slot, const ModuleEntry &e) {
    return MakeHandle(HandleKind::Module, e.reuse, slot);
}

// The slot a module handle names, or -1 when it cannot name one.
int SlotOf(HMODULE hmod) {
    return SlotOfHandle(HandleKind::Module, hmod, kMaxModules);
}

// The session entry of a live handle (session lock held), or nullptr for a stale one.
ModuleEntry *LiveEntry(ModuleTable &t, HMODULE hmod) {
    int slot = SlotOf(hmod);
    if (slot < 0) return nullptr;
    ModuleEntry &e = t.modules[slot];
    if (!e.inUse || !HandleMatches(HandleKind::Module, hmod, e.reuse)) return nullptr;
    return &e;
}

void FreeEntry(ModuleEntry &e) {
    uint32_t reuse = NextGen(HandleKind::Module, e.reuse);
    std::memset(&e, 0, sizeof e);
    e.reuse = reuse;
}

// Drops `loads` and `hooks` references of one process (session lock held).
void DropRefs(ModuleTable &t, ModuleRef &r, uint32_t loads, uint32_t hooks) {
    ModuleEntry &e = t.modules[r.entry];
    r.loads -= loads;
    r.hooks -= hooks;
    e.refs -= (loads + hooks) <= e.refs ? loads + hooks : e.refs;
    if (r.loads == 0 && r.hooks == 0) t.refs.Drop(r);
    if (e.inUse && e.refs == 0) FreeEntry(e);
}

// Module names are plain: letters, digits, '_', '-' and '$'; no path, no extension.
bool IsPlainModuleName(const char *name) {
    size_t n = std::strlen(name);
    if (n == 0 || n >= kModuleNameMax) return false;
    for (size_t i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (!std::isalnum(c) && c != '_' && c != '-' && c != '$') return false;
    }
    return true;
}

std::string Upper(const char *s) {
    std::string u(s);
    for (char &c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

std::string Lower(const char *s) {
    std::string u(s);
    for (char &c : u) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return u;
}

std::string ExecutableDirectory() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return std::string();
    buf[n] = '\0';
    char *slash = std::strrchr(buf, '/');
    if (!slash) return std::string();
    if (slash == buf) return "/";
    *slash = '\0';
    return buf;
}

// The directories searched for modules: the absolute entries of PM_LIBPATH (separated by
// ':' or ';') when it is set, else the running executable's directory. Relative entries
// and the current directory are never searched.
std::vector<std::string> ModuleSearchPath() {
    std::vector<std::string> dirs;
    const char *env = std::getenv("PM_LIBPATH");
    if (env && *env) {
        std::string entry;
        for (const char *p = env;; ++p) {
            if (*p == ':' || *p == ';' || *p == '\0') {
                if (!entry.empty() && entry[0] == '/') dirs.push_back(entry);
                entry.clear();
                if (*p == '\0') break;
            } else {
                entry += *p;
            }
        }
        return dirs;
    }
    std::string exe = ExecutableDirectory();
    if (!exe.empty()) dirs.push_back(exe);
    return dirs;
}

// Finds NAME.so on the module path (the name as given, then in upper and in lower case)
// and gives its canonical path.
bool FindModuleFile(const char *name, std::string &path) {
    const std::string candidates[] = {name, Upper(name), Lower(name)};
    for (const std::string &dir : ModuleSearchPath()) {
        for (const std::string &c : candidates) {
            std::string file = dir + "/" + c + ".so";
            struct stat st {};
            if (stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
            char real[PATH_MAX];
            if (!realpath(file.c_str(), real)) continue;
            if (std::strlen(real) >= kModulePathMax) continue;
            path = real;
            return true;
        }
    }
    return false;
}

// The base address of a loaded image: the start of its mapping, as dladdr reports it.
void *ImageBase(void *dl) {
    struct link_map *lm = nullptr;
    if (dlinfo(dl, RTLD_DI_LINKMAP, &lm) != 0 || !lm) return nullptr;
    Dl_info info{};
    if (lm->l_ld && dladdr(lm->l_ld, &info) && info.dli_fbase) return info.dli_fbase;
    return reinterpret_cast<void *>(lm->l_addr);
}

void *ProgramBase() {
    static void *base = [] {
        void *self = dlopen(nullptr, RTLD_NOW);
        return self ? ImageBase(self) : nullptr;
    }();
    return base;
}

// A symbol defined by the module image itself (not by a library it depends on).
void *OwnSymbol(void *dl, void *base, const char *name) {
    void *sym = dlsym(dl, name);
    if (!sym) return nullptr;
    Dl_info info{};
    if (!dladdr(sym, &info) || info.dli_fbase != base) return nullptr;
    return sym;
}

ImageInfo Inspect(void *dl) {
    ImageInfo info;
    info.base = ImageBase(dl);
    info.exports = static_cast<const PMEXPORT *>(OwnSymbol(dl, info.base, "PmModuleExports"));
    info.description = static_cast<const char *>(OwnSymbol(dl, info.base, "PmModuleDescription"));
    return info;
}

// The dlopen handle and base of a module this process has loaded (g_local held).
LocalModule *Loaded(HMODULE hmod) {
    int slot = SlotOf(hmod);
    if (slot < 0) return nullptr;
    LocalModule &l = g_locals[slot];
    if (l.hmod.load(std::memory_order_relaxed) != hmod || !l.dl) return nullptr;
    return &l;
}

void ClearLocal(LocalModule &l) {
    l.hmod.store(0, std::memory_order_release);
    l.base.store(nullptr, std::memory_order_release);
    l.dl = nullptr;
    l.exports = nullptr;
    l.description = nullptr;
    l.loads = 0;
    l.hooks = 0;
    l.pinned = false;
}

// Records one more reference of this process on the module at `path` and gives its handle
// (session lock taken here). 0 when the session tables are full.
HMODULE AddSessionRef(ModuleTable &t, const char *path, const char *name, bool hook) {
    SessionLock lock;
    int slot = -1, freeSlot = -1;
    for (unsigned i = 0; i < kMaxModules; ++i) {
        ModuleEntry &e = t.modules[i];
        if (e.inUse && std::strcmp(e.path, path) == 0) {
            slot = static_cast<int>(i);
            break;
        }
        if (!e.inUse && freeSlot < 0) freeSlot = static_cast<int>(i);
    }
    bool created = false;
    if (slot < 0) {
        if (freeSlot < 0) return 0;
        slot = freeSlot;
        ModuleEntry &e = t.modules[slot];
        e.inUse = 1;
        e.reuse = FirstGen(HandleKind::Module, e.reuse);
        e.refs = 0;
        std::snprintf(e.name, sizeof e.name, "%s", name);
        std::snprintf(e.path, sizeof e.path, "%s", path);
        created = true;
    }
    ModuleEntry &e = t.modules[slot];
    ModuleRef *r = OwnRef(t.refs, static_cast<unsigned>(slot), true);
    if (!r) {
        if (created) FreeEntry(e);
        return 0;
    }
    if (hook)
        ++r->hooks;
    else
        ++r->loads;
    ++e.refs;
    return HandleOf(static_cast<unsigned>(slot), e);
}

// Records the dlopen handle of a freshly loaded module in this process (g_local held).
// Gives back a handle that is now surplus (the slot already held one) for dlclose.
void *RecordLocal(HMODULE hmod, void *dl, const ImageInfo &info, bool hook) {
    LocalModule &l = g_locals[SlotOf(hmod)];
    void *surplus = nullptr;
    if (l.hmod.load(std::memory_order_relaxed) == hmod && l.dl) {
        surplus = dl;
    } else {
        // A slot left from an earlier handle keeps its image mapped (pinned) or was cleared.
        l.dl = dl;
        l.exports = info.exports;
        l.description = info.description;
        l.loads = 0;
        l.hooks = 0;
        l.pinned = false;
        l.base.store(info.base, std::memory_order_release);
        l.hmod.store(hmod, std::memory_order_release);
    }
    if (hook) {
        ++l.hooks;
        l.pinned = true;
    } else {
        ++l.loads;
    }
    return surplus;
}

void ForgetAfterFork() {
    for (LocalModule &l : g_locals) ClearLocal(l);
}

[[maybe_unused]] const bool g_forkHandlers = [] {
    pthread_atfork([] { g_local.lock(); }, [] { g_local.unlock(); },
                   [] {
                       g_local.unlock();
                       ForgetAfterFork();  // the child holds no session references
                   });
    return true;
}();

}  // namespace

void *ModuleBase(HMODULE hmod) {
    if (hmod == 0) return ProgramBase();
    // On the hook path: the index is only bounded here, since a slot records the very
    // handle it was loaded under (kind and reuse count included) and is compared with it.
    uint32_t slot = HandleIndex(hmod);
    if (slot >= kMaxModules) return nullptr;
    LocalModule &l = g_locals[slot];
    if (l.hmod.load(std::memory_order_acquire) != hmod) return nullptr;
    return l.base.load(std::memory_order_acquire);
}

void *ModuleLoadForHook(HMODULE hmod) {
    if (hmod == 0) return ProgramBase();
    DosTable *t = DosSessionTable();
    if (!t || SlotOf(hmod) < 0) return nullptr;
    char path[kModulePathMax];
    char name[kModuleNameMax];
    {
        std::lock_guard<std::mutex> local(g_local);
        SessionLock lock;
        ModuleEntry *e = LiveEntry(t->modules, hmod);
        if (!e) return nullptr;
        if (LocalModule *l = Loaded(hmod)) {
            ModuleRef *r = OwnRef(t->modules.refs, static_cast<unsigned>(SlotOf(hmod)), true);
            if (!r) return nullptr;
            ++r->hooks;
            ++e->refs;
            ++l->hooks;
            l->pinned = true;
            return l->base.load(std::memory_order_relaxed);
        }
        std::snprintf(path, sizeof path, "%s", e->path);
        std::snprintf(name, sizeof name, "%s", e->name);
    }
    void *dl = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!dl) {
        Trace("cannot load module %s for a hook: %s", path, dlerror());
        return nullptr;
    }
    ImageInfo info = Inspect(dl);
    std::lock_guard<std::mutex> local(g_local);
    HMODULE got = AddSessionRef(t->modules, path, name, true);
    if (got != hmod) {
        // The handle went stale meanwhile; the image stays mapped (it may have run code).
        if (got) {
            SessionLock lock;
            ModuleRef *r = OwnRef(t->modules.refs, static_cast<unsigned>(SlotOf(got)), false);
            if (r) DropRefs(t->modules, *r, 0, 1);
        }
        return nullptr;
    }
    RecordLocal(hmod, dl, info, true);  // a surplus handle only adds to libdl's count: harmless
    DosEnsureProcessEndCleanup();
    return g_locals[SlotOf(hmod)].base.load(std::memory_order_relaxed);
}

void ModuleReleaseHookRef(HMODULE hmod) {
    DosTable *t = DosSessionTable();
    if (!t) return;
    std::lock_guard<std::mutex> local(g_local);
    LocalModule *l = Loaded(hmod);
    if (!l || l->hooks == 0) return;
    --l->hooks;
    {
        SessionLock lock;
        ModuleRef *r = OwnRef(t->modules.refs, static_cast<unsigned>(SlotOf(hmod)), false);
        if (r && r->hooks > 0) DropRefs(t->modules, *r, 0, 1);
    }
    if (l->loads == 0 && l->hooks == 0) ClearLocal(*l);  // stays mapped: pinned
}

void ReleaseModuleRefs(int pid, uint64_t startTime) {
    DosTable *t = DosSessionTable();
    if (!t) return;
    SessionLock lock;
    t->modules.refs.ForEachOf(pid, startTime,
                              [t](ModuleRef &r) { DropRefs(t->modules, r, r.loads, r.hooks); });
}

void ModuleForgetLocal() {
    std::lock_guard<std::mutex> local(g_local);
    ForgetAfterFork();
}

void DosReleaseProcess(int pid) {
    if (pid <= 0) return;
    ReleaseModuleRefs(pid, 0);
    ReleaseSharedMemRefs(pid, 0);
}

std::vector<int> DosReapEndedProcesses() {
    std::vector<int> released;
    DosTable *t = DosSessionTable();
    if (!t) return released;
    std::vector<std::pair<int, uint64_t>> holders;
    {
        SessionLock lock;
        t->modules.refs.AddHolders(holders);
        t->sharedMem.refs.AddHolders(holders);
    }
    std::sort(holders.begin(), holders.end());
    holders.erase(std::unique(holders.begin(), holders.end()), holders.end());
    for (const auto &[pid, start] : holders) {
        if (ProcessStartTime(pid) == start) continue;  // still running
        ReleaseModuleRefs(pid, start);
        ReleaseSharedMemRefs(pid, start);
        if (released.empty() || released.back() != pid) released.push_back(pid);
    }
    return released;
}

APIRET ModuleDescription(HMODULE hmod, char *buf, size_t cb) {
    if (!buf || cb == 0) return ERROR_INVALID_PARAMETER;
    std::lock_guard<std::mutex> local(g_local);
    LocalModule *l = Loaded(hmod);
    if (!l) return ERROR_INVALID_HANDLE;
    const char *text = l->description;
    if (!text) return ERROR_PROC_NOT_FOUND;
    if (std::strlen(text) >= cb) return ERROR_BUFFER_OVERFLOW;
    std::snprintf(buf, cb, "%s", text);
    return NO_ERROR;
}

}  // namespace pm

using namespace pm;

extern "C" {

PMAPI APIRET APIENTRY DosLoadModule(PSZ pszObjNameBuf, ULONG uObjNameBufL, PCSZ pszModName,
                                    PHMODULE phmod) {
    auto fail = [&](APIRET rc) {
        if (pszObjNameBuf && uObjNameBufL > 0)
            std::snprintf(pszObjNameBuf, uObjNameBufL, "%s", pszModName ? pszModName : "");
        if (phmod) *phmod = 0;
        return rc;
    };
    if (!phmod || !pszModName) return fail(ERROR_INVALID_PARAMETER);
    if (!IsPlainModuleName(pszModName)) return fail(ERROR_INVALID_NAME);
    DosTable *t = DosSessionTable();
    if (!t) return fail(ERROR_INVALID_FUNCTION);
    std::string path;
    if (!FindModuleFile(pszModName, path)) {
        Trace("module %s not found on the module path%s", pszModName, "");
        return fail(ERROR_FILE_NOT_FOUND);
    }
    void *dl = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!dl) {
        Trace("cannot load %s: %s", path.c_str(), dlerror());
        return fail(ERROR_BAD_FORMAT);
    }
    ImageInfo info = Inspect(dl);
    void *surplus = nullptr;
    HMODULE hmod;
    {
        std::lock_guard<std::mutex> local(g_local);
        hmod = AddSessionRef(t->modules, path.c_str(), Upper(pszModName).c_str(), false);
        surplus = hmod ? RecordLocal(hmod, dl, info, false) : dl;
    }
    if (surplus) dlclose(surplus);
    if (!hmod) return fail(ERROR_NOT_ENOUGH_MEMORY);
    DosEnsureProcessEndCleanup();
    *phmod = hmod;
    return NO_ERROR;
}

PMAPI APIRET APIENTRY DosFreeModule(HMODULE hmod) {
    DosTable *t = DosSessionTable();
    if (!t) return ERROR_INVALID_FUNCTION;
    void *toClose = nullptr;
    {
        std::lock_guard<std::mutex> local(g_local);
        LocalModule *l = Loaded(hmod);
        if (!l || l->loads == 0) return ERROR_INVALID_HANDLE;
        --l->loads;
        {
            SessionLock lock;
            ModuleRef *r = OwnRef(t->modules.refs, static_cast<unsigned>(SlotOf(hmod)), false);
            if (r && r->loads > 0) DropRefs(t->modules, *r, 1, 0);
        }
        if (l->loads == 0 && l->hooks == 0) {
            if (!l->pinned) toClose = l->dl;
            ClearLocal(*l);
        }
    }
    if (toClose) dlclose(toClose);
    return NO_ERROR;
}

PMAPI APIRET APIENTRY DosQueryProcAddr(HMODULE hmod, ULONG ordinal, PCSZ pszProcName, PPFN ppfn) {
    if (!ppfn) return ERROR_INVALID_PARAMETER;
    *ppfn = nullptr;
    if (ordinal == 0 && !pszProcName) return ERROR_INVALID_PARAMETER;
    std::lock_guard<std::mutex> local(g_local);
    LocalModule *l = Loaded(hmod);
    if (!l) return ERROR_INVALID_HANDLE;
    if (const PMEXPORT *exports = l->exports) {
        for (const PMEXPORT *e = exports; e->ulOrdinal != 0; ++e) {
            bool match = ordinal != 0 ? e->ulOrdinal == ordinal
                                      : (e->pszName && std::strcmp(e->pszName, pszProcName) == 0);
            if (match) {
                *ppfn = e->pfn;
                return NO_ERROR;
            }
        }
    }
    return ordinal != 0 ? ERROR_INVALID_ORDINAL : ERROR_PROC_NOT_FOUND;
}

PMAPI APIRET APIENTRY DosQueryModuleName(HMODULE hmod, ULONG cbName, PCHAR pch) {
    if (!pch || cbName == 0) return ERROR_INVALID_PARAMETER;
    char path[PATH_MAX];
    if (hmod == 0) {
        ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
        if (n <= 0) return ERROR_INVALID_HANDLE;
        path[n] = '\0';
    } else {
        DosTable *t = DosSessionTable();
        if (!t) return ERROR_INVALID_FUNCTION;
        SessionLock lock;
        ModuleEntry *e = LiveEntry(t->modules, hmod);
        if (!e) return ERROR_INVALID_HANDLE;
        std::snprintf(path, sizeof path, "%s", e->path);
    }
    if (std::strlen(path) >= cbName) return ERROR_BAD_LENGTH;
    std::snprintf(pch, cbName, "%s", path);
    return NO_ERROR;
}

PMAPI APIRET APIENTRY DosQueryModuleHandle(PCSZ pszModname, PHMODULE phmod) {
    if (!phmod || !pszModname) return ERROR_INVALID_PARAMETER;
    *phmod = 0;
    if (!IsPlainModuleName(pszModname)) return ERROR_INVALID_NAME;
    DosTable *t = DosSessionTable();
    if (!t) return ERROR_INVALID_FUNCTION;
    std::string name = Upper(pszModname);
    SessionLock lock;
    for (unsigned i = 0; i < kMaxModules; ++i) {
        ModuleEntry &e = t->modules.modules[i];
        if (!e.inUse || name != e.name) continue;
        if (OwnRef(t->modules.refs, i, false)) {
            *phmod = HandleOf(i, e);
            return NO_ERROR;
        }
    }
    return ERROR_MOD_NOT_FOUND;
}

}  // extern "C"
