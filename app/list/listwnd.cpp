// The message list window: its item height and the lines that fit, the owner drawing of
// its lines in the colours of the profile's slots, and a double click on a line.
//
// The item height is measured in the list's own font, the one ApplyListFont gives it and
// the lines are drawn in, and taken again after every font change. Measured in the client's
// font instead, the count of lines that fit would be wrong whenever the two fonts differ,
// and auto-scroll would leave the newest line below the bottom of the list.
#include <string.h>

#include "list/list.h"
#include "list/listfont.h"
#include "list/liststate.h"
#include "shell/shell.h"

#define LINE_WIDTH_CHARS 81  // the extent LS_HORZSCROLL scrolls over, in average characters

static LONG lAveCharWidth;  // of the list's font, taken with lItemHeight

// The metrics of the list's font into lItemHeight and lAveCharWidth; FALSE without them.
static BOOL TakeListMetrics(HWND hwndList)
{
    FONTMETRICS fm;
    memset(&fm, 0, sizeof(fm));
    HPS hps = WinGetPS(hwndList);
    if (hps == NULLHANDLE)
        return FALSE;
    BOOL fMetrics = GpiQueryFontMetrics(hps, sizeof(fm), &fm);
    WinReleasePS(hps);
    if (!fMetrics)
        return FALSE;
    listState.lItemHeight = fm.lMaxBaselineExt;
    lAveCharWidth = fm.lAveCharWidth;
    return TRUE;
}

// lVisibleLines from the client's height and lItemHeight (below 1 counts as 1): the lines
// that fit in the list, which fills the client, above its horizontal scroll bar and inside
// its border. Counted over the whole height, auto-scroll would leave the newest line
// behind the scroll bar.
static VOID CountVisibleLines(HWND hwndClient)
{
    RECTL rcl;
    WinQueryWindowRect(hwndClient, &rcl);
    LONG lHeight = listState.lItemHeight < 1 ? 1 : listState.lItemHeight;
    LONG lArea = rcl.yTop - rcl.yBottom - WinQuerySysValue(HWND_DESKTOP, SV_CYHSCROLL) -
                 2 * WinQuerySysValue(HWND_DESKTOP, SV_CYBORDER);
    listState.lVisibleLines = lArea > 0 ? lArea / lHeight : 0;
}

VOID ApplyMessageListFont(HWND hwndClient, HWND hwndList, PCSZ pszFont)
{
    ApplyListFont(hwndList, pszFont);
    if (TakeListMetrics(hwndList))
        CountVisibleLines(hwndClient);
}

MRESULT ListMeasureItem(HWND hwndList)
{
    // Every insertion asks; the metrics are taken once and again at each font change.
    if (listState.lItemHeight <= 0 && hwndList != NULLHANDLE)
        TakeListMetrics(hwndList);
    return MRFROM2SHORT((SHORT)listState.lItemHeight, (SHORT)(LINE_WIDTH_CHARS * lAveCharWidth));
}

VOID ListSize(HWND hwndClient, HWND hwndList)
{
    RECTL rcl;
    WinQueryWindowRect(hwndClient, &rcl);
    WinSetWindowPos(hwndList, HWND_TOP, 0, 0, rcl.xRight - rcl.xLeft, rcl.yTop - rcl.yBottom,
                    SWP_MOVE | SWP_SIZE);
    CountVisibleLines(hwndClient);
}

MRESULT ListDrawItem(MessageProfile *pProfile, MPARAM mp2)
{
    POWNERITEM pItem = (POWNERITEM)PVOIDFROMMP(mp2);
    if (pItem == NULL)
        return MRFROMLONG(TRUE);
    // A change of selection only: the list box shows it itself.
    if (pItem->fsState != pItem->fsStateOld && (pItem->fsState == 0 || pItem->fsStateOld == 0))
        return MRFROMLONG(TRUE);
    CHAR szItem[ITEM_FETCH_SIZE];
    szItem[0] = '\0';
    SHORT sLength =
        SHORT1FROMMR(WinSendMsg(pItem->hwnd, LM_QUERYITEMTEXT,
                                MPFROM2SHORT(pItem->idItem, sizeof(szItem)), MPFROMP(szItem)));
    if (sLength < 3)
        return MRFROMLONG(TRUE);
    // The colour is looked up at every drawing, so a changed slot recolours its lines.
    LONG lColor = CLR_DEFAULT;
    UINT uSlot = (UINT)(szItem[0] - 'A');
    if (uSlot < COLOR_SLOTS) {
        USHORT usIndex = pProfile->aColorSlots[uSlot].usColorIndex;
        if (usIndex < COLOR_NAME_COUNT)
            lColor = ColorNameTable[usIndex].lColor;
    }
    WinDrawText(pItem->hps, -1, szItem + 3, &pItem->rclItem, lColor, SYSCLR_ENTRYFIELD,
                DT_ERASERECT | DT_VCENTER);
    return MRFROMLONG(TRUE);
}

MessageDef *ListEnter(HWND hwndList, MessageProfile *pProfile, TracedMessage *pMsg)
{
    SHORT sSel = SHORT1FROMMR(WinSendMsg(hwndList, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), 0));
    const LineDetail *pDetail = NULL;
    if (sSel >= 0)
        pDetail = (const LineDetail *)PVOIDFROMMR(
            WinSendMsg(hwndList, LM_QUERYITEMHANDLE, MPFROMSHORT(sSel), 0));
    MessageDef *pDef = pDetail != NULL ? ProfileFindMessage(pProfile, pDetail->tmsg.msg) : NULL;
    if (pDef == NULL) {
        WinAlarm(HWND_DESKTOP, WA_NOTE);
        return NULL;
    }
    memcpy(pMsg, &pDetail->tmsg, sizeof(TracedMessage));
    return pDef;
}
