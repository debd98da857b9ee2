// Benchmarks of the Dos services: the image base lookup each hook call makes, procedure
// lookup by ordinal and by name, and a reference on named shared memory taken and dropped.
// They run on a private session of their own.
#define INCL_DOS
#include <os2.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unistd.h>

#include "dos/module.h"
#include "core/session.h"
#include "dos/sharedmem.h"

namespace {

HMODULE g_hmod = 0;

void BM_ModuleBase(benchmark::State &state) {
    for (auto _ : state) benchmark::DoNotOptimize(pm::ModuleBase(g_hmod));
}
BENCHMARK(BM_ModuleBase);

void BM_QueryProcAddrByOrdinal(benchmark::State &state) {
    PFN pfn = nullptr;
    for (auto _ : state) {
        DosQueryProcAddr(g_hmod, 2, nullptr, &pfn);
        benchmark::DoNotOptimize(pfn);
    }
}
BENCHMARK(BM_QueryProcAddrByOrdinal);

void BM_QueryProcAddrByName(benchmark::State &state) {
    PFN pfn = nullptr;
    for (auto _ : state) {
        DosQueryProcAddr(g_hmod, 0, "DosTmodTwice", &pfn);
        benchmark::DoNotOptimize(pfn);
    }
}
BENCHMARK(BM_QueryProcAddrByName);

// The memory stays mapped by its allocation, so each round is a table lookup and a count.
void BM_GetAndFreeNamedSharedMem(benchmark::State &state) {
    for (auto _ : state) {
        void *p = nullptr;
        DosGetNamedSharedMem(&p, "\\SHAREMEM\\DOSBENCH", PAG_READ | PAG_WRITE);
        DosFreeMem(p);
    }
}
BENCHMARK(BM_GetAndFreeNamedSharedMem);

}  // namespace

int main(int argc, char **argv) {
    pm::SetSessionName("dos-bench-" + std::to_string(getpid()));
    std::string error;
    if (!pm::SessionCreate(error)) {
        std::fprintf(stderr, "dos_bench: %s\n", error.c_str());
        return 1;
    }
    void *mem = nullptr;
    if (DosLoadModule(nullptr, 0, "DOSTMODA", &g_hmod) != NO_ERROR ||
        DosAllocSharedMem(&mem, "\\SHAREMEM\\DOSBENCH", 4096, PAG_READ | PAG_WRITE | PAG_COMMIT) !=
            NO_ERROR) {
        std::fprintf(stderr, "dos_bench: cannot load DOSTMODA or allocate memory\n");
        pm::SessionDetach(true);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    pm::DosSessionEnd();
    pm::SessionDetach(true);
    return 0;
}
