// Shared memory: DosAllocSharedMem / DosGetNamedSharedMem / DosFreeMem. Each allocation is a
// POSIX shared memory object of its own, mapped at one address taken from the session's
// shared arena, so a pointer into it is valid in every process of the session. Objects are
// counted per process and removed with their last reference.
#include "dos/sharedmem.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <pthread.h>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include "core/process_info.h"
#include "core/shm_object.h"
#include "dos/dos_tables.h"
#include "core/session.h"
#include "pm/dos.h"

namespace pm {

namespace {

constexpr uint64_t kGranule = 64 * 1024;  // allocations are rounded up to this size
constexpr uint64_t kMaxAllocation = uint64_t(1) << 32;
constexpr ULONG kAccessFlags = PAG_READ | PAG_WRITE | PAG_EXECUTE;
constexpr ULONG kAllocFlags =
    kAccessFlags | PAG_GUARD | PAG_COMMIT | OBJ_TILE | OBJ_GETTABLE | OBJ_GIVEABLE;
constexpr char kPrefix[] = "\\SHAREMEM\\";
constexpr size_t kPrefixLength = sizeof kPrefix - 1;

// One object mapped in this process.
struct LocalMapping {
    uint64_t serial;
    void *address;
    size_t size;
    uint32_t count;
};

// Guards g_mappings; taken before the session lock.
std::mutex g_local;
std::vector<LocalMapping> g_mappings;

// The POSIX object of allocation `serial` of this instance of the session: an instance of
// the same session name that died does not share names with this one.
std::string ObjectName(uint64_t serial) {
    char part[64];
    std::snprintf(
        part, sizeof part, "shm.%llx.%llu",
        static_cast<unsigned long long>(SessionRegionAs<DosTable, Region::Dos>().instance),
        static_cast<unsigned long long>(serial));
    return SessionObjectName(part);
}

// How many serials an allocation tries when the names it wants are taken (by objects this
// user did not make for this session: nothing of the layer's own ever is).
constexpr int kNameTries = 16;

uintptr_t ArenaBase() {
    return SessionBaseAddress() + kSharedArenaOffset;
}

// Checks a shared memory name and gives it in upper case: "\SHAREMEM\" (any case) followed
// by a non-empty path of printable characters other than / * ? " < > | :, not ending in '\'.
bool CanonicalName(PCSZ in, char (&out)[kSharedMemNameMax]) {
    size_t n = std::strlen(in);
    if (n <= kPrefixLength || n >= kSharedMemNameMax) return false;
    for (size_t i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(in[i]);
        if (c <= 0x20 || c >= 0x7F || std::strchr("/*?\"<>|:", c)) return false;
        out[i] = static_cast<char>(std::toupper(c));
    }
    out[n] = '\0';
    if (std::strncmp(out, kPrefix, kPrefixLength) != 0) return false;
    if (out[n - 1] == '\\' || std::strstr(out + kPrefixLength - 1, "\\\\")) return false;
    return true;
}

int Protection(ULONG flags) {
    int prot = 0;
    if (flags & PAG_READ) prot |= PROT_READ;
    if (flags & PAG_WRITE) prot |= PROT_READ | PROT_WRITE;
    if (flags & PAG_EXECUTE) prot |= PROT_READ | PROT_EXEC;
    return prot;
}

// The lowest free stretch of the arena that holds `size` bytes (session lock held).
bool FindArenaGap(const SharedMemTable &t, uint64_t size, uint64_t &offset) {
    std::vector<std::pair<uint64_t, uint64_t>> used;
    for (const SharedMemEntry &e : t.entries)
        if (e.inUse) used.emplace_back(e.offset, e.size);
    std::sort(used.begin(), used.end());
    uint64_t at = 0;
    for (const auto &[start, length] : used) {
        if (start >= at + size) break;
        at = std::max(at, start + length);
    }
    if (at + size > kSharedArenaSpan) return false;
    offset = at;
    return true;
}

// Maps object `serial` at its arena address; nullptr (errno set) when that fails.
void *MapObject(int fd, uint64_t offset, uint64_t size, int prot) {
    void *want = reinterpret_cast<void *>(ArenaBase() + offset);
    void *p = mmap(want, size, prot, MAP_SHARED | MAP_FIXED_NOREPLACE, fd, 0);
    if (p == MAP_FAILED) return nullptr;
    if (p != want) {
        munmap(p, size);
        errno = EEXIST;
        return nullptr;
    }
    return p;
}

LocalMapping *LocalBySerial(uint64_t serial) {
    for (LocalMapping &m : g_mappings)
        if (m.serial == serial) return &m;
    return nullptr;
}

// The entry index of a live object (session lock held), or -1.
int EntryBySerial(const SharedMemTable &t, uint64_t serial) {
    for (unsigned i = 0; i < kMaxSharedMem; ++i)
        if (t.entries[i].inUse && t.entries[i].serial == serial) return static_cast<int>(i);
    return -1;
}

// Drops `count` references of one process; gives the serial of an object that lost its
// last reference (to be unlinked once the lock is released), else 0.
uint64_t DropRefs(SharedMemTable &t, SharedMemRef &r, uint32_t count) {
    SharedMemEntry &e = t.entries[r.entry];
    r.count -= count;
    e.refs -= std::min(count, e.refs);
    if (r.count == 0) t.refs.Drop(r);
    if (e.inUse && e.refs == 0) {
        uint64_t serial = e.serial;
        std::memset(&e, 0, sizeof e);
        return serial;
    }
    return 0;
}

// Unmaps the unreferenced mappings (inherited over fork) that lie where [offset, offset +
// size) of the arena is about to be mapped (g_local held).
void ClearInheritedMappings(uint64_t offset, uint64_t size) {
    uintptr_t start = ArenaBase() + offset, end = start + size;
    for (auto it = g_mappings.begin(); it != g_mappings.end();) {
        auto at = reinterpret_cast<uintptr_t>(it->address);
        if (it->count == 0 && at < end && at + it->size > start) {
            munmap(it->address, it->size);
            it = g_mappings.erase(it);
        } else {
            ++it;
        }
    }
}

[[maybe_unused]] const bool g_forkHandlers = [] {
    pthread_atfork([] { g_local.lock(); }, [] { g_local.unlock(); },
                   [] {
                       // The child holds no references of its own. Its inherited mappings
                       // stay (it may be using them) and serve its own DosGetNamedSharedMem.
                       g_local.unlock();
                       for (LocalMapping &m : g_mappings) m.count = 0;
                   });
    return true;
}();

}  // namespace

void SharedMemForgetSession() {
    // The mappings stay until their addresses are needed (the program may still touch
    // them), but no longer count as references or match an object of this session.
    std::lock_guard<std::mutex> local(g_local);
    for (LocalMapping &m : g_mappings) {
        m.count = 0;
        m.serial = 0;
    }
}

void ReleaseSharedMemRefs(int pid, uint64_t startTime) {
    DosTable *t = DosSessionTable();
    if (!t) return;
    std::vector<uint64_t> gone;
    {
        SessionLock lock;
        t->sharedMem.refs.ForEachOf(pid, startTime, [&](SharedMemRef &r) {
            if (uint64_t s = DropRefs(t->sharedMem, r, r.count)) gone.push_back(s);
        });
    }
    for (uint64_t s : gone) shm_unlink(ObjectName(s).c_str());
}

void DosSessionEnd() {
    if (!SessionHead()) return;
    DosTable *t = DosSessionTable();
    std::vector<uint64_t> gone;
    {
        std::lock_guard<std::mutex> local(g_local);
        for (LocalMapping &m : g_mappings) munmap(m.address, m.size);
        g_mappings.clear();
        SessionLock lock;
        t->ended = 1;
        for (SharedMemEntry &e : t->sharedMem.entries) {
            if (e.inUse) gone.push_back(e.serial);
            std::memset(&e, 0, sizeof e);
        }
        t->sharedMem.refs.Clear();
    }
    for (uint64_t s : gone) shm_unlink(ObjectName(s).c_str());
    ModuleForgetLocal();
}

}  // namespace pm

