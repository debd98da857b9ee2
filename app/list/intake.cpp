// Intake of traced messages: the profile decides whether a forwarded message becomes a line,
// in which colour and under which name; UM_ADDLINE adds every line, trimming the list at its
// limit; freezing, thawing, auto-scroll, the undefined-message toggles and clearing.
#include <stdio.h>
#include <string.h>

#include "list/list.h"
#include "list/liststate.h"
#include "shell/mainwnd.h"
#include "shell/memory.h"
#include "shell/shell.h"
#include "shell/strings.h"

// Adds a status line through UM_ADDLINE.
static VOID AddListStatus(HWND hwndClient, ULONG id)
{
    WinSendMsg(hwndClient, UM_ADDLINE, MPFROMP(ShellString(id)),
               MPFROM2SHORT(STATUS_COLOR, MARK_NONE));
}

VOID ListTrace(HWND hwndClient, MessageProfile *pProfile, MPARAM mp1, MPARAM mp2)
{
    const TracedMessage *pMsg = (const TracedMessage *)PVOIDFROMMP(mp1);
    if (pMsg == NULL)
        return;
    USHORT usOrigin = SHORT1FROMMP(mp2);
    PCSZ pszKind = ShellString(usOrigin == 1 ? IDS_KINDPOSTED : IDS_KINDSENT);
    ULONG ulMsg = pMsg->msg;
    MessageDef *pDef = ProfileFindMessage(pProfile, ulMsg);
    CHAR szLine[LINE_TEXT_SIZE];
    BYTE bSlot;
    CHAR chMark;
    if (pDef != NULL) {
        if (!pDef->fIncluded)
            return;
        bSlot = pDef->bColor;
        chMark = MARK_DETAIL;
        pDef->ulTotalCount++;
        pDef->ulCount++;
        if (pDef->fThawTrigger && listState.fFrozen) {
            listState.fFrozen = FALSE;
            AddListStatus(hwndClient, IDS_TRIGTHAWED);
        }
        if (listState.fFrozen)
            return;
        snprintf(szLine, sizeof(szLine), ShellString(IDS_LINEFORMAT),
                 pDef->pszName != NULL ? pDef->pszName : "", LONGFROMMP(pMsg->mp1),
                 LONGFROMMP(pMsg->mp2), pszKind, (ULONG)pMsg->hwnd);
    } else {
        CHAR szName[LINE_TEXT_SIZE];
        chMark = MARK_NONE;
        if (ulMsg >= WM_USER) {
            if (!listState.fShowUndefinedUser)
                return;
            bSlot = UNDEFINED_SLOT_USER;
            snprintf(szName, sizeof(szName), ShellString(IDS_UNDEFUSER), ulMsg);
        } else {
            if (!listState.fShowUndefinedSystem)
                return;
            bSlot = UNDEFINED_SLOT_SYSTEM;
            snprintf(szName, sizeof(szName), ShellString(IDS_UNDEFSYSTEM), ulMsg);
        }
        snprintf(szLine, sizeof(szLine), ShellString(IDS_LINEFORMAT), szName, LONGFROMMP(pMsg->mp1),
                 LONGFROMMP(pMsg->mp2), pszKind, (ULONG)pMsg->hwnd);
    }
    if (szLine[0] == '\0')
        return;
    LONG lIndex = LONGFROMMR(
        WinSendMsg(hwndClient, UM_ADDLINE, MPFROMP(szLine), MPFROM2SHORT(bSlot, chMark)));
    if (chMark == MARK_DETAIL && lIndex >= 0) {
        // Without memory the line stays and acts as a line without detail.
        LineDetail *pDetail = (LineDetail *)CheckedAlloc(sizeof(LineDetail));
        if (pDetail != NULL) {
            pDetail->origin = usOrigin;
            memcpy(&pDetail->tmsg, pMsg, sizeof(TracedMessage));
            WinSendMsg(shellState.hwndList, LM_SETITEMHANDLE, MPFROMSHORT(lIndex),
                       MPFROMP(pDetail));
        }
    }
    if (pDef != NULL && pDef->fFreezeTrigger && !listState.fFrozen) {
        listState.fFrozen = TRUE;
        AddListStatus(hwndClient, IDS_TRIGFROZEN);
    }
}

// Releases the LineDetail of line lIndex, if it has one.
static VOID FreeLineDetail(HWND hwndList, LONG lIndex)
{
    PVOID pDetail = PVOIDFROMMR(WinSendMsg(hwndList, LM_QUERYITEMHANDLE, MPFROMSHORT(lIndex), 0));
    if (pDetail != NULL)
        CheckedFree(pDetail);
}

MRESULT ListAddLine(HWND hwndList, MPARAM mp1, MPARAM mp2)
{
    PCSZ pszText = (PCSZ)PVOIDFROMMP(mp1);
    if (pszText == NULL)
        pszText = "";
    listState.ulLineCount++;
    if (listState.ulLineCount == listState.ulLineLimit) {
        listState.ulLineCount -= (ULONG)listState.lTrimCount;
        WinLockWindowUpdate(HWND_DESKTOP, hwndList);
        for (LONG i = 0; i < listState.lTrimCount; i++) {
            FreeLineDetail(hwndList, 0);
            WinSendMsg(hwndList, LM_DELETEITEM, MPFROMSHORT(0), 0);
        }
        WinLockWindowUpdate(HWND_DESKTOP, NULLHANDLE);
    }
    // The working copy holds the longest text that arrives, behind its prefix.
    CHAR szItem[3 + LINE_TEXT_SIZE];
    ULONG ul = LONGFROMMP(mp2);
    snprintf(szItem, sizeof(szItem), "%c0%c%s", (char)('A' + (ul & 0xFF)), (char)(ul >> 16),
             pszText);
    LONG lIndex =
        LONGFROMMR(WinSendMsg(hwndList, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(szItem)));
    if (listState.fAutoScroll) {
        LONG lTop = (LONG)listState.ulLineCount - listState.lVisibleLines;
        WinSendMsg(hwndList, LM_SETTOPINDEX, MPFROMSHORT(lTop > 0 ? lTop : 0), 0);
    }
    LogWriteLine(pszText);
    return MRFROMLONG(lIndex);
}

VOID ClearMessageList(HWND hwndList)
{
    LONG lCount = SHORT1FROMMR(WinSendMsg(hwndList, LM_QUERYITEMCOUNT, 0, 0));
    for (LONG i = 0; i < lCount; i++)
        FreeLineDetail(hwndList, i);
    WinLockWindowUpdate(HWND_DESKTOP, hwndList);
    WinSendMsg(hwndList, LM_DELETEALL, 0, 0);
    WinLockWindowUpdate(HWND_DESKTOP, NULLHANDLE);
    listState.ulLineCount = 0;
}

BOOL ListCommand(HWND hwndClient, USHORT usCmd)
{
    switch (usCmd) {
    case 1311:
        ClearMessageList(shellState.hwndList);
        return TRUE;
    case IDM_FREEZE:
        listState.fFrozen = TRUE;
        AddListStatus(hwndClient, IDS_FROZEN);
        return TRUE;
    case IDM_THAW:
        listState.fFrozen = FALSE;
        AddListStatus(hwndClient, IDS_THAWED);
        return TRUE;
    case 1314:
        listState.fAutoScroll = !listState.fAutoScroll;
        return TRUE;
    case 1406:
        listState.fShowUndefinedUser = !listState.fShowUndefinedUser;
        return TRUE;
    case 1407:
        listState.fShowUndefinedSystem = !listState.fShowUndefinedSystem;
        return TRUE;
    default:
        return FALSE;
    }
}
