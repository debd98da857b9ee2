// Test module DOSTMODC: its constructor uses the layer while it is being loaded (it loads
// DOSTMODA and calls a procedure of it); its one export reports what the constructor got.
#define INCL_DOS
#include <os2.h>

namespace {
int g_fromConstructor = -1;

__attribute__((constructor)) void LoadOther() {
    HMODULE hmod = 0;
    PFN pfn = nullptr;
    if (DosLoadModule(nullptr, 0, "DOSTMODA", &hmod) == NO_ERROR &&
        DosQueryProcAddr(hmod, 1, nullptr, &pfn) == NO_ERROR)
        g_fromConstructor = pfn();
}

int APIENTRY FromConstructor() {
    return g_fromConstructor;
}
}  // namespace

PM_MODULE_EXPORTS({1, "DosTmodFromConstructor", &FromConstructor});
