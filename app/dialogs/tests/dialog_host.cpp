// The dialog host of the dialog tests: a small program that loads the module TRAVEX, builds
// a profile of known definitions and groups, and opens the dialogs named on its command line
// one after the other with WinDlgBox, as the main window does. After each dialog it writes
// what the owner was posted and the whole profile to its report file, so a test that drives
// the dialog with injected input can check what it did.
//
//   dialog_host REPORT STEP...
//   STEP: msgfilter | groupfilter | about | note | windowlist | idle
//         | detail:NUMBER:MP1:MP2   (numbers in C notation)
// "idle" shows a frame of a private class and waits until it is closed.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "dialogs/dialogs.h"
#include "shell/memory.h"
#include "shell/shell.h"
#include "shell/strings.h"

#define HOST_CLASS "DialogHostClient"

static FILE *pReport;
static MessageProfile hostProfile;
static WindowListRequest windowRequest = {0, UM_TARGETDONE, 1, 1, NULL, 0, 0, 0, 0, 0, 0, NULL, 0};
static NoteRequest noteRequest = {0, UM_NOTEDONE, 0, ""};

static PSZ Name(const char *psz)
{
    PSZ p = (PSZ)CheckedAlloc((ULONG)strlen(psz) + 1);
    strcpy(p, psz);
    return p;
}

static USHORT AddGroup(const char *pszName, BOOL fIncluded, BYTE bColor)
{
    MessageGroup group = {};
    group.pszName = Name(pszName);
    group.fIncluded = fIncluded;
    group.bColor = bColor;
    return ProfileAddGroup(&hostProfile, &group);
}

static VOID AddMessage(const char *pszName, ULONG ulMsg, USHORT usGroup, BYTE bColor,
                       BOOL fThaw = FALSE, ULONG ulCount = 0)
{
    MessageDef def = {};
    def.ulMsg = ulMsg;
    def.pszName = Name(pszName);
    def.fIncluded = TRUE;
    def.fThawTrigger = fThaw;
    def.bColor = bColor;
    def.usGroupId = usGroup;
    def.ulCount = ulCount;
    def.ulTotalCount = ulCount + 10;
    ProfileAddMessage(&hostProfile, &def);
}

// The definitions the tests know: two groups, and two definitions that share one number.
static VOID BuildProfile(VOID)
{
    ProfileReset(&hostProfile);
    USHORT usMouse = AddGroup("Mouse", TRUE, 1);
    USHORT usKeys = AddGroup("Keys", FALSE, 2);
    AddMessage("WM_CREATE", 0x0001, NO_GROUP, 0, FALSE, 3);
    AddMessage("WM_PAINT", 0x0023, NO_GROUP, 0, TRUE, 5);
    AddMessage("WM_MOUSEMOVE", 0x0070, usMouse, 1, FALSE, 7);
    AddMessage("WM_BUTTON1DOWN", 0x0071, usMouse, 1);
    AddMessage("WM_CHAR", 0x007A, usKeys, 2);
    AddMessage("WM_TWIN_A", 0x1001, NO_GROUP, 3, FALSE, 2);
    AddMessage("WM_TWIN_B", 0x1001, NO_GROUP, 3, FALSE, 4);
    hostProfile.pszFontName = "10.System Monospaced";
}

static VOID ReportProfile(VOID)
{
    for (MessageDef *p = ProfileFirstMessage(&hostProfile); p != NULL;
         p = ProfileNextMessage(&hostProfile))
        fprintf(pReport,
                "def %s 0x%04lX inc=%d thaw=%d freeze=%d color=%u count=%lu total=%lu mp1=%u "
                "mp2=%u group=%u\n",
                p->pszName, (unsigned long)p->ulMsg, p->fIncluded ? 1 : 0, p->fThawTrigger ? 1 : 0,
                p->fFreezeTrigger ? 1 : 0, p->bColor, (unsigned long)p->ulCount,
                (unsigned long)p->ulTotalCount, p->bMp1Format, p->bMp2Format, p->usGroupId);
    for (MessageGroup *p = ProfileFirstGroup(&hostProfile); p != NULL;
         p = ProfileNextGroup(&hostProfile))
        fprintf(pReport, "group %s inc=%d color=%u\n", p->pszName, p->fIncluded ? 1 : 0, p->bColor);
    fprintf(pReport, "memory outstanding=%lu\n",
            (unsigned long)(memoryCounters.ulAllocations - memoryCounters.ulFrees));
}

