// The shell's program-wide records: ShellState and AppSettings, and the string lookup that
// every part of the program reads its texts through.
#include "shell/shell.h"
#include "shell/settings.h"

ShellState shellState = {0, 0, 0, {}, {}, 0, nullptr, 0, 0, 0xFFFF};
AppSettings appSettings;

PCSZ ShellString(ULONG id)
{
    if (id >= STRING_COUNT || shellState.apszString[id] == NULL)
        return "";
    return shellState.apszString[id];
}
