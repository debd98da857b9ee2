// Counted memory of the program: zero-filled blocks with allocation, byte and release
// counters. A failure leaves the counters unchanged and hands out no block.
#include "shell/memory.h"

#include <stdlib.h>

MemoryCounters memoryCounters;

PVOID CheckedAlloc(ULONG cb)
{
    // calloc(0) may give NULL; a request of 0 bytes still gets a block of its own.
    PVOID pBlock = calloc(cb != 0 ? cb : 1, 1);
    if (pBlock == NULL)
        return NULL;
    memoryCounters.ulAllocations++;
    memoryCounters.ulBytes += cb;
    return pBlock;
}

VOID CheckedFree(PVOID pBlock)
{
    if (pBlock == NULL)
        return;
    memoryCounters.ulFrees++;
    free(pBlock);
}
