// Benchmarks of the message list: the intake of one UM_TRACE in process (the handler only:
// lookup, formatting, the line added with its LineDetail, the trim at the limit), and a
// program's sends to its own window while the real TRAVEX traces all queues, against the
// same sends untraced, in one run.
#include "list/list.h"
#include "list/liststate.h"
#include "shell/mainwnd.h"
#include "shell/shell.h"
#include "shell/strings.h"

#include <pm/testing/desktop.h>

#include "automation/automation.h"
#include "travex_testing.h"

#include <benchmark/benchmark.h>

#include <signal.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <vector>

namespace {

MessageProfile profile;

MRESULT EXPENTRY ClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case UM_ADDLINE:
            return ListAddLine(WinWindowFromID(hwnd, ID_LIST), mp1, mp2);
        case WM_MEASUREITEM:
            return ListMeasureItem(WinWindowFromID(hwnd, ID_LIST));
        case WM_DRAWITEM:
            return ListDrawItem(&profile, mp2);
        default:
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

// One UM_TRACE of WM_SIZE (defined, included) as the hook library sends it, handled in
// process by the intake: the list cycles between 380 and 399 lines as in a long run.
// Argument 1: auto-scroll on (the newest line scrolled into view each time), 0: off.
void BM_IntakeOneTrace(benchmark::State &state) {
    pm::testing::Desktop desktop;
    if (!desktop.ok()) {
        state.SkipWithError("no desktop");
        return;
    }
    HAB hab = desktop.Join();
    HMODULE hmod = 0;
    if (DosLoadModule(NULL, 0, "TRAVEX", &hmod) != 0 ||
        !LoadStringTable(hmod, STRING_COUNT, shellState.apszString)) {
        state.SkipWithError("no module TRAVEX");
        return;
    }
    WinRegisterClass(hab, "IntakeBenchClient", ClientProc, 0, 0);
    HWND client = WinCreateWindow(HWND_DESKTOP, "IntakeBenchClient", "", WS_VISIBLE, 0, 0, 800, 600,
                                  0, HWND_TOP, 1, NULL, NULL);
    HWND list = WinCreateWindow(client, WC_LISTBOX, "classTRAVEXlist", 0x8002000E, 0, 0, 0, 0,
                                client, HWND_TOP, ID_LIST, NULL, NULL);
    shellState.hwndClient = client;
    shellState.hwndList = list;
    listState.fAutoScroll = state.range(0) != 0;
    ListSize(client, list);
    ApplyMessageListFont(client, list, "10.System Monospaced");
    ProfileReset(&profile);
    ReadProfile(client, 0, &profile, NULL);
    if (ProfileFindMessage(&profile, WM_SIZE) == NULL) {
        state.SkipWithError("built-in profile not read");
        return;
    }
    TracedMessage record{};
    record.hwnd = client;
    record.msg = WM_SIZE;
    ULONG ul = 0;
    for (auto _ : state) {
        record.mp1 = MPFROMLONG(ul++);
        ListTrace(client, &profile, &record, MPFROMSHORT(0));
    }
    state.SetItemsProcessed(state.iterations());
    ClearMessageList(list);
    ProfileClear(&profile);
    WinDestroyWindow(client);
    FreeStringTable(STRING_COUNT, shellState.apszString);
    DosFreeModule(hmod);
}
BENCHMARK(BM_IntakeOneTrace)->Arg(1)->Arg(0);

MRESULT EXPENTRY TargetProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg == WM_NULL) return 0;
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// The median of `count` timed sends of WM_NULL to hwnd, in nanoseconds.
double MedianSendNs(HWND hwnd, int count) {
    std::vector<double> v;
    v.reserve((size_t)count);
    for (int i = 0; i < count; i++) {
        timespec a, b;
        clock_gettime(CLOCK_MONOTONIC, &a);
        WinSendMsg(hwnd, WM_NULL, MPFROMLONG(i), 0);
        clock_gettime(CLOCK_MONOTONIC, &b);
        v.push_back((double)(b.tv_sec - a.tv_sec) * 1e9 + (double)(b.tv_nsec - a.tv_nsec));
    }
    std::nth_element(v.begin(), v.begin() + (long)v.size() / 2, v.end());
    return v[v.size() / 2];
}

// A watched program's sends: WM_NULL (defined in the built-in profile) to a window of the
// benchmark's own thread, first with no monitor tracing, then with TRAVEX monitoring all
// queues, so that each send passes through the hook, UM_TRACE and TRAVEX's intake.
void BM_WatchedSendTracedVersusUntraced(benchmark::State &state) {
    travex_testing::TravexDesktop td;
    if (!td.ok()) {
        state.SkipWithError("no desktop");
        return;
    }
    td.UseModules({});
    HAB hab = WinQueryAnchorBlock(HWND_DESKTOP);
    WinRegisterClass(hab, "WatchedBenchTarget", TargetProc, 0, 0);
    HWND target = WinCreateWindow(HWND_OBJECT, "WatchedBenchTarget", "watched", 0, 0, 0, 0, 0, 0,
                                  HWND_TOP, 1, NULL, NULL);
    pid_t travex = td.StartTravex();
    HWND frame = travex_testing::TravexDesktop::WaitForFrame("TRAVEX - 1");
    if (frame == 0) {
        state.SkipWithError("TRAVEX did not start");
        return;
    }
    HWND client = WinWindowFromID(frame, FID_CLIENT);
    const int kSends = 2000;
    double untraced = 0, traced = 0;
    bool tracing = false;
    for (auto _ : state) {
        state.PauseTiming();
        untraced = MedianSendNs(target, kSends);
        if (!tracing) {
            WinPostMsg(client, WM_COMMAND, MPFROMSHORT(1104), MPFROM2SHORT(CMDSRC_MENU, FALSE));
            HWND box = travex_testing::TravexDesktop::WaitForBox(travex, ".*all queues.*");
            travex_testing::TravexDesktop::Click(
                travex_testing::TravexDesktop::BoxButton(box, "Yes"));
            pm::testing::Desktop::WaitUntil([&] {
                return travex_testing::TravexDesktop::TextOf(frame) == "TRAVEX: all queues";
            });
            tracing = true;
        }
        state.ResumeTiming();
        traced = MedianSendNs(target, kSends);
        state.PauseTiming();
        // Untraced again for the next round: monitoring stopped.
        WinSendMsg(client, WM_COMMAND, MPFROMSHORT(1102), MPFROM2SHORT(CMDSRC_MENU, FALSE));
        tracing = false;
        state.ResumeTiming();
    }
    state.counters["untraced_ns"] = untraced;
    state.counters["traced_ns"] = traced;
    state.counters["ratio"] = untraced > 0 ? traced / untraced : 0;
    td.desk().Kill(travex, SIGTERM);
    WinDestroyWindow(target);
}
BENCHMARK(BM_WatchedSendTracedVersusUntraced)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
