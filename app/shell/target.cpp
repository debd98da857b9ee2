// The target mode of this monitor, as the hook library keeps it for its registration
// handle. The library's export is reached through the pointer that the program's import
// of the library (by ordinal) fills in at start-up.
#include "shell/shell.h"

PFNTVXQUERYTARGETISWINDOW pfnTvxQueryTargetIsWindow;

BOOL ShellQueryTargetIsWindow(VOID)
{
    // Without the library nothing is monitored by window, as for a refused handle.
    if (pfnTvxQueryTargetIsWindow == NULL)
        return FALSE;
    return pfnTvxQueryTargetIsWindow(shellState.usHandle);
}
