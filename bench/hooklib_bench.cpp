// Benchmarks of the hook library on a private headless desktop: the hook walk over eight
// registered monitors that do not match, and a traced message end to end (a target's send,
// through the hook, to a monitor in another process) against a plain cross-process send.
#include <benchmark/benchmark.h>

#include <pthread.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include <string>

#include "monitor_table.h"
#include "pm/testing/desktop.h"
#include "tests/tvx_imports.h"
#include "tests/tvx_protocol.h"

namespace {

TvxImports tvx;
HAB habBench = 0;
pm::testing::Desktop *pDesktop = NULL;

MRESULT EXPENTRY BenchWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg >= TEST_MSG_FIRST && msg <= TEST_MSG_LAST) return 0;
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

HWND CreateBenchWindow() {
    WinRegisterClass(habBench, "TvxBench", BenchWndProc, 0, 0);
    return WinCreateWindow(HWND_DESKTOP, "TvxBench", "tvxbench", 0, 0, 0, 10, 10, 0, HWND_TOP, 1,
                           NULL, NULL);
}

// A second thread with a queue and a window: the targets that the bench's messages miss.
struct OtherThread {
    pthread_t thread;
    HWND hwnd = 0;
    HMQ hmq = 0;
    volatile bool fReady = false;
};

void *OtherThreadMain(void *pv) {
    OtherThread *p = static_cast<OtherThread *>(pv);
    HAB hab = WinInitialize(0);
    p->hmq = WinCreateMsgQueue(hab, 0);
    WinRegisterClass(hab, "TvxBench", BenchWndProc, 0, 0);
    p->hwnd = WinCreateWindow(HWND_DESKTOP, "TvxBench", "tvxother", 0, 0, 0, 10, 10, 0, HWND_TOP, 2,
                              NULL, NULL);
    __atomic_store_n(&p->fReady, true, __ATOMIC_RELEASE);
    QMSG q;
    while (WinGetMsg(hab, &q, 0, 0, 0)) WinDispatchMsg(hab, &q);
    WinDestroyWindow(p->hwnd);
    WinDestroyMsgQueue(p->hmq);
    WinTerminate(hab);
    return NULL;
}

void BM_HookWalkEightSlotsNoMatch(benchmark::State &state) {
    OtherThread other;
    pthread_create(&other.thread, NULL, OtherThreadMain, &other);
    while (!__atomic_load_n(&other.fReady, __ATOMIC_ACQUIRE)) usleep(1000);
    HWND ahwnd[8];
    for (USHORT i = 0; i < 8; i++) {
        ahwnd[i] = CreateBenchWindow();
        USHORT h = tvx.pfnRegister(ahwnd[i], UM_TRACE);
        tvx.pfnSetTargetIsWindow(h, i % 2 == 0);  // half by window, half by queue
        tvx.pfnSetTarget(h, other.hwnd, other.hmq);
    }
    QMSG q;
    memset(&q, 0, sizeof(q));
    q.hwnd = ahwnd[0];
    q.msg = WM_USER + 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tvx.pfnInputHook(habBench, &q, PM_REMOVE));
    }
    for (USHORT i = 0; i < 8; i++) {
        tvx.pfnDeRegister(i);
        WinDestroyWindow(ahwnd[i]);
    }
    WinPostMsg(other.hwnd, WM_QUIT, 0, 0);
    pthread_join(other.thread, NULL);
}
BENCHMARK(BM_HookWalkEightSlotsNoMatch);

// A monitor process whose notification handler returns at once.
struct MonitorProcess {
    pid_t pid = 0;
    HWND hwnd = 0;
};

// Each run has a monitor of its own name, so an ending one is never mistaken for it.
MonitorProcess StartMonitor() {
    static int cStarted = 0;
    const std::string name = "bench" + std::to_string(++cStarted);
    MonitorProcess m;
    m.pid = pDesktop->Start({"tvx_monitor", name, "-"});
    if (m.pid > 0) m.hwnd = pDesktop->WaitForWindow("tvxmon " + name);
    return m;
}

VOID StopMonitor(MonitorProcess &m) {
    if (m.pid <= 0) return;
    pDesktop->Kill(m.pid, SIGTERM);
    pDesktop->WaitExit(m.pid);
}

