// Reaching the Dos tables of the session: a Dos call that needs session-wide state joins
// the current session first, so programs may use modules and shared memory before (or
// without) WinInitialize.
#include "core/module_table.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <cstdlib>
#include <mutex>
#include <string>

#include "core/session.h"

namespace pm {

DosTable *DosSessionTable() {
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
    return &SessionRegionAs<DosTable, Region::Dos>();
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
    if (!p) return 0;
    for (int field = 2; field < 22 && *p; ++p)
        if (*p == ' ') ++field;
    unsigned long long start = 0;
    if (std::sscanf(p, "%llu", &start) != 1) return 0;
    return start;
}

uint64_t DosOwnStartTime() {
    // Cached with the pid it belongs to, so a forked child computes its own.
    static std::atomic<int> cachedPid{0};
    static std::atomic<uint64_t> cached{0};
    int pid = static_cast<int>(getpid());
    if (cachedPid.load() != pid) {
        cached.store(DosProcessStartTime(pid));
        cachedPid.store(pid);
    }
    return cached.load();
}

}  // namespace pm
