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
    DosOwnStartTime();  // known before any table update needs it under the lock
    DosTable *t = &SessionRegionAs<DosTable, Region::Dos>();
    uint64_t instance = __atomic_load_n(&t->instance, __ATOMIC_ACQUIRE);
    if (instance == 0) {
        SessionLock lock;
        if (t->instance == 0) {
            struct timespec ts {};
            clock_gettime(CLOCK_REALTIME, &ts);
            uint64_t stamp =
                (uint64_t(ts.tv_sec) << 30) ^ uint64_t(ts.tv_nsec) ^ (uint64_t(DosPid()) << 40);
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
    if (SessionHead() && !g_released.load()) DosReleaseProcess(DosPid());
    g_released.store(true);
}

uint64_t DosProcessStartTime(int pid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", pid);
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    char buf[1024];
    ssize_t n = read(fd, buf, sizeof buf - 1);
    close(fd);
    if (n <= 0) return 0;
    buf[n] = '\0';
    // Field 22 (starttime) counted from the end of the command name, which may hold spaces.
    const char *p = std::strrchr(buf, ')');
    if (!p || p[1] != ' ') return 0;
    if (p[2] == 'Z' || p[2] == 'X' || p[2] == 'x') return 0;  // ended, not yet waited for
    for (int field = 2; field < 22 && *p; ++p)
        if (*p == ' ') ++field;
    unsigned long long start = 0;
    if (std::sscanf(p, "%llu", &start) != 1) return 0;
    return start;
}

namespace {
std::atomic<int> g_pid{0};
std::atomic<uint64_t> g_startTime{0};
[[maybe_unused]] const bool g_forkHandler = [] {
    pthread_atfork(nullptr, nullptr, [] {
        g_pid.store(0);
        g_startTime.store(0);
    });
    return true;
}();
}  // namespace

int DosPid() {
    int pid = g_pid.load(std::memory_order_relaxed);
    if (pid == 0) {
        pid = static_cast<int>(getpid());
        g_pid.store(pid, std::memory_order_relaxed);
    }
    return pid;
}

uint64_t DosOwnStartTime() {
    uint64_t start = g_startTime.load(std::memory_order_relaxed);
    if (start == 0) {
        start = DosProcessStartTime(DosPid());
        g_startTime.store(start, std::memory_order_relaxed);
    }
    return start;
}

}  // namespace pm
