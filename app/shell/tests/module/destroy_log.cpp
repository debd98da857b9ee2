// A hook module for the shell's tests: its send-message hook, installed by a test on the
// program's queue, appends a line "destroy HWND CLASS" for every WM_DESTROY it sees to the
// file that TVX_DESTROY_LOG names in the hooked process.
#define INCL_WIN
#include <os2.h>
#include <stdio.h>
#include <stdlib.h>

#include "pm/module_exports.h"

static VOID EXPENTRY DestroyLogHook(HAB, PSMHSTRUCT psmh, BOOL)
{
    if (psmh->msg != WM_DESTROY)
        return;
    const char *pszPath = getenv("TVX_DESTROY_LOG");
    if (pszPath == NULL)
        return;
    FILE *pf = fopen(pszPath, "a");
    if (pf == NULL)
        return;
    char szClass[64] = "";
    WinQueryClassName(psmh->hwnd, sizeof(szClass), szClass);
    fprintf(pf, "destroy %08lX %s\n", (unsigned long)psmh->hwnd, szClass);
    fclose(pf);
}

PM_MODULE_EXPORTS({1, "DestroyLogHook",
                   reinterpret_cast<PFN>(reinterpret_cast<void (*)(void)>(DestroyLogHook))});
PM_MODULE_DESCRIPTION("Destroy log hook of the shell's tests");
