// The main client window: its creation (registration with the hook library, the message
// list, the settings, the frame shown with its base title and window-list entry), the
// command table, the menu state rules, the private messages and closing. Handlers of the
// message list, the log and the dialogs are called from here once they exist; until then
// their commands and messages do nothing.
#include "shell/mainwnd.h"

#include <stdio.h>
#include <stdlib.h>

#include "dialogs/dialogs.h"
#include "list/fontdlg.h"
#include "list/fontlist.h"
#include "list/list.h"
#include "list/liststate.h"
#include "profile/commands.h"
#include "profile/profile.h"
#include "shell/help.h"
#include "shell/hookimport.h"
#include "shell/settings.h"
#include "shell/shell.h"
#include "shell/strings.h"
#include "shell/target.h"

// The message list: WS_VISIBLE, WS_TABSTOP, LS_OWNERDRAW, LS_NOADJUSTPOS, LS_HORZSCROLL.
#define LIST_STYLE 0x8002000E
#define REFUSAL_STYLE 0x0046  // MB_CANCEL with MB_ICONHAND
#define SHOW_FLAGS 0x8F       // SWP_SIZE, SWP_MOVE, SWP_ZORDER, SWP_SHOW, SWP_ACTIVATE

MessageProfile messageProfile;
static WindowListRequest windowListRequest = {
    .ulNotifyMsg = UM_TARGETDONE, .fDesktopTree = 1, .fObjectTree = 1};
static NoteRequest noteRequest = {.ulNotifyMsg = UM_NOTEDONE};
static FontDialogParams fontDialogParams = {.ulNotifyMsg = UM_FONTDONE};

// The creation sequence of the client. After a refusal (another library version, no free
// slot) it posts WM_CLOSE to the frame and ends early; the frame is then never shown.
static VOID CreateMainWindow(HWND hwnd)
{
    shellState.hwndClient = hwnd;
    shellState.pFontList = EnumFixedFonts(hwnd);
    ProfileReset(&messageProfile);
    // The built-in profile, read before registration: its message range is refused.
    LoadProfile(hwnd, NULLHANDLE, &messageProfile, TRUE, PS_BUILTIN, NULL);
    shellState.hptrPick = WinLoadPointer(HWND_DESKTOP, 0, ID_PICKPOINTER);
    shellState.hptrIllegal = WinQuerySysPointer(HWND_DESKTOP, SPTR_ILLEGAL, FALSE);
    shellState.hptrShown = shellState.hptrIllegal;
    shellState.hwndFrame = WinQueryWindow(hwnd, QW_PARENT);
    shellState.hwndMenu = WinWindowFromID(shellState.hwndFrame, FID_MENU);
    shellState.hmqOwn = (HMQ)WinQueryWindowULong(hwnd, QWL_HMQ);
    shellState.hwndHelp =
        InitHelp(shellState.hwndFrame, ID_HELPTABLE, HELP_LIBRARY, ShellString(IDS_HELPTITLE));
    if (shellState.hwndHelp != 0)
        helpState.fHelpAvailable = TRUE;
    shellState.hwndList = WinCreateWindow(hwnd, WC_LISTBOX, "classTRAVEXlist", LIST_STYLE, 0, 0, 0,
                                          0, hwnd, HWND_TOP, ID_LIST, NULL, NULL);
    listState.ulLineLimit = (ULONG)atol(shellState.apszExeString[EXS_LINELIMIT]);
    listState.lTrimCount = atol(shellState.apszExeString[EXS_TRIMCOUNT]);
    USHORT usVersion = HkDllVersion();
    if (usVersion != TVX_DLL_VERSION) {
        ShowMessageBox(HWND_DESKTOP, ShellString(IDS_TITLE), ShellString(IDS_BADVERSION),
                       IDS_BADVERSION, REFUSAL_STYLE, (unsigned)TVX_DLL_VERSION,
                       (unsigned)usVersion);
        WinPostMsg(shellState.hwndFrame, WM_CLOSE, 0, 0);
        return;
    }
    shellState.usHandle = HkRegister(hwnd, UM_TRACE);
    if (shellState.usHandle == NO_SLOT) {
        ShowMessageBox(HWND_DESKTOP, ShellString(IDS_TITLE), ShellString(IDS_NOSLOT), IDS_NOSLOT,
                       REFUSAL_STYLE, (unsigned)HkQueryDllRegisterMax());
        WinPostMsg(shellState.hwndFrame, WM_CLOSE, 0, 0);
        return;
    }
    USHORT usInstance = (USHORT)(shellState.usHandle + 1);
    LoadAppSettings(hwnd, usInstance, &appSettings);
    LoadCommandLineProfiles(hwnd, shellState.hwndFrame, &messageProfile, shellState.argc,
                            shellState.argv);
    WinSetWindowPos(shellState.hwndFrame, HWND_TOP, appSettings.swp.x, appSettings.swp.y,
                    appSettings.swp.cx, appSettings.swp.cy, SHOW_FLAGS);
    snprintf(shellState.swctl.szSwtitle, sizeof(shellState.swctl.szSwtitle),
             ShellString(IDS_BASETITLE), ShellString(IDS_TITLE), (int)usInstance);
    shellState.titleState = TS_NONE;
    SetTitleState(shellState.hwndFrame, TS_NONE);
    shellState.swctl.hwnd = shellState.hwndFrame;
    shellState.hswitch = WinAddSwitchEntry(&shellState.swctl);
    HkSetTargetIsWindow(shellState.usHandle, TRUE);
    WinPostMsg(hwnd, UM_APPLYFONT, 0, 0);
}

