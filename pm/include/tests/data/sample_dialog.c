/* A program in the shape of the platform's samples that uses more than the default set: a
 * dialog with a list box, a check box and an entry field, a timer, a settings file and a
 * procedure of a module. The headers test compiles it (as C and as C++, never linked) with
 * the switches it names on the command line: INCL_WIN with INCL_BASE, INCL_PM with INCL_DOS,
 * or only the finer switches it uses. */
#include <os2.h>
#include <string.h>

#define IDD_CHOOSE   100
#define IDL_ITEMS    101
#define IDC_REMEMBER 102
#define IDE_NAME     103
#define ID_TIMER     1

static const char *apszItems[] = {"Red", "Green", "Blue"};

MRESULT EXPENTRY ChooseDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

MRESULT EXPENTRY ChooseDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    switch (msg) {
        case WM_INITDLG: {
            HWND hwndList = WinWindowFromID(hwnd, IDL_ITEMS);
            ULONG i;
            for (i = 0; i < sizeof(apszItems) / sizeof(apszItems[0]); ++i)
                WinSendMsg(hwndList, LM_INSERTITEM, MPFROMSHORT(LIT_SORTASCENDING),
                           MPFROMP(apszItems[i]));
            WinSendMsg(hwndList, LM_SELECTITEM, MPFROMSHORT(0), MPFROMSHORT(TRUE));
            WinSendDlgItemMsg(hwnd, IDC_REMEMBER, BM_SETCHECK, MPFROMSHORT(1), MPVOID);
            WinSendDlgItemMsg(hwnd, IDE_NAME, EM_SETTEXTLIMIT, MPFROMSHORT(64), MPVOID);
            WinSetDlgItemText(hwnd, IDE_NAME, "colour");
            WinStartTimer(WinQueryAnchorBlock(hwnd), hwnd, ID_TIMER, 1000);
            return (MRESULT)FALSE;
        }

        case WM_CONTROL:
            if (SHORT1FROMMP(mp1) == IDL_ITEMS && SHORT2FROMMP(mp1) == LN_ENTER)
                WinPostMsg(hwnd, WM_COMMAND, MPFROMSHORT(DID_OK),
                           MPFROM2SHORT(CMDSRC_OTHER, FALSE));
            return 0;

        case WM_TIMER:
            WinStopTimer(WinQueryAnchorBlock(hwnd), hwnd, ID_TIMER);
            return 0;

        case WM_COMMAND:
            if (SHORT1FROMMP(mp1) == DID_OK) {
                SHORT sItem = (SHORT)SHORT1FROMMR(WinSendDlgItemMsg(
                    hwnd, IDL_ITEMS, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), MPVOID));
                WinDismissDlg(hwnd, sItem == LIT_NONE ? DID_CANCEL : (ULONG)sItem);
                return 0;
            }
            break;
    }
    return WinDefDlgProc(hwnd, msg, mp1, mp2);
}

int main(void) {
    HAB hab = WinInitialize(0);
    HMQ hmq = WinCreateMsgQueue(hab, 0);
    HMODULE hmod = NULLHANDLE;
    CHAR szFailed[260];
    PFN pfn = NULL;
    ULONG ulChoice;
    HINI hini;
    APIRET rc;

    rc = DosLoadModule(szFailed, sizeof(szFailed), "SAMPLEHK", &hmod);
    if (rc == NO_ERROR) rc = DosQueryProcAddr(hmod, 0, "SampleHook", &pfn);
    if (rc == ERROR_MOD_NOT_FOUND || rc == ERROR_PROC_NOT_FOUND) hmod = NULLHANDLE;

    ulChoice = WinDlgBox(HWND_DESKTOP, HWND_DESKTOP, ChooseDlgProc, NULLHANDLE, IDD_CHOOSE, NULL);
    if (ulChoice != DID_ERROR && ulChoice != DID_CANCEL) {
        hini = PrfOpenProfile(hab, "SAMPLE.INI");
        if (hini != NULLHANDLE) {
            PrfWriteProfileString(hini, "Sample", "Choice", apszItems[ulChoice % 3]);
            PrfCloseProfile(hini);
        }
    }
    if (hmod != NULLHANDLE) DosFreeModule(hmod);
    (void)pfn;
    (void)strlen(szFailed);
    WinDestroyMsgQueue(hmq);
    WinTerminate(hab);
    return 0;
}