using namespace pm;

extern "C" {

PMAPI APIRET APIENTRY DosAllocSharedMem(PPVOID ppb, PCSZ pszName, ULONG cb, ULONG flag) {
    if (!ppb) return ERROR_INVALID_PARAMETER;
    *ppb = nullptr;
    if (cb == 0 || (flag & ~kAllocFlags) || !(flag & kAccessFlags)) return ERROR_INVALID_PARAMETER;
    char name[kSharedMemNameMax] = "";
    if (pszName) {
        if (!CanonicalName(pszName, name)) return ERROR_INVALID_NAME;
    } else if (!(flag & (OBJ_GIVEABLE | OBJ_GETTABLE))) {
        return ERROR_INVALID_PARAMETER;  // unnamed shared memory must be giveable or gettable
    }
    uint64_t size = (uint64_t(cb) + kGranule - 1) / kGranule * kGranule;
    if (size > kMaxAllocation) return ERROR_NOT_ENOUGH_MEMORY;
    DosTable *t = DosSessionTable();
    if (!t) return ERROR_INVALID_FUNCTION;
    SharedMemTable &st = t->sharedMem;
    void *address = nullptr;
    {
        std::lock_guard<std::mutex> local(g_local);
        // Held while the object is created and mapped: tmpfs work of a few microseconds,
        // and it keeps a concurrent DosGetNamedSharedMem from finding a half-made object.
        SessionLock lock;
        if (t->ended) return ERROR_INVALID_FUNCTION;  // the session is ending
        int slot = -1;
        for (unsigned i = 0; i < kMaxSharedMem; ++i) {
            const SharedMemEntry &e = st.entries[i];
            if (e.inUse && name[0] && std::strcmp(e.name, name) == 0) return ERROR_ALREADY_EXISTS;
            if (!e.inUse && slot < 0) slot = static_cast<int>(i);
        }
        uint64_t offset = 0;
        if (slot < 0 || !FindArenaGap(st, size, offset)) return ERROR_NOT_ENOUGH_MEMORY;
        SharedMemRef *r = OwnRef(st.refs, static_cast<unsigned>(slot), true);
        if (!r) return ERROR_NOT_ENOUGH_MEMORY;
        uint64_t serial = 0;
        std::string object;
        int fd = -1;
        for (int tries = 0; tries < kNameTries && fd < 0; ++tries) {
            serial = ++st.nextSerial;
            object = ObjectName(serial);
            fd = CreateOwnObject(object);
            if (fd < 0 && errno != EEXIST) break;
        }
        if (fd < 0) {
            APIRET rc = errno == EEXIST ? ERROR_ACCESS_DENIED : ERROR_NOT_ENOUGH_MEMORY;
            st.refs.Drop(*r);
            return rc;  // a name that exists is never reported as a lack of memory
        }
        ClearInheritedMappings(offset, size);
        if (ftruncate(fd, static_cast<off_t>(size)) == 0)
            address = MapObject(fd, offset, size, Protection(flag));
        close(fd);
        if (!address) {
            st.refs.Drop(*r);
            shm_unlink(object.c_str());
            return ERROR_NOT_ENOUGH_MEMORY;
        }
        SharedMemEntry &e = st.entries[slot];
        e.inUse = 1;
        e.flags = flag;
        e.serial = serial;
        e.offset = offset;
        e.size = size;
        e.refs = 1;
        std::snprintf(e.name, sizeof e.name, "%s", name);
        r->count = 1;
        g_mappings.push_back(LocalMapping{serial, address, static_cast<size_t>(size), 1});
    }
    DosEnsureProcessEndCleanup();
    *ppb = address;
    return NO_ERROR;
}

PMAPI APIRET APIENTRY DosGetNamedSharedMem(PPVOID ppb, PCSZ pszName, ULONG flag) {
    if (!ppb) return ERROR_INVALID_PARAMETER;
    *ppb = nullptr;
    if (!pszName || (flag & ~kAccessFlags)) return ERROR_INVALID_PARAMETER;
    char name[kSharedMemNameMax];
    if (!CanonicalName(pszName, name)) return ERROR_INVALID_NAME;
    DosTable *t = DosSessionTable();
    if (!t) return ERROR_INVALID_FUNCTION;
    SharedMemTable &st = t->sharedMem;
    void *address = nullptr;
    {
        std::lock_guard<std::mutex> local(g_local);
        SessionLock lock;
        int slot = -1;
        for (unsigned i = 0; i < kMaxSharedMem; ++i) {
            if (st.entries[i].inUse && std::strcmp(st.entries[i].name, name) == 0) {
                slot = static_cast<int>(i);
                break;
            }
        }
        if (slot < 0) return ERROR_FILE_NOT_FOUND;
        SharedMemEntry &e = st.entries[slot];
        SharedMemRef *r = OwnRef(st.refs, static_cast<unsigned>(slot), true);
        if (!r) return ERROR_NOT_ENOUGH_MEMORY;
        if (LocalMapping *m = LocalBySerial(e.serial)) {
            ++m->count;
            address = m->address;
        } else {
            ClearInheritedMappings(e.offset, e.size);
            std::string why;
            int fd = OpenOwnObject(ObjectName(e.serial), false, why);
            int err = errno;
            if (fd >= 0) {
                address = MapObject(fd, e.offset, e.size, Protection(flag ? flag : e.flags));
                err = errno;
                close(fd);
            }
            if (!address) {
                if (r->count == 0) st.refs.Drop(*r);
                if (!why.empty() && std::getenv("PM_TRACE"))
                    std::fprintf(stderr, "pm: shared memory %s refused: %s\n", name, why.c_str());
                return err == EACCES ? ERROR_ACCESS_DENIED : ERROR_NOT_ENOUGH_MEMORY;
            }
            g_mappings.push_back(LocalMapping{e.serial, address, static_cast<size_t>(e.size), 1});
        }
        ++r->count;
        ++e.refs;
    }
    DosEnsureProcessEndCleanup();
    *ppb = address;
    return NO_ERROR;
}

PMAPI APIRET APIENTRY DosFreeMem(PVOID pb) {
    if (!pb) return ERROR_INVALID_ADDRESS;
    uint64_t gone = 0;
    {
        DosTable *t = DosSessionTable();  // before g_local: it may forget an old session
        std::lock_guard<std::mutex> local(g_local);
        auto it = std::find_if(g_mappings.begin(), g_mappings.end(),
                               [pb](const LocalMapping &m) { return m.address == pb; });
        if (it == g_mappings.end() || it->count == 0) return ERROR_INVALID_ADDRESS;
        if (!t) return ERROR_INVALID_FUNCTION;
        {
            SessionLock lock;
            int slot = EntryBySerial(t->sharedMem, it->serial);
            SharedMemRef *r =
                slot < 0 ? nullptr : OwnRef(t->sharedMem.refs, static_cast<unsigned>(slot), false);
            if (r && r->count > 0) gone = DropRefs(t->sharedMem, *r, 1);
        }
        if (--it->count == 0) {
            munmap(it->address, it->size);
            g_mappings.erase(it);
        }
    }
    if (gone) shm_unlink(ObjectName(gone).c_str());
    return NO_ERROR;
}

}  // extern "C"
