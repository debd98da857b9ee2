// Drawing benchmarks on the 1024 x 768 screen of a private in-process session:
//   FillScreen          WinFillRect over the whole screen
//   PaintFiftyLines     what a full-screen window's WM_PAINT does: fill, then 50 lines of
//                       100 characters with WinDrawText (10-point System Monospaced)
//   ScrollFourHundred   a 50-line view scrolled through 400 lines, one line per step, each
//                       step drawing the 50 visible lines with DT_ERASERECT (one iteration
//                       is the whole scroll: 350 steps)
//   TextWidth           WinDrawText with DT_QUERYEXTENT of a 100-character line
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#define INCL_WIN
#define INCL_GPI
#include <os2.h>

#include "core/session.h"
#include "gpi/font_catalog.h"
#include "gpi/ps.h"
#include "gpi/screen.h"

namespace {

std::vector<std::string> g_lines;
HPS g_hps = 0;
LONG g_lineHeight = 0;

void Setup() {
    pm::SetSessionName("gpi-bench-" + std::to_string(getpid()));
    std::string error;
    if (!pm::SessionCreate(error) || !pm::ScreenSessionInit(1024, 768)) {
        std::fprintf(stderr, "gpi_bench: %s\n", error.c_str());
        std::exit(1);
    }
    g_hps = WinGetPS(HWND_DESKTOP);
    pm::PsSetFontNameSize(g_hps, "10.System Monospaced");
    FONTMETRICS fm;
    GpiQueryFontMetrics(g_hps, sizeof fm, &fm);
    g_lineHeight = fm.lMaxBaselineExt;
    for (int i = 0; i < 400; ++i) {
        char line[128];
        std::snprintf(line, sizeof line,
                      "%04d WM_MOUSEMOVE        0x0070  mp1 0x%08x  mp2 0x00000000  posted  hwnd "
                      "0x800%05x ..",
                      i, i * 7919u, i);
        g_lines.push_back(line);
    }
}

void FillScreen(benchmark::State &state) {
    RECTL all{0, 0, 1024, 768};
    for (auto _ : state) WinFillRect(g_hps, &all, SYSCLR_WINDOW);
    state.SetItemsProcessed(state.iterations() * 1024 * 768);
}
BENCHMARK(FillScreen)->Unit(benchmark::kMicrosecond);

void PaintFiftyLines(benchmark::State &state) {
    RECTL all{0, 0, 1024, 768};
    for (auto _ : state) {
        WinFillRect(g_hps, &all, SYSCLR_ENTRYFIELD);
        for (int i = 0; i < 50; ++i) {
            RECTL r{0, 768 - (i + 1) * g_lineHeight, 1024, 768 - i * g_lineHeight};
            WinDrawText(g_hps, -1, const_cast<PCH>(g_lines[i].c_str()), &r, CLR_DARKBLUE,
                        SYSCLR_ENTRYFIELD, DT_LEFT | DT_VCENTER);
        }
    }
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(PaintFiftyLines)->Unit(benchmark::kMicrosecond);

void ScrollFourHundred(benchmark::State &state) {
    for (auto _ : state) {
        for (int top = 0; top + 50 <= 400; ++top)
            for (int i = 0; i < 50; ++i) {
                RECTL r{0, 768 - (i + 1) * g_lineHeight, 1024, 768 - i * g_lineHeight};
                WinDrawText(g_hps, -1, const_cast<PCH>(g_lines[top + i].c_str()), &r, CLR_BLACK,
                            SYSCLR_ENTRYFIELD, DT_ERASERECT | DT_VCENTER);
            }
    }
    state.SetItemsProcessed(state.iterations() * 351 * 50);
}
BENCHMARK(ScrollFourHundred)->Unit(benchmark::kMillisecond);

void TextWidth(benchmark::State &state) {
    for (auto _ : state) {
        RECTL r{0, 0, 1024, 20};
        benchmark::DoNotOptimize(
            WinDrawText(g_hps, -1, const_cast<PCH>(g_lines[0].c_str()), &r, 0, 0, DT_QUERYEXTENT));
    }
}
BENCHMARK(TextWidth)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char **argv) {
    Setup();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    WinReleasePS(g_hps);
    pm::SessionDetach(true);
    return 0;
}
