// Creating, joining and leaving the session segment, and the global session lock.
#include "core/session.h"

#include "core/process_info.h"
#include "core/quoted.h"
#include "core/shm_object.h"

#include <cerrno>
#include <dirent.h>
#include <vector>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pm {

namespace {
SessionHeader *g_head = nullptr;

// Makes the mapped session the current one, or none.
void SetHead(SessionHeader *h) {
    g_head = h;
    for (unsigned i = 0; i < static_cast<unsigned>(Region::Count); ++i)
        detail::g_regionBase[i] = h ? reinterpret_cast<char *>(h) + h->regions[i].offset : nullptr;
}

std::string Describe(const char *what, int err) {
    return std::string(what) + ": " + std::strerror(err);
}

void *MapAtBase(int fd, std::string &error) {
    void *want = reinterpret_cast<void *>(SessionBaseAddress());
    void *p = mmap(want, SessionSegmentSize(), PROT_READ | PROT_WRITE,
                   MAP_SHARED | MAP_FIXED_NOREPLACE, fd, 0);
    if (p == MAP_FAILED) {
        error = Describe("cannot map the session at its fixed address", errno);
        return nullptr;
    }
    if (p != want) {  // kernels without MAP_FIXED_NOREPLACE treat it as a hint
        munmap(p, SessionSegmentSize());
        error = "cannot map the session at its fixed address: the address is in use";
        return nullptr;
    }
    return p;
}
}  // namespace

bool SessionCreate(std::string &error) {
    if (g_head) {
        error = "this process has already joined a session";
        return false;
    }
    if (std::string problem = SessionNameProblem(); !problem.empty()) {
        error = problem;
        return false;
    }
    std::string obj = SessionObjectName("session");
    std::string quoted = Quoted(SessionName());
    int fd = CreateOwnObject(obj);
    if (fd < 0 && errno == EEXIST) {
        // A segment left behind by a shell that died: reuse the name only if it is ours
        // and no live shell owns it.
        std::string why;
        int old = OpenOwnObject(obj, true, why);
        if (old < 0 && errno == EACCES) {
            error = "session " + quoted + " cannot be created: an object of that name exists and " +
                    why;
            return false;
        }
        bool stale = true;
        if (old >= 0) {
            SessionHeader h{};
            if (pread(old, &h, sizeof h, 0) == static_cast<ssize_t>(sizeof h) &&
                h.magic == kSessionMagic && h.shellPid > 0 &&
                (kill(h.shellPid, 0) == 0 || errno == EPERM))
                stale = false;
            close(old);
        }
        if (!stale) {
            error = "session " + quoted + " is already running";
            return false;
        }
        // A shell of this session died: what its instance left goes with it.
        RemoveSessionObjects();
        fd = CreateOwnObject(obj);
    }
    if (fd < 0) {
        error = Describe("cannot create the session", errno);
        return false;
    }
    if (ftruncate(fd, static_cast<off_t>(SessionSegmentSize())) != 0) {
        error = Describe("cannot size the session", errno);
        close(fd);
        shm_unlink(obj.c_str());
        return false;
    }
    void *p = MapAtBase(fd, error);
    close(fd);
    if (!p) {
        shm_unlink(obj.c_str());
        return false;
    }
    auto *h = static_cast<SessionHeader *>(p);
    h->layoutVersion = kSessionLayoutVersion;
    h->headerSize = sizeof(SessionHeader);
    h->segmentSize = SessionSegmentSize();
    RobustMutexInit(h->lock);
    h->shellPid = CurrentPid();
    h->shellStartTime = OwnStartTime();
    std::snprintf(h->name, sizeof h->name, "%s", SessionName().c_str());
    size_t offset = kSessionHeaderSpan;
    for (unsigned i = 0; i < static_cast<unsigned>(Region::Count); ++i) {
        h->regions[i] = RegionSpan{offset, kRegionSizes[i]};
        offset += kRegionSizes[i];
    }
    __atomic_store_n(&h->magic, kSessionMagic, __ATOMIC_RELEASE);
    SetHead(h);
    return true;
}

bool SessionAttach(std::string &error) {
    if (g_head) return true;
    if (std::string problem = SessionNameProblem(); !problem.empty()) {
        error = problem;
        return false;
    }
    std::string obj = SessionObjectName("session");
    std::string quoted = Quoted(SessionName());
    std::string why;
    int fd = OpenOwnObject(obj, false, why);
    if (fd < 0) {
        error = errno == EACCES ? "session " + quoted + " is refused: " + why
                                : "no session " + quoted + " is running";
        return false;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || static_cast<size_t>(st.st_size) != SessionSegmentSize()) {
        close(fd);
        error = "session " + quoted + " has another layout (a different build?)";
        return false;
    }
    void *p = MapAtBase(fd, error);
    close(fd);
    if (!p) return false;
    auto *h = static_cast<SessionHeader *>(p);
    if (__atomic_load_n(&h->magic, __ATOMIC_ACQUIRE) != kSessionMagic ||
        h->layoutVersion != kSessionLayoutVersion) {
        munmap(p, SessionSegmentSize());
        error = "session " + quoted + " is not ready or has another layout";
        return false;
    }
    SetHead(h);
    return true;
}

void SessionDetach(bool destroy) {
    if (!g_head) return;
    void *head = g_head;
    SetHead(nullptr);
    munmap(head, SessionSegmentSize());
    if (destroy) shm_unlink(SessionObjectName("session").c_str());
}

void RemoveSessionObjects() {
    std::string prefix = SessionObjectName("").substr(1);  // without the leading '/'
    DIR *d = opendir("/dev/shm");
    if (!d) return;
    std::vector<std::string> names;
    while (dirent *e = readdir(d))
        if (std::strncmp(e->d_name, prefix.c_str(), prefix.size()) == 0) names.push_back(e->d_name);
    closedir(d);
    for (const std::string &n : names) {
        struct stat st {};
        std::string path = "/dev/shm/" + n;
        if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == getuid())
            shm_unlink(("/" + n).c_str());
    }
}

SessionHeader *SessionHead() {
    return g_head;
}

namespace detail {
void *g_regionBase[static_cast<unsigned>(Region::Count)] = {};
}  // namespace detail

namespace {
thread_local volatile sig_atomic_t t_lockHeld = 0;
thread_local void (*volatile t_afterUnlock)() = nullptr;
}  // namespace

SessionLock::SessionLock() : lock_(g_head->lock) {
    t_lockHeld = 1;
}

SessionLock::~SessionLock() {
    lock_.release();
    t_lockHeld = 0;
    if (void (*fn)() = t_afterUnlock) {
        t_afterUnlock = nullptr;
        fn();
    }
}

bool SessionLockHeldHere() {
    return t_lockHeld != 0;
}

void RunAfterSessionUnlock(void (*fn)()) {
    t_afterUnlock = fn;
}

}  // namespace pm