// The command table. Commands of parts that do not exist yet do nothing.
static MRESULT Command(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    USHORT usCmd = SHORT1FROMMP(mp1);
    if (ListCommand(hwnd, usCmd) || LogCommand(hwnd, usCmd) ||
        ProfileCommand(hwnd, shellState.hwndFrame, &messageProfile, usCmd))
        return 0;
    switch (usCmd) {
    case IDM_POINTTARGET:
        StartPointing(hwnd);
        break;
    case IDM_STOPMONITOR:
        StopMonitoring(hwnd);
        break;
    case IDM_WINDOWLIST:
        windowListRequest.hwndOwner = hwnd;
        windowListRequest.pszFont = appSettings.szFont;
        windowListRequest.hmqOwn = shellState.hmqOwn;
        WinDlgBox(HWND_DESKTOP, hwnd, WindowListDlgProc, shellState.hmodRes, 6000,
                  &windowListRequest);
        break;
    case IDM_ALLQUEUES:
        MonitorAllQueues(hwnd);
        break;
    case IDM_MATCHWINDOW:
        MatchByWindow();
        break;
    case IDM_MATCHQUEUE:
        MatchByQueue();
        break;
    case IDM_LISTHELP:
        if (shellState.hwndHelp != 0)
            WinSendMsg(shellState.hwndHelp, HM_DISPLAY_HELP, MPFROMLONG(PANEL_PRODUCTINFO),
                       MPFROMSHORT(HM_RESOURCEID));
        break;
    case IDM_NOTE:
        noteRequest.hwndOwner = hwnd;
        WinDlgBox(HWND_DESKTOP, hwnd, NoteDlgProc, shellState.hmodRes, 7000, &noteRequest);
        break;
    case IDM_MESSAGEFILTER:
        messageProfile.pszFontName = appSettings.szFont;
        WinDlgBox(HWND_DESKTOP, hwnd, MessageFilterDlgProc, shellState.hmodRes, 2000,
                  &messageProfile);
        break;
    case IDM_GROUPFILTER:
        messageProfile.pszFontName = appSettings.szFont;
        WinDlgBox(HWND_DESKTOP, hwnd, GroupFilterDlgProc, shellState.hmodRes, 3000,
                  &messageProfile);
        break;
    case IDM_ABOUT:
        WinDlgBox(HWND_DESKTOP, hwnd, AboutDlgProc, shellState.hmodRes, 5000, NULL);
        break;
    case IDM_FONT:
        fontDialogParams.hwndOwner = hwnd;
        fontDialogParams.pFontList = (FontNameEntry *)shellState.pFontList;
        fontDialogParams.pszCurrentFont = appSettings.szFont;
        WinDlgBox(HWND_DESKTOP, hwnd, FontDlgProc, shellState.hmodRes, 8000, &fontDialogParams);
        break;
    case IDM_SAVESETTINGS:
        WinSendMsg(hwnd, WM_SAVEAPPLICATION, 0, 0);
        break;
    case IDM_EXIT:
        WinPostMsg(hwnd, WM_CLOSE, 0, 0);
        break;
    case IDM_UNBOUND:  // no action is bound to this id
        break;
    default: {
        MRESULT mr = 0;
        HelpMessageFilter(hwnd, msg, mp1, mp2, &mr);
        return mr;
    }
    }
    return 0;
}

