// The process table: joining the session, telling a live process from an ended one (pid
// plus start time), and releasing everything a process left behind when it ends.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unistd.h>

#include "wm/hook_table.h"
#include "dos/module.h"
#include "wm/window_manager.h"

namespace pm {

namespace {
std::mutex g_joinMutex;
bool g_joined = false;
int32_t g_pid = 0;
uint32_t g_epoch = 0;

void LeaveAtExit() {
    LeaveSession();
}
}  // namespace

int32_t MyPid() {
    if (!g_pid) g_pid = static_cast<int32_t>(getpid());
    return g_pid;
}

uint64_t ProcessStartTime(int32_t pid) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
    FILE *f = std::fopen(path, "re");
    if (!f) return 0;
    char buf[1024];
    size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    buf[n] = '\0';
    const char *p = std::strrchr(buf, ')');
    if (!p || p[1] != ' ') return 0;
    p += 2;
    char state = *p;
    if (state == 'Z' || state == 'X' || state == 'x') return 0;
    // Field 3 is the state; the start time is field 22.
    for (int field = 3; field < 22 && *p; ++p)
        if (*p == ' ') ++field;
    uint64_t start = std::strtoull(p, nullptr, 10);
    return start ? start : 1;
}

bool InSession() {
    return g_joined && SessionHead();
}

uint32_t JoinEpoch() {
    return __atomic_load_n(&g_epoch, __ATOMIC_ACQUIRE);
}

bool JoinSession() {
    std::lock_guard<std::mutex> guard(g_joinMutex);
    if (g_joined) return true;
    bool created = SessionHead() != nullptr;  // pmshell created the session itself
    if (!created) {
        std::string error;
        if (!SessionAttach(error)) {
            std::fprintf(stderr, "pm: %s; start it with: pmshell --headless --session %s\n",
                         error.c_str(), SessionName().c_str());
            return false;
        }
        // pmshell finishes setting the session up after creating it.
        for (int n = 0; n < 2500 && !__atomic_load_n(&SessionHead()->ready, __ATOMIC_ACQUIRE); ++n)
            usleep(2000);
        if (!__atomic_load_n(&SessionHead()->ready, __ATOMIC_ACQUIRE)) {
            std::fprintf(stderr, "pm: session '%s' did not become ready\n", SessionName().c_str());
            SessionDetach(false);
            return false;
        }
    }
    uint64_t start = ProcessStartTime(MyPid());
    {
        SessionLock lock;
        QueueTable &q = Queues();
        uint32_t slot = 0;
        for (uint32_t i = 1; i < kMaxProcesses; ++i) {
            if (q.processes[i].used && q.processes[i].pid == MyPid()) {
                slot = i;  // a stale entry of an ended process with our pid
                break;
            }
            if (!slot && !q.processes[i].used) slot = i;
        }
        if (!slot) {
            std::fprintf(stderr, "pm: the session's process table is full\n");
            if (!created) SessionDetach(false);
            return false;
        }
        ProcessEntry &e = q.processes[slot];
        if (e.used) {
            Waker waker;
            ReleaseProcessLocked(MyPid(), waker);
        }
        e.used = 1;
        e.pid = MyPid();
        e.startTime = start;
        e.nextTid = 2;
    }
    __atomic_add_fetch(&g_epoch, 1, __ATOMIC_ACQ_REL);
    g_joined = true;
    static bool cleanupAdded = false;
    if (!cleanupAdded) {
        cleanupAdded = true;
        AddLayerCleanup(LeaveAtExit);
    }
    return true;
}

void ReleaseProcessLocked(int32_t pid, Waker &waker) {
    WindowTable &w = Windows();
    QueueTable &q = Queues();
    SendTable &s = Sends();
    // Windows first (their descendants of other processes go with them).
    for (uint32_t i = 1; i < w.highWater; ++i) {
        Window &win = w.windows[i];
        if (win.state != kWindowFree && win.pid == pid) {
            FreeWindowLocked(i, waker);
        }
    }
    for (uint32_t i = 1; i < kMaxThreads; ++i)
        if (q.threads[i].used && q.threads[i].pid == pid) ReleaseThreadLocked(i, waker);
    // Sends this process was waiting on elsewhere: the receivers free them when done.
    for (uint32_t i = 1; i < kMaxSends; ++i) {
        SendRecord &r = s.records[i];
        if (r.state == kSendFree || r.senderPid != pid) continue;
        if (r.state == kSendDone)
            r = SendRecord{};
        else
            r.abandoned = 1;
    }
    ReleaseHooksOfProcessLocked(pid);
    for (uint32_t i = 0; i < kMaxClasses; ++i)
        if (w.classes[i].used && w.classes[i].pid == pid) w.classes[i] = WindowClass{};
    for (uint32_t i = 1; i < kMaxEnums; ++i)
        if (w.enums[i].used && w.enums[i].pid == pid) {
            w.enums[i].used = 0;
            w.enums[i].gen = NextGen(HandleKind::Enum, w.enums[i].gen);
        }
    for (uint32_t i = 1; i < kMaxProcesses; ++i)
        if (q.processes[i].used && q.processes[i].pid == pid) q.processes[i] = ProcessEntry{};
}

void LeaveSession() {
    std::lock_guard<std::mutex> guard(g_joinMutex);
    if (!g_joined) return;
    if (SessionHead()) {
        {
            Waker waker;
            SessionLock lock;
            ReleaseProcessLocked(MyPid(), waker);
        }
        bool shell = SessionHead()->shellPid == MyPid();
        if (!shell) SessionDetach(false);
    }
    Self() = ThreadState{};
    ForgetProcessJoin();
    g_joined = false;
}

}  // namespace pm
