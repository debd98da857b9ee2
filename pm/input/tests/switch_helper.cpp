// A program for the window list tests: adds a window-list entry titled by its first
// argument and a pointer of its own, then ends at once or, with "hold", waits to be killed.
//   pm_switch_helper TITLE [hold]
#include <cstdio>
#include <cstring>
#include <unistd.h>

#define INCL_WIN
#define INCL_WINSWITCHLIST
#include <os2.h>

int main(int argc, char **argv) {
    if (argc < 2) return 2;
    HAB hab = WinInitialize(0);
    if (!hab) return 3;
    SWCNTRL c{};
    std::snprintf(c.szSwtitle, sizeof c.szSwtitle, "%s", argv[1]);
    if (!WinAddSwitchEntry(&c)) return 4;
    if (!WinQuerySysPointer(HWND_DESKTOP, SPTR_WAIT, TRUE)) return 5;
    if (argc > 2 && std::strcmp(argv[2], "hold") == 0) {
        std::printf("ready\n");
        std::fflush(stdout);
        for (;;) pause();
    }
    WinTerminate(hab);
    return 0;
}
