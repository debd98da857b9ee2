// The Dos subsystem's tables inside the session (Region::Dos): loaded modules with their
// per-process references, and named shared memory with its per-process references (each a
// RefTable). All fields are guarded by pm::SessionLock; the all-zero state is the empty table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "core/process_info.h"
#include "dos/ref_table.h"
#include "pm/types.h"

namespace pm {

constexpr unsigned kMaxModules = 256;
constexpr unsigned kMaxModuleRefs = 4096;
constexpr unsigned kModuleNameMax = 64;
constexpr unsigned kModulePathMax = 1024;

// One module known to the session; its handle is MakeHandle(HandleKind::Module, reuse,
// index), the same number in every process.
struct ModuleEntry {
    uint32_t inUse;
    uint32_t reuse;  // advanced (NextGen) each time the slot is freed: old handles go stale
    uint32_t refs;   // references of all processes (loads and hook loads)
    uint32_t reserved;
    char name[kModuleNameMax];  // module name in upper case ("TRAVEXHK")
    char path[kModulePathMax];  // the file loaded for this handle (canonical path)
};

// The references one process holds on one module.
struct ModuleRef {
    int32_t pid;     // 0: free record
    uint16_t entry;  // index into modules
    uint16_t reserved;
    uint32_t loads;      // DosLoadModule minus DosFreeModule
    uint32_t hooks;      // ModuleLoadForHook minus ModuleReleaseHookRef
    uint64_t startTime;  // the process's start time, so a reused pid is told apart
};

struct ModuleTable {
    RefTable<ModuleRef, kMaxModuleRefs> refs;
    ModuleEntry modules[kMaxModules];
};

constexpr unsigned kMaxSharedMem = 256;
constexpr unsigned kMaxSharedMemRefs = 4096;
constexpr unsigned kSharedMemNameMax = 256;

// One shared memory object: the POSIX object SessionObjectName("shm.<instance>.<serial>"),
// private to the user and to this instance of the session, mapped at
// SessionBaseAddress() + kSharedArenaOffset + offset in every process that uses it.
struct SharedMemEntry {
    uint32_t inUse;
    uint32_t flags;  // allocation flags (PAG_, OBJ_)
    uint64_t serial;
    uint64_t offset;  // within the shared arena
    uint64_t size;    // mapped size, a multiple of the allocation granule
    uint32_t refs;    // references of all processes
    uint32_t reserved;
    char name[kSharedMemNameMax];  // "\SHAREMEM\..." in upper case; empty when unnamed
};

// The references one process holds on one shared memory object.
struct SharedMemRef {
    int32_t pid;     // 0: free record
    uint16_t entry;  // index into entries
    uint16_t reserved;
    uint32_t count;  // allocations and gets minus frees
    uint32_t reserved2;
    uint64_t startTime;  // the process's start time, so a reused pid is told apart
};

struct SharedMemTable {
    RefTable<SharedMemRef, kMaxSharedMemRefs> refs;
    uint64_t nextSerial;  // serial of the next object (0 is never used)
    SharedMemEntry entries[kMaxSharedMem];
};

struct DosTable {
    uint64_t instance;  // set once per session: tells a new session from an old one
    uint32_t ended;     // DosSessionEnd ran: no shared memory is made any more
    uint32_t reserved;
    ModuleTable modules;
    SharedMemTable sharedMem;
};

static_assert(sizeof(ModuleEntry) == 16 + kModuleNameMax + kModulePathMax);
static_assert(sizeof(ModuleRef) == 24);
static_assert(sizeof(SharedMemEntry) == 40 + kSharedMemNameMax);
static_assert(sizeof(SharedMemRef) == 24);
static_assert(sizeof(RefTable<ModuleRef, kMaxModuleRefs>) == 8 + 24 * kMaxModuleRefs);
static_assert(sizeof(RefTable<SharedMemRef, kMaxSharedMemRefs>) == 8 + 24 * kMaxSharedMemRefs);
static_assert(sizeof(ModuleTable) ==
              sizeof(RefTable<ModuleRef, kMaxModuleRefs>) + sizeof(ModuleEntry) * kMaxModules);
static_assert(sizeof(SharedMemTable) == sizeof(RefTable<SharedMemRef, kMaxSharedMemRefs>) + 8 +
                                            sizeof(SharedMemEntry) * kMaxSharedMem);
static_assert(sizeof(DosTable) == 16 + sizeof(ModuleTable) + sizeof(SharedMemTable));
static_assert(std::is_trivially_copyable_v<DosTable> && std::is_standard_layout_v<DosTable>,
              "the Dos tables live in shared memory");

// The Dos table of the session this process has joined; joins the current session first
// when needed. nullptr when no session is running (the Dos calls then fail with
// ERROR_INVALID_FUNCTION).
DosTable *DosSessionTable();

// This process's record on `entry` of a reference table (session lock held); with `create`
// made, under this process's start time, when there is none. nullptr when none is there
// (or the table is full).
template <typename Ref, uint32_t N>
Ref *OwnRef(RefTable<Ref, N> &refs, unsigned entry, bool create) {
    int pid = CurrentPid();
    if (Ref *r = refs.Find(pid, entry)) return r;
    return create ? refs.FindOrCreate(pid, entry, OwnStartTime()) : nullptr;
}

// Releases this process's Dos references as it ends; later Dos calls no longer reach the
// session (they fail as without one), so nothing joins it again on the way out.
void DosReleaseAtProcessEnd();

// Forgets what this process recorded of an earlier session (its modules and shared memory
// mappings); called when the process finds itself in a different session.
void ModuleForgetLocal();
void SharedMemForgetSession();

// Makes sure this process's Dos references are released when it ends (exit lists).
void DosEnsureProcessEndCleanup();

}  // namespace pm
