// Fuzz target of the profile reader: any bytes as a profile file are read into a profile
// and cleared again; nothing may run past a buffer and every node and name is released.
#include "profile/profile.h"
#include "profile/tests/profile_testing.h"
#include "shell/memory.h"

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

static MessageProfile profile;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pbData, size_t cbData) {
    static std::string path;
    if (path.empty()) {
        if (!LoadProfileTestStrings()) abort();
        ProfileReset(&profile);
        path = TestFilePath("fuzz-" + std::to_string(getpid()) + ".pro");
    }
    FILE *pFile = fopen(path.c_str(), "wb");
    if (pFile == NULL) abort();
    fwrite(pbData, 1, cbData, pFile);
    fclose(pFile);

    ULONG ulOutstanding = memoryCounters.ulAllocations - memoryCounters.ulFrees;
    ReadProfile(NULLHANDLE, NULLHANDLE, &profile, path.c_str());
    // Walks over what was read must end, and the profile must release all of it.
    ULONG cDefs = 0;
    for (MessageDef *p = ProfileFirstMessage(&profile); p; p = ProfileNextMessage(&profile))
        cDefs++;
    if (cDefs != profile.usDefCount) abort();
    ProfileClear(&profile);
    if (memoryCounters.ulAllocations - memoryCounters.ulFrees != ulOutstanding) abort();
    return 0;
}
