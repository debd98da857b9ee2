// Process identity and the clock. The /proc readers use only open, read and close and
// format their paths by hand, so that the end-of-process code may call them from a signal
// handler.
#include "core/process_info.h"

#include <atomic>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace pm {

namespace {

std::atomic<int32_t> g_pid{0};
std::atomic<uint64_t> g_startTime{0};

[[maybe_unused]] const bool g_forkHandler = [] {
    pthread_atfork(nullptr, nullptr, [] {
        g_pid.store(0, std::memory_order_relaxed);
        g_startTime.store(0, std::memory_order_relaxed);
    });
    return true;
}();

// Appends the decimal digits of `v` at `at`; gives the new end.
char *AppendNumber(char *at, const char *end, uint64_t v) {
    char digits[24] = {};
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v && n < 24);
    while (n > 0 && at < end) *at++ = digits[--n];
    return at;
}

char *AppendText(char *at, const char *end, const char *text) {
    while (*text && at < end) *at++ = *text++;
    return at;
}

// Reads a stat file into `buf` (terminated); the number of bytes, 0 when it cannot be read.
size_t ReadStat(const char *path, char *buf, size_t cb) {
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    ssize_t n = read(fd, buf, cb - 1);
    close(fd);
    if (n <= 0) return 0;
    buf[n] = '\0';
    return static_cast<size_t>(n);
}

// The fields after the command name of a stat line (which may hold spaces and parentheses),
// starting with the state; nullptr for a malformed line.
const char *AfterCommand(const char *buf, size_t n) {
    const char *paren = nullptr;
    for (size_t i = 0; i < n; ++i)
        if (buf[i] == ')') paren = buf + i;
    if (!paren || paren[1] != ' ') return nullptr;
    return paren + 2;
}

// A process or thread that has ended: gone, or a zombie / dead entry not yet reaped.
bool Ended(char state) {
    return state == 'Z' || state == 'X' || state == 'x';
}

// Reads <dir><id>/stat into `buf` and gives its fields after the command name (the state
// first), or nullptr when it cannot be read or has ended.
const char *LiveStatFields(const char *dir, int32_t id, char *buf, size_t cb) {
    if (id <= 0) return nullptr;
    char path[64] = {};
    char *end = path + sizeof path - 1;
    char *at = AppendText(path, end, dir);
    at = AppendNumber(at, end, static_cast<uint64_t>(id));
    at = AppendText(at, end, "/stat");
    *at = '\0';
    size_t n = ReadStat(path, buf, cb);
    const char *p = n ? AfterCommand(buf, n) : nullptr;
    return p && !Ended(*p) ? p : nullptr;
}

}  // namespace

int32_t CurrentPid() {
    int32_t pid = g_pid.load(std::memory_order_relaxed);
    if (pid == 0) {
        pid = static_cast<int32_t>(getpid());
        g_pid.store(pid, std::memory_order_relaxed);
    }
    return pid;
}

uint64_t ProcessStartTime(int32_t pid) {
    char buf[1024];
    const char *p = LiveStatFields("/proc/", pid, buf, sizeof buf);
    if (!p) return 0;
    // The state is field 3; the start time is field 22.
    for (int field = 3; field < 22 && *p; ++p)
        if (*p == ' ') ++field;
    uint64_t start = 0;
    for (; *p >= '0' && *p <= '9'; ++p) start = start * 10 + static_cast<uint64_t>(*p - '0');
    return start ? start : 1;
}

uint64_t OwnStartTime() {
    uint64_t start = g_startTime.load(std::memory_order_relaxed);
    if (start == 0) {
        start = ProcessStartTime(CurrentPid());
        g_startTime.store(start, std::memory_order_relaxed);
    }
    return start;
}

bool ThreadRuns(int32_t tid) {
    char buf[512];
    return LiveStatFields("/proc/self/task/", tid, buf, sizeof buf) != nullptr;
}

uint64_t MonotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<uint64_t>(ts.tv_nsec);
}

uint32_t MonotonicMs() {
    return static_cast<uint32_t>(MonotonicNs() / 1000000ull);
}

}  // namespace pm