// Closing: the hooks released first, the closing line, the log file closed, then WM_QUIT.
static MRESULT CloseMainWindow(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    HkUnSetTarget(shellState.usHandle);
    AddStatusLine(hwnd, IDS_CLOSING);
    LogClose();
    listState.fLogging = FALSE;
    return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

MRESULT EXPENTRY MainWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    switch (msg) {
    case WM_CREATE:
        CreateMainWindow(hwnd);
        return 0;
    case WM_COMMAND:
        return Command(hwnd, msg, mp1, mp2);
    case WM_INITMENU:
        MenuInitRules(SHORT1FROMMP(mp1));
        return 0;
    case WM_CLOSE:
        return CloseMainWindow(hwnd, msg, mp1, mp2);
    case WM_SAVEAPPLICATION:
        // A monitor that never registered has no section of its own.
        if (shellState.usHandle != NO_SLOT)
            SaveAppSettings(shellState.hwndFrame, (USHORT)(shellState.usHandle + 1), &appSettings);
        return 0;
    case WM_SIZE:
        ListSize(hwnd, shellState.hwndList);
        return 0;
    case WM_MEASUREITEM:
        // Asked first while the list is being created, before hwndList is known.
        return ListMeasureItem(WinWindowFromID(hwnd, ID_LIST));
    case WM_DRAWITEM:
        return ListDrawItem(&messageProfile, mp2);
    case WM_PAINT: {
        RECTL rcl;
        HPS hps = WinBeginPaint(hwnd, NULLHANDLE, &rcl);
        WinFillRect(hps, &rcl, SYSCLR_WINDOW);
        WinEndPaint(hps);
        return 0;
    }
    case WM_CONTROL:
        if (SHORT1FROMMP(mp1) == ID_LIST && SHORT2FROMMP(mp1) == LN_ENTER) {
            // The detail dialog 9000 opens on the definition found (a line without one
            // sounds WA_NOTE instead).
            TracedMessage tmsg;
            MessageDef *pDef = ListEnter(shellState.hwndList, &messageProfile, &tmsg);
            if (pDef != NULL)
                ShowMessageDetail(hwnd, pDef, &tmsg);
            return 0;
        }
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_MOUSEMOVE:
    case WM_BUTTON1DOWN:
    case WM_BUTTON2DOWN:
    case WM_BUTTON2DBLCLK:
        if (PointingMouseMessage(hwnd, msg, mp1))
            return 0;
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case UM_TRACE:
        ListTrace(hwnd, &messageProfile, mp1, mp2);
        return 0;
    case UM_DUMPLIST:
        LogDumpList(shellState.hwndList);
        return 0;
    case UM_APPLYFONT:
        ApplyMessageListFont(hwnd, shellState.hwndList, appSettings.szFont);
        return 0;
    case UM_ADDLINE:
        return ListAddLine(shellState.hwndList, mp1, mp2);
    case UM_NOTEDONE: {
        const NoteRequest *pNote = (const NoteRequest *)PVOIDFROMMP(mp1);
        if (pNote != NULL && pNote->ulResult != 0)
            WinSendMsg(hwnd, UM_ADDLINE, MPFROMP(pNote->szText), MPFROM2SHORT(6, '0'));
        return 0;
    }
    case UM_TARGETDONE:
        TargetChosen(PVOIDFROMMP(mp1));
        return 0;
    case UM_FONTDONE:
        if (StoreChosenFont((const FontDialogParams *)PVOIDFROMMP(mp1)))
            ApplyMessageListFont(hwnd, shellState.hwndList, appSettings.szFont);
        return 0;
    default: {
        MRESULT mr = 0;
        if (HelpMessageFilter(hwnd, msg, mp1, mp2, &mr))
            return mr;
        return WinDefWindowProc(hwnd, msg, mp1, mp2);
    }
    }
}
