// The session segment: one POSIX shared memory object per desktop, mapped at the same
// fixed address in every process that joins, holding all mutable session state behind one
// robust lock. Each subsystem keeps its tables in a region of its own.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/robust_mutex.h"
#include "core/session_id.h"
#include "core/spin_wait.h"

namespace pm {

// The regions of the segment, one per subsystem; their size is fixed per layout version.
enum class Region : unsigned {
    Windows,  // classes, windows, enumerations
    Queues,   // message queues, posted messages, timers, processes and threads
    Sends,    // send records and their payload
    Hooks,    // installed hooks
    Dos,      // modules, named shared memory
    Input,    // key state, double-click memory, switch list
    Screen,   // framebuffer, pointers, update regions, presentation parameters, alarms
    Count
};

struct RegionSpan {
    size_t offset;
    size_t size;
};

constexpr size_t kRegionSizes[static_cast<unsigned>(Region::Count)] = {
    size_t(32) << 20,   // Windows
    size_t(16) << 20,   // Queues
    size_t(16) << 20,   // Sends
    size_t(1) << 20,    // Hooks
    size_t(4) << 20,    // Dos
    size_t(1) << 20,    // Input
    size_t(160) << 20,  // Screen
};

constexpr uint64_t kSessionMagic = 0x31534553534d5031ull;  // "1PMSSES1"
constexpr uint32_t kSessionLayoutVersion = 6;

// The head of the segment. Everything after it is region memory.
struct SessionHeader {
    uint64_t magic;
    uint32_t layoutVersion;
    uint32_t headerSize;
    uint64_t segmentSize;
    RobustMutex lock;         // the global lock of the session
    int32_t shellPid;         // pmshell's process id
    uint32_t shuttingDown;    // set when the session is being ended
    uint32_t ready;           // set by pmshell once the session can be joined
    uint64_t shellStartTime;  // pmshell's start time: a reused pid is not taken for it
    PollerSet pollers;        // threads polling a futex word before they sleep (spin_wait.h)
    char name[72];            // the session name
    RegionSpan regions[static_cast<unsigned>(Region::Count)];
};

constexpr size_t kSessionHeaderSpan = 64 * 1024;
static_assert(sizeof(SessionHeader) <= kSessionHeaderSpan);

constexpr size_t SessionSegmentSize() {
    size_t total = kSessionHeaderSpan;
    for (size_t s : kRegionSizes) total += s;
    return total;
}
static_assert(SessionSegmentSize() <= kSessionSegmentSpan);

// Creates the segment of the current session (pmshell). Fails when a session of that name
// is already running or the fixed address is taken; the reason is in `error`.
PM_LAYER_EXPORT bool SessionCreate(std::string &error);
// Joins the segment of the current session; false (with `error`) when none is running.
PM_LAYER_EXPORT bool SessionAttach(std::string &error);
// Unmaps the segment from this process; with `destroy` also removes the object (pmshell).
PM_LAYER_EXPORT void SessionDetach(bool destroy);
// Removes every shared memory object of the current session this user owns (the segment and
// the named shared memory): pmshell at a forced end, and before it creates a session whose
// previous instance died.
PM_LAYER_EXPORT void RemoveSessionObjects();

// The mapped header, or nullptr when this process has not joined a session.
PM_LAYER_EXPORT SessionHeader *SessionHead();
namespace detail {
// Where each region of the mapped session lies in this process (null while none is mapped).
extern void *g_regionBase[static_cast<unsigned>(Region::Count)];
}  // namespace detail
// The memory of one region; the session must be mapped.
inline void *SessionRegion(Region region) {
    return detail::g_regionBase[static_cast<unsigned>(region)];
}
// A region's memory as the subsystem's table type, checked to fit.
template <typename T, Region R>
T &SessionRegionAs() {
    static_assert(sizeof(T) <= kRegionSizes[static_cast<unsigned>(R)], "table exceeds its region");
    return *static_cast<T *>(SessionRegion(R));
}

// Holds the global session lock. Never held across a window procedure, a hook, a wait,
// or file or drawing work.
class SessionLock {
  public:
    SessionLock();
    ~SessionLock();
    SessionLock(const SessionLock &) = delete;
    SessionLock &operator=(const SessionLock &) = delete;
    bool ownerDied() const { return lock_.ownerDied(); }

  private:
    RobustLock lock_;
};

// Whether the calling thread holds the session lock (safe in a signal handler).
bool SessionLockHeldHere();
// From a signal handler running on a thread that holds the session lock: runs `fn` on that
// thread right after it releases the lock, so that process-end work which needs the lock
// does not wait for a thread that cannot go on.
void RunAfterSessionUnlock(void (*fn)());

}  // namespace pm