MRESULT Send(HWND hwnd, ULONG msg, ULONG mp1 = 0, ULONG mp2 = 0) {
    return WinSendMsg(hwnd, msg, MPFROMLONG(mp1), MPFROMLONG(mp2));
}

inline uint64_t NanosNow() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return uint64_t(ts.tv_sec) * 1000000000u + uint64_t(ts.tv_nsec);
}

// One run measures both, interleaved: the plain cross-process send to the monitor (the
// floor) and the traced send (a send to a hooked window of this thread, which the hook
// forwards to the monitor). Reports both per message and their ratio.
void BM_TracedSendVersusCrossProcessSend(benchmark::State &state) {
    MonitorProcess m = StartMonitor();
    if (m.hwnd == 0) {
        state.SkipWithError("monitor did not start");
        return;
    }
    HWND hwndTarget = CreateBenchWindow();
    Send(m.hwnd, MON_REGISTER, UM_TRACE);
    Send(m.hwnd, MON_SETISWINDOW, TRUE);
    Send(m.hwnd, MON_SETTARGET, hwndTarget, WinQueryWindowULong(hwndTarget, QWL_HMQ));
    const ULONG cBefore = LONGFROMMR(Send(m.hwnd, MON_TRACECOUNT));
    uint64_t nsFloor = 0, nsTraced = 0, c = 0;
    for (auto _ : state) {
        uint64_t t0 = NanosNow();
        Send(m.hwnd, MON_QUERYHANDLE);
        uint64_t t1 = NanosNow();
        Send(hwndTarget, TEST_MSG_FIRST, ULONG(c));
        uint64_t t2 = NanosNow();
        nsFloor += t1 - t0;
        nsTraced += t2 - t1;
        c++;
    }
    const ULONG cTraced = LONGFROMMR(Send(m.hwnd, MON_TRACECOUNT)) - cBefore;
    if (cTraced != c) state.SkipWithError("not every message reached the monitor");
    state.counters["floor_ns"] = double(nsFloor) / double(c ? c : 1);
    state.counters["traced_ns"] = double(nsTraced) / double(c ? c : 1);
    state.counters["ratio"] = double(nsTraced) / double(nsFloor ? nsFloor : 1);
    Send(m.hwnd, MON_DEREGISTER);
    StopMonitor(m);
    WinDestroyWindow(hwndTarget);
}
BENCHMARK(BM_TracedSendVersusCrossProcessSend)->UseRealTime();

// A traced message as a monitor sees a program's traffic: this process sends to a window of
// a target process, whose send-message hook forwards the message to a monitor in a third
// process; the time from the send to its result.
void BM_TracedMessageThroughThreeProcesses(benchmark::State &state) {
    MonitorProcess m = StartMonitor();
    pid_t target = pDesktop->Start({"tvx_target", "bench3"});
    HWND hwndTarget = target > 0 ? pDesktop->WaitForWindow("tvxtgt bench3") : 0;
    if (m.hwnd == 0 || hwndTarget == 0) {
        state.SkipWithError("monitor or target did not start");
        return;
    }
    Send(m.hwnd, MON_REGISTER, UM_TRACE);
    Send(m.hwnd, MON_SETISWINDOW, TRUE);
    Send(m.hwnd, MON_SETTARGET, hwndTarget, WinQueryWindowULong(hwndTarget, QWL_HMQ));
    const ULONG cBefore = LONGFROMMR(Send(m.hwnd, MON_TRACECOUNT));
    ULONG c = 0;
    for (auto _ : state) Send(hwndTarget, TEST_MSG_FIRST, c++);
    if (LONGFROMMR(Send(m.hwnd, MON_TRACECOUNT)) - cBefore != c)
        state.SkipWithError("not every message reached the monitor");
    Send(m.hwnd, MON_DEREGISTER);
    StopMonitor(m);
    pDesktop->Kill(target, SIGTERM);
    pDesktop->WaitExit(target);
}
BENCHMARK(BM_TracedMessageThroughThreeProcesses)->UseRealTime();

}  // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    pm::testing::Desktop desktop;
    if (!desktop.ok()) {
        fprintf(stderr, "hooklib_bench: cannot start a desktop: %s\n", desktop.error().c_str());
        return 1;
    }
    pDesktop = &desktop;
    habBench = desktop.Join();
    if (habBench == 0 || !TvxImport(&tvx)) {
        fprintf(stderr, "hooklib_bench: cannot join the desktop or load TRAVEXHK\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
