// The shell's program-wide records: ShellState and AppSettings, and the string lookup that
// every part of the program reads its texts through.
#include "shell/settings.h"
#include "shell/shell.h"

ShellState shellState = {.usHandle = 0xFFFF};
AppSettings appSettings;

PCSZ ShellString(ULONG id)
{
    if (id >= STRING_COUNT || shellState.apszString[id] == NULL)
        return "";
    return shellState.apszString[id];
}

PCSZ ShellBaseTitle(VOID)
{
    return shellState.swctl.szSwtitle;
}
