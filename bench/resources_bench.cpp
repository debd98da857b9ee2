// Resource lookups in the program file, and settings-file queries and locked writes on a
// file that holds eight sections of the size a program keeps.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#define INCL_DOS
#define INCL_WINSHELLDATA
#include <os2.h>

namespace {

void BM_DosGetResourceAndFree(benchmark::State &state) {
    for (auto _ : state) {
        PVOID p = nullptr;
        DosGetResource(0, RT_STRING, 7, &p);
        benchmark::DoNotOptimize(p);
        DosFreeResource(p);
    }
}
BENCHMARK(BM_DosGetResourceAndFree);

// A settings file in a private directory with eight sections of seven keys each.
HINI OpenFilledProfile() {
    static std::string dir = "/tmp/pm_bench_prf_" + std::to_string(getpid());
    setenv("PM_PROFILE_DIR", dir.c_str(), 1);
    HINI h = PrfOpenProfile(0, "BENCH.INI");
    for (int s = 1; s <= 8; ++s) {
        std::string app = "TRAVEX " + std::to_string(s);
        for (const char *key : {"FONT", "LOG", "PROFILE", "POS_X", "POS_Y", "SIZE_CX", "SIZE_CY"})
            PrfWriteProfileString(h, app.c_str(), key, "10.System Monospaced");
    }
    return h;
}

void BM_PrfQueryProfileString(benchmark::State &state) {
    HINI h = OpenFilledProfile();
    char buf[64];
    for (auto _ : state)
        benchmark::DoNotOptimize(PrfQueryProfileString(h, "TRAVEX 4", "FONT", "", buf, sizeof buf));
    PrfCloseProfile(h);
}
BENCHMARK(BM_PrfQueryProfileString);

void BM_PrfWriteProfileString(benchmark::State &state) {
    HINI h = OpenFilledProfile();
    int i = 0;
    for (auto _ : state) {
        std::string v = std::to_string(++i);
        benchmark::DoNotOptimize(PrfWriteProfileString(h, "TRAVEX 4", "POS_X", v.c_str()));
    }
    PrfCloseProfile(h);
}
BENCHMARK(BM_PrfWriteProfileString);

}  // namespace
