// The log file: choosing and creating it (with the question before an existing file is
// replaced), the start line and the header of the target, pausing and resuming, the dump of
// the whole list, and closing. Every line is flushed as it is written, so the file holds
// every line the list showed even when the program is killed.
#define INCL_WINSTDFILE
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include "list/list.h"
#include "list/liststate.h"
#include "shell/help.h"
#include "shell/hookimport.h"
#include "shell/mainwnd.h"
#include "shell/memory.h"
#include "shell/settings.h"
#include "shell/shell.h"
#include "shell/strings.h"

#define LOG_DIALOG_FLAGS 0x0A01  // FDS_CENTER, FDS_SAVEAS_DIALOG, FDS_ENABLEFILELB
#define REPLACE_STYLE (MB_YESNO | MB_QUERY | MB_MOVEABLE)
#define FAILED_STYLE (MB_OK | MB_ERROR | MB_MOVEABLE)

static CHAR szLogPath[CCHMAXPATH];  // the file last chosen

VOID LogWriteLine(PCSZ pszText)
{
    if (!listState.fLogging || listState.pLogFile == NULL)
        return;
    fprintf(listState.pLogFile, "%s\n", pszText);
    fflush(listState.pLogFile);
}

// The file dialog, the replacement question and the file's creation; TRUE with pLogFile open.
static BOOL OpenLogFile(HWND hwndClient)
{
    FILEDLG *pfd = (FILEDLG *)CheckedAlloc(sizeof(FILEDLG));
    if (pfd == NULL)
        return FALSE;
    pfd->cbSize = sizeof(FILEDLG);
    pfd->fl = LOG_DIALOG_FLAGS;
    pfd->pszTitle = (PSZ)ShellString(IDS_LOGTITLE);
    snprintf(pfd->szFullFile, sizeof(pfd->szFullFile), "%s", appSettings.szLogFile);
    WinFileDlg(HWND_DESKTOP, hwndClient, pfd);
    if (pfd->lReturn != DID_OK) {
        CheckedFree(pfd);
        return FALSE;
    }
    snprintf(szLogPath, sizeof(szLogPath), "%s", pfd->szFullFile);
    snprintf(appSettings.szLogFile, sizeof(appSettings.szLogFile), "%s", pfd->szFullFile);
    CheckedFree(pfd);
    struct stat st;
    if (stat(szLogPath, &st) == 0) {
        ULONG ulAnswer =
            ShowMessageBox(hwndClient, shellState.swctl.szSwtitle, ShellString(IDS_LOGREPLACE),
                           IDS_LOGREPLACE, REPLACE_STYLE, szLogPath);
        if (ulAnswer != MBID_YES)
            return FALSE;
    }
    listState.pLogFile = fopen(szLogPath, "w");
    if (listState.pLogFile == NULL) {
        ShowMessageBox(hwndClient, shellState.swctl.szSwtitle, ShellString(IDS_LOGFAILED),
                       IDS_LOGFAILED, FAILED_STYLE, szLogPath);
        return FALSE;
    }
    return TRUE;
}

// Command 1321: logging on, then the start line and the header of the target, if one is set.
static VOID StartLogging(HWND hwndClient)
{
    listState.fLogging = TRUE;
    if (HkQueryTargetWindow(shellState.usHandle) == (HWND)-1)
        return;
    WinSendMsg(hwndClient, UM_ADDLINE, MPFROMP(ShellString(IDS_LOGSTARTED)),
               MPFROM2SHORT(STATUS_COLOR, MARK_NONE));
    if (listState.pLogFile == NULL)
        return;
    if (ShellQueryTargetIsWindow()) {
        fprintf(listState.pLogFile, ShellString(IDS_WINDOW),
                (ULONG)HkQueryTargetWindow(shellState.usHandle));
    } else {
        ULONG hmq = (ULONG)HkQueryTargetQueue(shellState.usHandle);
        fprintf(listState.pLogFile, ShellString(hmq != 0 ? IDS_QUEUE : IDS_ALLQUEUES), hmq);
    }
    fprintf(listState.pLogFile, "\n");
    fflush(listState.pLogFile);
}

VOID LogDumpList(HWND hwndList)
{
    if (listState.pLogFile == NULL)
        return;
    fprintf(listState.pLogFile, "%s\n", ShellString(IDS_DUMPSTART));
    for (SHORT i = 0;; i++) {
        CHAR szItem[ITEM_FETCH_SIZE];
        szItem[0] = '\0';
        SHORT sLength = SHORT1FROMMR(WinSendMsg(hwndList, LM_QUERYITEMTEXT,
                                                MPFROM2SHORT(i, sizeof(szItem)), MPFROMP(szItem)));
        if (sLength <= 0)
            break;
        fprintf(listState.pLogFile, "%s\n", sLength > 3 ? szItem + 3 : "");
    }
    fprintf(listState.pLogFile, "%s\n", ShellString(IDS_DUMPEND));
    fflush(listState.pLogFile);
}

VOID LogClose(VOID)
{
    if (listState.pLogFile != NULL) {
        fclose(listState.pLogFile);
        listState.pLogFile = NULL;
    }
}

BOOL LogCommand(HWND hwndClient, USHORT usCmd)
{
    switch (usCmd) {
    case 1511:
    case 1512:
        if (listState.pLogFile != NULL || !OpenLogFile(hwndClient))
            return TRUE;
        if (usCmd == 1512)
            WinSendMsg(hwndClient, UM_DUMPLIST, 0, 0);
        StartLogging(hwndClient);
        return TRUE;
    case 1321:
        StartLogging(hwndClient);
        return TRUE;
    case 1322:
        listState.fLogging = FALSE;
        WinSendMsg(hwndClient, UM_ADDLINE, MPFROMP(ShellString(IDS_LOGSTOPPED)),
                   MPFROM2SHORT(STATUS_COLOR, MARK_NONE));
        return TRUE;
    case 1513:
        WinSendMsg(hwndClient, WM_COMMAND, MPFROMSHORT(1322), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
        LogClose();
        return TRUE;
    default:
        return FALSE;
    }
}
