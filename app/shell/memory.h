// Counted memory of the program: every profile node, name, list line detail and window list
// item is allocated here, zero-filled, and the counters say how much has been handed out.
#ifndef TRAVEX_SHELL_MEMORY_H
#define TRAVEX_SHELL_MEMORY_H

#define INCL_WIN
#define INCL_DOS
#include <os2.h>

typedef struct _MemoryCounters {
    ULONG ulAllocations;  // successful CheckedAlloc calls
    ULONG ulBytes;        // sum of the sizes of those allocations
    ULONG ulFrees;        // successful CheckedFree calls
} MemoryCounters;

extern MemoryCounters memoryCounters;

// A zero-filled block of cb bytes, or NULL (after box 81) when there is no memory for it.
PVOID CheckedAlloc(ULONG cb);
// Releases a block of CheckedAlloc; NULL releases nothing, is not counted and shows box 84.
VOID CheckedFree(PVOID pBlock);

#endif
