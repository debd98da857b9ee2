// The functions the layers above the window manager install, and calling them. Installers
// run before main; the lists may still grow later, and readers never wait for them.
#include "wm/upcalls.h"

#include <atomic>
#include <cstdlib>
#include <mutex>

namespace pm {

namespace {

constinit std::atomic<PaintSourceFn> g_paintSource{nullptr};
constinit std::atomic<GeometryChangeFn> g_geometryChange{nullptr};
constinit std::atomic<PresParamsFn> g_presParams{nullptr};
constinit std::atomic<WindowPosPaintFn> g_windowPosPaint{nullptr};

// A short list of installed functions: append-only, read without a lock (the message
// paths walk it), so installing never moves what a reader is walking.
template <typename Fn>
class FnList {
  public:
    void Add(Fn fn) {
        std::lock_guard<std::mutex> guard(mutex_);
        unsigned n = count_.load(std::memory_order_relaxed);
        if (n >= kCapacity) std::abort();  // a layer installs a handful at most
        fns_[n].store(fn, std::memory_order_relaxed);
        count_.store(n + 1, std::memory_order_release);
    }
    template <typename Call>
    bool Any(Call call) const {
        unsigned n = count_.load(std::memory_order_acquire);
        for (unsigned i = 0; i < n; ++i)
            if (call(fns_[i].load(std::memory_order_relaxed))) return true;
        return false;
    }

  private:
    static constexpr unsigned kCapacity = 16;
    std::mutex mutex_;
    std::atomic<unsigned> count_{0};
    std::atomic<Fn> fns_[kCapacity]{};
};

constinit FnList<DefaultProcFn> g_defaultProcs;  // constant-initialised: installers may run first
constinit FnList<ProcessJoinFn> g_joinHandlers;
constinit FnList<ProcessReleaseFn> g_releaseHandlers;
constinit std::atomic<bool> g_processJoined{false};

}  // namespace

void SetPaintSource(PaintSourceFn fn) {
    g_paintSource.store(fn);
}
PaintSourceFn PaintSource() {
    return g_paintSource.load(std::memory_order_relaxed);
}

void SetGeometryChangeHandler(GeometryChangeFn fn) {
    g_geometryChange.store(fn);
}
GeometryChangeFn GeometryChangeHandler() {
    return g_geometryChange.load(std::memory_order_relaxed);
}

void SetWindowPosPaintHandler(WindowPosPaintFn fn) {
    g_windowPosPaint.store(fn);
}
WindowPosPaintFn WindowPosPaintHandler() {
    return g_windowPosPaint.load(std::memory_order_relaxed);
}

void SetPresParamsHandler(PresParamsFn fn) {
    g_presParams.store(fn);
}
PresParamsFn PresParamsHandler() {
    return g_presParams.load(std::memory_order_relaxed);
}

void AddDefaultProcessing(DefaultProcFn fn) {
    g_defaultProcs.Add(fn);
}

bool RunDefaultProcessing(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2, MRESULT *result) {
    return g_defaultProcs.Any([&](DefaultProcFn fn) { return fn(hwnd, msg, mp1, mp2, result); });
}

void AddProcessJoinHandler(ProcessJoinFn fn) {
    g_joinHandlers.Add(fn);
}

void RunProcessJoinHandlers(HAB hab) {
    if (g_processJoined.exchange(true)) return;
    g_joinHandlers.Any([&](ProcessJoinFn fn) {
        fn(hab);
        return false;
    });
}

void ForgetProcessJoin() {
    g_processJoined.store(false);
}

void AddProcessReleaseHandler(ProcessReleaseFn fn) {
    g_releaseHandlers.Add(fn);
}

void RunProcessReleaseHandlers(int32_t pid) {
    g_releaseHandlers.Any([&](ProcessReleaseFn fn) {
        fn(pid);
        return false;
    });
}

}  // namespace pm
