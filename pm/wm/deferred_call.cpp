// The calls a thread has put off (DeferCall): a short list of its own, looked at by its
// message loop before it takes a message and when it works out how long it may sleep.
#include "wm/deferred_call.h"

#include <algorithm>
#include <vector>

#include "core/process_info.h"

namespace pm {

namespace {

struct DeferredCall {
    HWND hwnd;
    DeferredCallFn fn;
    uint64_t dueNs;
};

// Only the thread that made them runs its calls: its windows are its own.
thread_local std::vector<DeferredCall> t_calls;

}  // namespace

void DeferCall(HWND hwnd, uint32_t delayMs, DeferredCallFn fn) {
    for (const DeferredCall &c : t_calls)
        if (c.hwnd == hwnd && c.fn == fn) return;
    t_calls.push_back({hwnd, fn, MonotonicNs() + static_cast<uint64_t>(delayMs) * 1000000ull});
}

bool RunDueDeferredCalls() {
    if (t_calls.empty()) return false;
    uint64_t nowNs = MonotonicNs();
    // The due calls leave the list before any runs: a call may put off another one, which
    // waits for a later look.
    std::vector<DeferredCall> due;
    auto later = std::stable_partition(t_calls.begin(), t_calls.end(),
                                       [&](const DeferredCall &c) { return c.dueNs > nowNs; });
    due.assign(later, t_calls.end());
    t_calls.erase(later, t_calls.end());
    for (const DeferredCall &c : due) c.fn(c.hwnd);
    return !due.empty();
}

int64_t NsUntilNextDeferredCall(uint64_t nowNs) {
    if (t_calls.empty()) return -1;
    uint64_t due = UINT64_MAX;
    for (const DeferredCall &c : t_calls) due = std::min(due, c.dueNs);
    return due > nowNs ? static_cast<int64_t>(due - nowNs) : 0;
}

}  // namespace pm
