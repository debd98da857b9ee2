// The target mode as the hook library keeps it for this monitor.
#include "shell/shell.h"

BOOL ShellQueryTargetIsWindow(VOID)
{
    return TRUE;
}
