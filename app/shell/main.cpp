// The program's entry and exit: connects to the desktop, imports the hook library, loads the
// resource module and the string tables, creates the main frame and runs the message loop.
// Every failure before the frame exists ends the process silently with return code 0; the
// exit-list routine, registered first, releases whatever was obtained however the process
// ends.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "shell/hookimport.h"
#include "shell/mainwnd.h"
#include "shell/shell.h"
#include "shell/strings.h"

#define MAIN_CLASS "classTRAVEX"
#define FRAME_FLAGS 0xC43F  // FCF_STANDARD without FCF_TASKLIST
#define ID_FRAME_RESOURCES 1

// Releases the process-wide resources in their order; run by the system at process end.
static VOID APIENTRY ExitListProc(ULONG ulReason)
{
    (void)ulReason;
    HkDeRegister(shellState.usHandle);
    if (shellState.hswitch != 0)
        WinRemoveSwitchEntry(shellState.hswitch);
    if (shellState.hwndFrame != 0)
        WinDestroyWindow(shellState.hwndFrame);
    if (shellState.hmq != 0)
        WinDestroyMsgQueue(shellState.hmq);
    FreeStringTable(STRING_COUNT, shellState.apszString);
    FreeStringTable(EXE_STRING_COUNT, shellState.apszExeString);
    if (shellState.hmodRes != 0)
        DosFreeModule(shellState.hmodRes);
    if (shellState.hab != 0)
        WinTerminate(shellState.hab);
    DosExitList(EXLST_EXIT, NULL);
}

// Ends the process with return code 0, as every start-up failure does.
[[noreturn]] static VOID QuietExit(VOID)
{
    DosExit(EXIT_PROCESS, 0);
    exit(0);
}

// The usage text of --help: the profile arguments with the prefixes of strings 70 and 71 of
// the resource module (a test holds the two to each other).
static VOID PrintUsage(VOID)
{
    printf(
        "Usage: TRAVEX [/P:file.PRO] [/M:file.PRO] ...\n"
        "  /P:file  read the profile file in place of the present profile\n"
        "  /M:file  read the profile file and merge it into the present profile\n"
        "The arguments are read in order; the prefixes may be typed in lower case.\n");
}

int main(int argc, char **argv)
{
    if (argc == 2 && strcmp(argv[1], "--help") == 0) {
        PrintUsage();
        return 0;
    }
    DosExitList(EXLST_ADD, ExitListProc);
    shellState.hab = WinInitialize(0);
    if (shellState.hab == 0)
        QuietExit();
    shellState.argc = argc;
    shellState.argv = argv;
    // The hook library is part of the program, as if linked: no library, no start.
    if (!ImportHookLibrary())
        QuietExit();
    if (DosLoadModule(NULL, 0, "TRAVEX", &shellState.hmodRes) != NO_ERROR)
        QuietExit();
    if (!LoadStringTable(shellState.hmodRes, STRING_COUNT, shellState.apszString))
        QuietExit();
    if (!LoadStringTable(0, EXE_STRING_COUNT, shellState.apszExeString))
        QuietExit();
    shellState.hmq =
        WinCreateMsgQueue(shellState.hab, atoi(shellState.apszExeString[EXS_QUEUESIZE]));
    if (shellState.hmq == 0)
        QuietExit();
    WinRegisterClass(shellState.hab, MAIN_CLASS, MainWndProc, CS_SIZEREDRAW, 4);
    ULONG flFrame = FRAME_FLAGS;
    HWND hwndClient = 0;
    shellState.hwndFrame = WinCreateStdWindow(HWND_DESKTOP, FS_ICON, &flFrame, MAIN_CLASS,
                                              shellState.apszString[IDS_TITLE], 0,
                                              shellState.hmodRes, ID_FRAME_RESOURCES, &hwndClient);
    if (shellState.hwndFrame == 0)
        QuietExit();
    QMSG qmsg;
    while (WinGetMsg(shellState.hab, &qmsg, 0, 0, 0))
        WinDispatchMsg(shellState.hab, &qmsg);
    DosExit(EXIT_PROCESS, 0);
    return 0;
}
