// The window list dialog (template 6000): every window of the desktop and object-window
// trees but the monitor's own, one sorted line each, from which a target window or queue is
// chosen; the answer goes back to the main window by a posted message.
#include <stdio.h>
#include <string.h>

#include "dialogs/dialogs.h"
#include "dialog_ids.h"
#include "list/listfont.h"
#include "shell/shell.h"
#include "shell/memory.h"
#include "shell/target.h"

// The count format: the text 6300 had in the template, taken once per run.
static CHAR szCountFormat[COUNT_FORMAT_SIZE];

PSZ FormatWindowLine(PSZ pszBuffer, ULONG cb, HMQ hmq, HWND hwnd, PCSZ pszRoot, PID pid, TID tid,
                     PCSZ pszClass, PCSZ pszWcName)
{
    CHAR szHwnd[16], szHmq[16], szLineage[48];
    snprintf(szHwnd, sizeof szHwnd, "%8.8lX", (unsigned long)hwnd);
    snprintf(szHmq, sizeof szHmq, "%8.8lX", (unsigned long)hmq);
    snprintf(szLineage, sizeof szLineage, "%s.%u.%u", pszRoot != NULL ? pszRoot : "", (unsigned)pid,
             (unsigned)tid);
    if (pszWcName == NULL)
        snprintf(pszBuffer, cb, "Hmq: %s Hwnd: %s Linage: %-12.12s Class: %s", szHmq, szHwnd,
                 szLineage, pszClass);
    else
        snprintf(pszBuffer, cb, "Hmq: %s Hwnd: %s Linage: %-12.12s Class: %s (%s)", szHmq, szHwnd,
                 szLineage, pszWcName, pszClass);
    return pszBuffer;
}

BOOL AddWindowLine(HWND hwndList, HWND hwnd, WindowListRequest *pRequest)
{
    WindowListItem item;
    memset(&item, 0, sizeof item);
    item.hwnd = hwnd;
    WinQueryClassName(hwnd, sizeof item.szClass, item.szClass);
    WinQueryWindowProcess(hwnd, &item.pid, &item.tid);
    item.hmq = (HMQ)WinQueryWindowULong(hwnd, QWL_HMQ);
    item.ulTree = pRequest->ulTree;
    if (item.hmq == pRequest->hmqOwn)
        return FALSE;

    PCSZ pszDisplay = ClassNameFromAtom(item.szClass);
    CHAR szLine[WINDOW_LINE_SIZE];
    FormatWindowLine(szLine, sizeof szLine, item.hmq, hwnd, pRequest->pszRoot, item.pid, item.tid,
                     item.szClass, strcmp(pszDisplay, item.szClass) == 0 ? NULL : pszDisplay);
    // A window whose record cannot be made gets no line: every line has its record.
    WindowListItem *pItem = (WindowListItem *)CheckedAlloc(sizeof(WindowListItem));
    if (pItem == NULL)
        return TRUE;
    *pItem = item;
    if (InsertListItem(hwndList, LIT_SORTASCENDING, szLine, MPFROMP(pItem)) < 0)
        CheckedFree(pItem);
    return TRUE;
}

VOID ListChildWindows(HWND hwndList, HWND hwndParent, WindowListRequest *pRequest)
{
    HENUM henum = WinBeginEnumWindows(hwndParent);
    if (henum == NULLHANDLE)
        return;
    HWND hwnd;
    while ((hwnd = WinGetNextWindow(henum)) != NULLHANDLE) {
        AddWindowLine(hwndList, hwnd, pRequest);
        ListChildWindows(hwndList, hwnd, pRequest);
    }
    WinEndEnumWindows(henum);
}

VOID ClearWindowList(HWND hwndList)
{
    SHORT sCount = SHORT1FROMMR(WinSendMsg(hwndList, LM_QUERYITEMCOUNT, 0, 0));
    for (SHORT i = 0; i < sCount; ++i)
        CheckedFree(PVOIDFROMMR(WinSendMsg(hwndList, LM_QUERYITEMHANDLE, MPFROMSHORT(i), 0)));
    WinSendMsg(hwndList, LM_DELETEALL, 0, 0);
}

LONG FillWindowList(HWND hwndDlg, ULONG idList, ULONG idCount, WindowListRequest *pRequest)
{
    HWND hwndList = WinWindowFromID(hwndDlg, idList);
    WinLockWindowUpdate(HWND_DESKTOP, hwndList);
    ClearWindowList(hwndList);
    if (pRequest->fDesktopTree) {
        pRequest->pszRoot = "DSK";
        pRequest->ulTree = 0;
        if (AddWindowLine(hwndList, HWND_DESKTOP, pRequest))
            ListChildWindows(hwndList, HWND_DESKTOP, pRequest);
    }
    if (pRequest->fObjectTree) {
        pRequest->pszRoot = "OBJ";
        pRequest->ulTree = 1;
        if (AddWindowLine(hwndList, HWND_OBJECT, pRequest))
            ListChildWindows(hwndList, HWND_OBJECT, pRequest);
    }
    WinSendMsg(hwndList, LM_SELECTITEM, MPFROMSHORT(0), MPFROMSHORT(TRUE));
    WinLockWindowUpdate(HWND_DESKTOP, NULLHANDLE);
    LONG lCount = SHORT1FROMMR(WinSendMsg(hwndList, LM_QUERYITEMCOUNT, 0, 0));
    if (szCountFormat[0] == '\0')
        WinQueryDlgItemText(hwndDlg, idCount, sizeof szCountFormat, szCountFormat);
    CHAR szCount[COUNT_FORMAT_SIZE];
    // Passed as long, so that the template may convert it with %d or %ld.
    snprintf(szCount, sizeof szCount, szCountFormat, (long)lCount);
    WinSetDlgItemText(hwndDlg, idCount, szCount);
    return lCount;
}

