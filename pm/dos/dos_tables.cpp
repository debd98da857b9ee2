// Reaching the Dos tables of the session: a Dos call that needs session-wide state joins
// the current session first, so programs may use modules and shared memory before (or
// without) WinInitialize.
#include "dos/dos_tables.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>
#include <cstdlib>
#include <mutex>
#include <string>

#include "dos/module.h"
#include "core/process_info.h"
#include "core/session.h"

namespace pm {

namespace {
std::atomic<bool> g_released{false};
}  // namespace

DosTable *DosSessionTable() {
    if (g_released.load(std::memory_order_relaxed)) return nullptr;
    if (!SessionHead()) {
        static std::mutex attachMutex;
        std::lock_guard<std::mutex> lock(attachMutex);
        if (!SessionHead()) {
            std::string error;
            if (!SessionAttach(error)) {
                if (std::getenv("PM_TRACE"))
                    std::fprintf(stderr, "pm: Dos call without a session: %s\n", error.c_str());
                return nullptr;
            }
        }
    }
    OwnStartTime();  // known before any table update needs it under the lock
    DosTable *t = &SessionRegionAs<DosTable, Region::Dos>();
    uint64_t instance = __atomic_load_n(&t->instance, __ATOMIC_ACQUIRE);
    if (instance == 0) {
        SessionLock lock;
        if (t->instance == 0) {
            struct timespec ts {};
            clock_gettime(CLOCK_REALTIME, &ts);
            uint64_t stamp =
                (uint64_t(ts.tv_sec) << 30) ^ uint64_t(ts.tv_nsec) ^ (uint64_t(CurrentPid()) << 40);
            __atomic_store_n(&t->instance, stamp | 1, __ATOMIC_RELEASE);
        }
        instance = t->instance;
    }
    static std::atomic<uint64_t> knownInstance{0};
    uint64_t known = knownInstance.load(std::memory_order_acquire);
    if (known != instance && knownInstance.compare_exchange_strong(known, instance) && known != 0) {
        // Records made under an earlier session do not belong to this one.
        ModuleForgetLocal();
        SharedMemForgetSession();
    }
    return t;
}

void DosReleaseAtProcessEnd() {
    if (SessionHead() && !g_released.load()) DosReleaseProcess(CurrentPid());
    g_released.store(true);
}

}  // namespace pm
