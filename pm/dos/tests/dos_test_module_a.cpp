// Test module DOSTMODA: an export table with two procedures and a description.
#define INCL_DOS
#include <os2.h>

namespace {
int APIENTRY Answer() {
    return 42;
}
int APIENTRY Twice(int x) {
    return 2 * x;
}
}  // namespace

PM_MODULE_EXPORTS({1, "DosTmodAnswer", reinterpret_cast<PFN>(&Answer)},
                  {2, "DosTmodTwice", reinterpret_cast<PFN>(reinterpret_cast<void (*)()>(&Twice))});
PM_MODULE_DESCRIPTION("Dos test module A - Version 1.00");
