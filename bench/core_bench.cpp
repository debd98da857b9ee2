// Benchmarks of the window manager core on a private headless desktop:
//   FutexPingPong        two processes waking each other through one shared futex word, each
//                        sleeping while it waits (the floor of a send whose peers sleep)
//   FutexPollPingPong    the same, each polling the word briefly before it sleeps (the floor
//                        of a send whose peers are awake: what the layer's waits do)
//   CrossProcessSend     WinSendMsg round trip to a window of another process
//   SameThreadSend       WinSendMsg to a window of the calling thread
//   SameThreadSendHooked the same with a send-message hook installed on another queue
//   IdlePrograms         the CPU time five idle programs use in 10 s, as a share of one CPU
//   ReleaseOnKill        from killing a receiver that holds a send to the sender's return
//   DeepChain/N          creating N visible windows each inside the last, invalidating the
//                        outermost with its descendants and destroying the chain
// Run: build/bin/core_bench (PM_BIN defaults to the directory of the executable).
#include <benchmark/benchmark.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <atomic>
#include <memory>
#include <thread>
#include <string>
#include <vector>

#include <linux/futex.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "wm/tests/core_protocol.h"
#include "core/process_info.h"
#include "pm/testing/desktop.h"

namespace {

std::unique_ptr<pm::testing::Desktop> g_desk;
HAB g_hab = 0;
HWND g_own = 0;
HWND g_remote = 0;

MRESULT EXPENTRY BenchProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == HM_ADD) return MRFROMLONG(LONGFROMMP(mp1) + 1);
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

void FutexWait(uint32_t *w, uint32_t v) {
    syscall(SYS_futex, w, FUTEX_WAIT, v, nullptr, nullptr, 0);
}
void FutexWake(uint32_t *w) {
    syscall(SYS_futex, w, FUTEX_WAKE, 1, nullptr, nullptr, 0);
}

// Waits until *word differs from `v`: with `pollNs`, polling it that long first (with a
// pause in the loop), then sleeping on the futex.
void WaitChange(uint32_t *word, uint32_t v, uint64_t pollNs) {
    if (pollNs) {
        timespec t0{}, t{};
        clock_gettime(CLOCK_MONOTONIC, &t0);
        for (unsigned i = 1;; ++i) {
            if (__atomic_load_n(word, __ATOMIC_ACQUIRE) != v) return;
            __builtin_ia32_pause();
            if ((i & 63) == 0) {
                clock_gettime(CLOCK_MONOTONIC, &t);
                if (uint64_t(t.tv_sec - t0.tv_sec) * 1000000000ull + t.tv_nsec - t0.tv_nsec >=
                    pollNs)
                    break;
            }
        }
    }
    while (__atomic_load_n(word, __ATOMIC_ACQUIRE) == v) FutexWait(word, v);
}

// Two processes handing one word back and forth: 1 asks, 0 answers, 2 ends.
void PingPong(benchmark::State &state, uint64_t pollNs) {
    auto *word = static_cast<uint32_t *>(
        mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    *word = 0;
    pid_t child = fork();
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        for (;;) {
            WaitChange(word, 0, pollNs);
            if (__atomic_load_n(word, __ATOMIC_ACQUIRE) == 2) _exit(0);
            __atomic_store_n(word, 0, __ATOMIC_RELEASE);
            FutexWake(word);
        }
    }
    for (auto _ : state) {
        __atomic_store_n(word, 1, __ATOMIC_RELEASE);
        FutexWake(word);
        WaitChange(word, 1, pollNs);
    }
    __atomic_store_n(word, 2, __ATOMIC_RELEASE);
    FutexWake(word);
    waitpid(child, nullptr, 0);
    munmap(word, 4096);
}

void FutexPingPong(benchmark::State &state) {
    PingPong(state, 0);
}
BENCHMARK(FutexPingPong)->UseRealTime();

void FutexPollPingPong(benchmark::State &state) {
    PingPong(state, 20000);
}
BENCHMARK(FutexPollPingPong)->UseRealTime();

void CrossProcessSend(benchmark::State &state) {
    ULONG v = 0;
    for (auto _ : state) {
        MRESULT r = WinSendMsg(g_remote, HM_ADD, MPFROMLONG(v), 0);
        if (LONGFROMMR(r) != v + 1) state.SkipWithError("wrong result");
        ++v;
    }
}
BENCHMARK(CrossProcessSend)->UseRealTime();

void SameThreadSend(benchmark::State &state) {
    ULONG v = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(WinSendMsg(g_own, HM_ADD, MPFROMLONG(v), 0));
        ++v;
    }
}
BENCHMARK(SameThreadSend);

