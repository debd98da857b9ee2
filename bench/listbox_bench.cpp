// The list box as a log view: a 400-item list that drops its oldest line and appends a new
// one, 20 lines per iteration, each line repainted before the next (WinUpdateWindow). The
// owner draws the text of each item (WM_DRAWITEM); the counter draws/line says how many items
// a line's repaint drew, which stays the number of items in view.
//   TrimAndAppend/1    owner-drawn, the view at the top (every line moves every visible item)
//   TrimAndAppend/0    the same drawn by the list box itself
//   FollowTail/1       owner-drawn, the view kept on the newest line with LM_SETTOPINDEX,
//                      each line followed by the thread's message loop until nothing is
//                      left (its WM_PAINT and the list box's put-off drawing): lines that
//                      come in a burst are drawn together once a frame
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#define INCL_WIN
#define INCL_GPI
#include <os2.h>

#include "pm/testing/desktop.h"

namespace {

std::unique_ptr<pm::testing::Desktop> g_desk;
HAB g_hab = 0;
HWND g_host = 0;
long g_draws = 0;
unsigned long g_serial = 0;

MRESULT EXPENTRY HostProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_MEASUREITEM:
            return MRFROM2SHORT(16, 0);
        case WM_DRAWITEM: {
            auto *oi = static_cast<POWNERITEM>(mp2);
            char text[128];
            LONG n = static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(
                oi->hwnd, LM_QUERYITEMTEXT, MPFROM2SHORT(oi->idItem, sizeof text), text)));
            RECTL r = oi->rclItem;
            WinDrawText(oi->hps, n, text, &r, CLR_BLACK, SYSCLR_WINDOW,
                        DT_LEFT | DT_VCENTER | DT_ERASERECT);
            ++g_draws;
            return MRFROMLONG(TRUE);
        }
        default:
            return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
}

void Append(HWND list) {
    char line[96];
    std::snprintf(line, sizeof line, "%06lu WM_MOUSEMOVE 0x0070 mp1 0x%08lx mp2 0x00000000 posted",
                  g_serial, g_serial * 7919ul);
    ++g_serial;
    WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(line));
}

// A visible list of 400 items, 300 × 400 pels, all painted once.
HWND MakeList(bool ownerDraw) {
    HWND list = WinCreateWindow(g_host, WC_LISTBOX, "", WS_VISIBLE | (ownerDraw ? LS_OWNERDRAW : 0),
                                10, 10, 300, 400, g_host, HWND_TOP, 1, nullptr, nullptr);
    for (int i = 0; i < 400; ++i) Append(list);
    WinUpdateWindow(list);
    return list;
}

void TrimAndAppend(benchmark::State &state) {
    HWND list = MakeList(state.range(0) != 0);
    g_draws = 0;
    for (auto _ : state)
        for (int i = 0; i < 20; ++i) {
            WinSendMsg(list, LM_DELETEITEM, MPFROMSHORT(0), 0);
            Append(list);
            WinUpdateWindow(list);
        }
    state.SetItemsProcessed(state.iterations() * 20);
    if (state.range(0))
        state.counters["draws/line"] = static_cast<double>(g_draws) / (state.iterations() * 20.0);
    WinDestroyWindow(list);
}
BENCHMARK(TrimAndAppend)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void FollowTail(benchmark::State &state) {
    HWND list = MakeList(true);
    WinSendMsg(list, LM_SETTOPINDEX, MPFROMSHORT(399), 0);
    WinUpdateWindow(list);
    g_draws = 0;
    for (auto _ : state)
        for (int i = 0; i < 20; ++i) {
            WinSendMsg(list, LM_DELETEITEM, MPFROMSHORT(0), 0);
            Append(list);
            WinSendMsg(list, LM_SETTOPINDEX, MPFROMSHORT(399), 0);
            QMSG qmsg;
            while (WinPeekMsg(g_hab, &qmsg, 0, 0, 0, PM_REMOVE)) WinDispatchMsg(g_hab, &qmsg);
        }
    state.SetItemsProcessed(state.iterations() * 20);
    state.counters["draws/line"] = static_cast<double>(g_draws) / (state.iterations() * 20.0);
    WinDestroyWindow(list);
}
BENCHMARK(FollowTail)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    g_desk = std::make_unique<pm::testing::Desktop>();
    if (!g_desk->ok()) {
        std::fprintf(stderr, "listbox_bench: %s\n", g_desk->error().c_str());
        return 1;
    }
    g_hab = g_desk->Join();
    WinRegisterClass(g_hab, "ListBench", HostProc, 0, 0);
    g_host = WinCreateWindow(HWND_DESKTOP, "ListBench", "list bench", WS_VISIBLE, 0, 0, 400, 500, 0,
                             HWND_TOP, 1, nullptr, nullptr);
    if (!g_hab || !g_host) {
        std::fprintf(stderr, "listbox_bench: the desktop is not usable\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_desk.reset();
    return 0;
}
