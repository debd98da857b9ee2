// Counted memory of the program: zero-filled blocks with allocation, byte and release
// counters. A failed allocation and a release of no block are reported in a message box
// with the counts; neither changes a counter.
#include "shell/memory.h"

#include <stdlib.h>

#include "shell/help.h"
#include "shell/shell.h"
#include "shell/strings.h"

MemoryCounters memoryCounters;

PVOID CheckedAlloc(ULONG cb)
{
    // calloc(0) may give NULL; a request of 0 bytes still gets a block of its own.
    PVOID pBlock = calloc(cb != 0 ? cb : 1, 1);
    if (pBlock == NULL) {
        ShowMessageBox(
            HWND_DESKTOP, ShellString(IDS_TITLE), ShellString(IDS_NOMEMORY), 0,
            MB_CANCEL | MB_WARNING, (unsigned long)cb, (unsigned long)memoryCounters.ulAllocations,
            (unsigned long)memoryCounters.ulBytes, (unsigned long)memoryCounters.ulFrees);
        return NULL;
    }
    memoryCounters.ulAllocations++;
    memoryCounters.ulBytes += cb;
    return pBlock;
}

VOID CheckedFree(PVOID pBlock)
{
    if (pBlock == NULL) {
        ShowMessageBox(HWND_DESKTOP, ShellString(IDS_TITLE), ShellString(IDS_FREENONE), 0,
                       MB_CANCEL | MB_WARNING, 0UL, (unsigned long)memoryCounters.ulAllocations,
                       (unsigned long)memoryCounters.ulBytes,
                       (unsigned long)memoryCounters.ulFrees);
        return;
    }
    memoryCounters.ulFrees++;
    free(pBlock);
}