void SameThreadSendHooked(benchmark::State &state) {
    // A send-message hook on the other process's queue: this thread's sends must look at
    // the hooks and find that none applies.
    HMODULE hmod = 0;
    char fail[80];
    PFN pfn = nullptr;
    if (DosLoadModule(fail, sizeof fail, "core_test_hooks", &hmod) != NO_ERROR ||
        DosQueryProcAddr(hmod, 0, "CoreSendHook", &pfn) != NO_ERROR) {
        state.SkipWithError("hook module not found");
        return;
    }
    HMQ other = WinQueryWindowULong(g_remote, QWL_HMQ);
    if (!WinSetHook(g_hab, other, HK_SENDMSG, pfn, hmod)) {
        state.SkipWithError("WinSetHook failed");
        return;
    }
    ULONG v = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(WinSendMsg(g_own, HM_ADD, MPFROMLONG(v), 0));
        ++v;
    }
    WinReleaseHook(g_hab, other, HK_SENDMSG, pfn, hmod);
    DosFreeModule(hmod);
}
BENCHMARK(SameThreadSendHooked);

// CPU time a process's threads have used so far (ns), from the scheduler's statistics.
uint64_t CpuNs(pid_t pid) {
    char dirPath[64];
    std::snprintf(dirPath, sizeof dirPath, "/proc/%d/task", static_cast<int>(pid));
    uint64_t total = 0;
    if (DIR *d = opendir(dirPath)) {
        while (dirent *e = readdir(d)) {
            if (e->d_name[0] == '.') continue;
            std::string path = std::string(dirPath) + "/" + e->d_name + "/schedstat";
            if (FILE *f = std::fopen(path.c_str(), "r")) {
                unsigned long long ns = 0;
                if (std::fscanf(f, "%llu", &ns) == 1) total += ns;
                std::fclose(f);
            }
        }
        closedir(d);
    }
    return total;
}

void IdlePrograms(benchmark::State &state) {
    std::vector<pid_t> pids;
    for (int i = 0; i < 5; ++i) {
        std::string name = "idle-" + std::to_string(i);
        pids.push_back(g_desk->Start({"pm_core_helper", name}));
        g_desk->WaitForWindow(name);
    }
    for (auto _ : state) {
        uint64_t before = 0, after = 0;
        for (pid_t p : pids) before += CpuNs(p);
        sleep(10);
        for (pid_t p : pids) after += CpuNs(p);
        state.counters["cpu_percent"] = 100.0 * double(after - before) / 10e9;
    }
    for (pid_t p : pids) {
        g_desk->Kill(p, SIGTERM);
        g_desk->WaitExit(p);
    }
}
BENCHMARK(IdlePrograms)->Iterations(1)->Unit(benchmark::kSecond);

void ReleaseOnKill(benchmark::State &state) {
    for (auto _ : state) {
        state.PauseTiming();
        pid_t pid = g_desk->Start({"pm_core_helper", "victim"});
        HWND victim = g_desk->WaitForWindow("victim");
        std::atomic<uint64_t> returned{0};
        std::thread sender([&] {
            HAB hab = WinInitialize(0);
            WinSendMsg(victim, HM_HANG, 0, 0);  // never answered
            returned = pm::MonotonicNs();
            WinTerminate(hab);
        });
        usleep(50000);  // the send is being handled
        state.ResumeTiming();
        uint64_t killed = pm::MonotonicNs();
        kill(pid, SIGKILL);
        sender.join();
        state.SetIterationTime(double(returned - killed) / 1e9);
        state.PauseTiming();
        g_desk->WaitExit(pid);
        state.ResumeTiming();
    }
}
BENCHMARK(ReleaseOnKill)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void DeepChain(benchmark::State &state) {
    WinRegisterClass(g_hab, "DeepBench", WinDefWindowProc, 0, 0);
    for (auto _ : state) {
        HWND parent = HWND_DESKTOP, top = 0;
        for (int64_t d = 0; d < state.range(0); ++d) {
            parent = WinCreateWindow(parent, "DeepBench", "", WS_VISIBLE, d ? 0 : 10, d ? 0 : 10,
                                     300, 200, 0, HWND_TOP, 1, nullptr, nullptr);
            if (!top) top = parent;
        }
        WinInvalidateRect(top, nullptr, TRUE);
        WinDestroyWindow(top);
    }
}
BENCHMARK(DeepChain)->Arg(100)->Arg(400)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    g_desk = std::make_unique<pm::testing::Desktop>();
    if (!g_desk->ok()) {
        std::fprintf(stderr, "core_bench: %s\n", g_desk->error().c_str());
        return 1;
    }
    g_hab = g_desk->Join();
    WinRegisterClass(g_hab, "Bench", BenchProc, 0, 0);
    g_own = WinCreateWindow(HWND_OBJECT, "Bench", "bench", 0, 0, 0, 0, 0, 0, HWND_TOP, 1, nullptr,
                            nullptr);
    g_desk->Start({"pm_core_helper", "bench-remote"});
    g_remote = g_desk->WaitForWindow("bench-remote");
    if (!g_hab || !g_own || !g_remote) {
        std::fprintf(stderr, "core_bench: the desktop is not usable\n");
        return 1;
    }
    // The shared memory the hook module would write to, should a hook ever run.
    PVOID rec = nullptr;
    DosAllocSharedMem(&rec, "\\SHAREMEM\\CORETESTHOOK", 4096, PAG_COMMIT | PAG_READ | PAG_WRITE);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_desk.reset();
    return 0;
}