// Ends the dialog: the result in the record, the record posted to its owner, the items
// freed once their fields were copied, then the dismissal.
static VOID EndWindowList(HWND hwnd, WindowListRequest *pRequest, ULONG ulResult)
{
    pRequest->ulResult = ulResult;
    WinPostMsg(pRequest->hwndOwner, pRequest->ulNotifyMsg, MPFROMP(pRequest), 0);
    ClearWindowList(WinWindowFromID(hwnd, IDL_WINDOWS));
    WinDismissDlg(hwnd, ulResult);
}

static VOID ChooseWindow(HWND hwnd, WindowListRequest *pRequest, BOOL fWindow)
{
    HWND hwndList = WinWindowFromID(hwnd, IDL_WINDOWS);
    SHORT sIndex = SHORT1FROMMR(WinSendMsg(hwndList, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), 0));
    const WindowListItem *pItem = sIndex < 0
                                      ? NULL
                                      : (const WindowListItem *)PVOIDFROMMR(WinSendMsg(
                                            hwndList, LM_QUERYITEMHANDLE, MPFROMSHORT(sIndex), 0));
    if (pItem == NULL) {
        WinAlarm(HWND_DESKTOP, WA_ERROR);
        return;
    }
    pRequest->hwndTarget = pItem->hwnd;
    pRequest->hmqTarget = pItem->hmq;
    pRequest->fObjectWindow = pItem->ulTree;
    pRequest->fTargetIsWindow = fWindow ? 1 : 0;
    EndWindowList(hwnd, pRequest, 1);
}

static BOOL IsChecked(HWND hwnd, USHORT usId)
{
    return SHORT1FROMMR(WinSendDlgItemMsg(hwnd, usId, BM_QUERYCHECK, 0, 0)) != 0;
}

MRESULT EXPENTRY WindowListDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    WindowListRequest *pRequest = (WindowListRequest *)WinQueryWindowPtr(hwnd, QWL_USER);
    switch (msg) {
    case WM_INITDLG:
        pRequest = (WindowListRequest *)PVOIDFROMMP(mp2);
        WinSetWindowPtr(hwnd, QWL_USER, pRequest);
        pRequest->ulResult = 0;
        CenterDialog(hwnd);
        WinSendDlgItemMsg(hwnd, IDC_DESKTOPTREE, BM_SETCHECK,
                          MPFROMSHORT(pRequest->fDesktopTree ? 1 : 0), 0);
        WinSendDlgItemMsg(hwnd, IDC_OBJECTTREE, BM_SETCHECK,
                          MPFROMSHORT(pRequest->fObjectTree ? 1 : 0), 0);
        if (pRequest->pszFont != NULL)
            ApplyListFont(WinWindowFromID(hwnd, IDL_WINDOWS), pRequest->pszFont);
        FillWindowList(hwnd, IDL_WINDOWS, IDT_WINDOWCOUNT, pRequest);
        return 0;
    case WM_CONTROL: {
        USHORT usId = SHORT1FROMMP(mp1);
        if (usId == IDC_DESKTOPTREE || usId == IDC_OBJECTTREE)
            WinEnableWindow(WinWindowFromID(hwnd, IDB_LISTAGAIN),
                            IsChecked(hwnd, IDC_DESKTOPTREE) || IsChecked(hwnd, IDC_OBJECTTREE));
        return 0;
    }
    case WM_COMMAND:
        if (pRequest == NULL)
            return 0;
        switch (SHORT1FROMMP(mp1)) {
        case IDB_LISTAGAIN:
            pRequest->fDesktopTree = IsChecked(hwnd, IDC_DESKTOPTREE);
            pRequest->fObjectTree = IsChecked(hwnd, IDC_OBJECTTREE);
            FillWindowList(hwnd, IDL_WINDOWS, IDT_WINDOWCOUNT, pRequest);
            break;
        case IDB_TRACEWINDOW:
            ChooseWindow(hwnd, pRequest, TRUE);
            break;
        case IDB_TRACEQUEUE:
            ChooseWindow(hwnd, pRequest, FALSE);
            break;
        case DID_CANCEL:
            EndWindowList(hwnd, pRequest, 0);
            break;
        default:
            break;
        }
        return 0;
    case WM_CLOSE:
        if (pRequest != NULL)
            EndWindowList(hwnd, pRequest, 0);
        return (MRESULT)TRUE;
    default:
        return DialogDefault(hwnd, msg, mp1, mp2);
    }
}