// The owner's window procedure: reports the requests posted back to it.
static MRESULT EXPENTRY HostWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    if (msg == UM_NOTEDONE) {
        const NoteRequest *p = (const NoteRequest *)PVOIDFROMMP(mp1);
        fprintf(pReport, "posted note record=%d result=%lu text=[%s]\n", p == &noteRequest ? 1 : 0,
                (unsigned long)p->ulResult, p->szText);
        return 0;
    }
    if (msg == UM_TARGETDONE) {
        const WindowListRequest *p = (const WindowListRequest *)PVOIDFROMMP(mp1);
        fprintf(pReport,
                "posted target record=%d result=%lu hwnd=%08lX hmq=%08lX window=%lu "
                "object=%lu desktop=%lu objecttree=%lu\n",
                p == &windowRequest ? 1 : 0, (unsigned long)p->ulResult,
                (unsigned long)p->hwndTarget, (unsigned long)p->hmqTarget,
                (unsigned long)p->fTargetIsWindow, (unsigned long)p->fObjectWindow,
                (unsigned long)p->fDesktopTree, (unsigned long)p->fObjectTree);
        return 0;
    }
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// Handles what is queued for this thread, so the owner sees what the dialog posted.
static VOID DrainQueue(HAB hab)
{
    QMSG qmsg;
    while (WinPeekMsg(hab, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE))
        WinDispatchMsg(hab, &qmsg);
}

static ULONG OpenDialog(HWND hwndClient, const std::string &step)
{
    if (step == "msgfilter")
        return WinDlgBox(HWND_DESKTOP, hwndClient, MessageFilterDlgProc, shellState.hmodRes, 2000,
                         &hostProfile);
    if (step == "groupfilter")
        return WinDlgBox(HWND_DESKTOP, hwndClient, GroupFilterDlgProc, shellState.hmodRes, 3000,
                         &hostProfile);
    if (step == "about")
        return WinDlgBox(HWND_DESKTOP, hwndClient, AboutDlgProc, shellState.hmodRes, 5000, NULL);
    if (step == "note") {
        noteRequest.hwndOwner = hwndClient;
        return WinDlgBox(HWND_DESKTOP, hwndClient, NoteDlgProc, shellState.hmodRes, 7000,
                         &noteRequest);
    }
    if (step == "windowlist") {
        windowRequest.hwndOwner = hwndClient;
        windowRequest.hmqOwn = shellState.hmq;
        windowRequest.pszFont = "10.System Monospaced";
        return WinDlgBox(HWND_DESKTOP, hwndClient, WindowListDlgProc, shellState.hmodRes, 6000,
                         &windowRequest);
    }
    if (step.rfind("detail:", 0) == 0) {
        char *pch = NULL;
        ULONG ulMsg = (ULONG)strtoul(step.c_str() + 7, &pch, 0);
        ULONG ulMp1 = (ULONG)strtoul(pch + (*pch == ':'), &pch, 0);
        ULONG ulMp2 = (ULONG)strtoul(pch + (*pch == ':'), &pch, 0);
        TracedMessage msg;
        memset(&msg, 0, sizeof msg);
        msg.msg = ulMsg;
        msg.mp1 = MPFROMLONG(ulMp1);
        msg.mp2 = MPFROMLONG(ulMp2);
        return ShowMessageDetail(hwndClient, ProfileFindMessage(&hostProfile, ulMsg), &msg);
    }
    return 0xFFFF;
}

int main(int argc, char **argv)
{
    if (argc < 3)
        return 2;
    pReport = fopen(argv[1], "a");
    if (pReport == NULL)
        return 2;
    setvbuf(pReport, NULL, _IOLBF, 0);
    HAB hab = WinInitialize(0);
    shellState.hab = hab;
    shellState.hmq = WinCreateMsgQueue(hab, 0);
    if (shellState.hmq == NULLHANDLE)
        return 3;
    if (DosLoadModule(NULL, 0, "TRAVEX", &shellState.hmodRes) != NO_ERROR)
        return 4;
    LoadStringTable(0, STRING_COUNT, shellState.apszString);
    BuildProfile();

    WinRegisterClass(hab, HOST_CLASS, HostWndProc, 0, 0);
    ULONG flCreate = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER;
    HWND hwndClient = NULLHANDLE;
    HWND hwndFrame = WinCreateStdWindow(HWND_DESKTOP, 0, &flCreate, HOST_CLASS, "Dialog host", 0,
                                        NULLHANDLE, 0, &hwndClient);
    WinSetWindowPos(hwndFrame, HWND_TOP, 10, 10, 300, 200, SWP_MOVE | SWP_SIZE | SWP_SHOW);

    for (int i = 2; i < argc; ++i) {
        std::string step = argv[i];
        if (step == "idle") {
            fprintf(pReport, "idle hwnd=%08lX hmq=%08lX\n", (unsigned long)hwndFrame,
                    (unsigned long)shellState.hmq);
            QMSG qmsg;
            while (WinGetMsg(hab, &qmsg, NULLHANDLE, 0, 0))
                WinDispatchMsg(hab, &qmsg);
            break;
        }
        fprintf(pReport, "open %d %s\n", i - 1, step.c_str());
        ULONG ulResult = OpenDialog(hwndClient, step);
        DrainQueue(hab);
        fprintf(pReport, "result %lu\n", (unsigned long)ulResult);
        ReportProfile();
        fprintf(pReport, "end %d\n", i - 1);
    }
    WinDestroyWindow(hwndFrame);
    WinDestroyMsgQueue(shellState.hmq);
    WinTerminate(hab);
    fclose(pReport);
    return 0;
}
