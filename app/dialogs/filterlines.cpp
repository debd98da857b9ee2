// The lines of the two filter dialogs and what their commands do to the profile: the text of
// a message or group line, the colour list both dialogs share and the colour it stands for,
// and the effect of each command on the definition or group of one line.
#include <stdio.h>
#include <string.h>

#include "dialog_ids.h"
#include "dialogs/dialogs.h"
#include "shell/shell.h"

// Prints the line of a definition whose name is cut to cchName characters.
static int PrintMessageItem(const MessageDef *pDef, PCSZ pszName, size_t cchName, PSZ pszBuffer)
{
    CHAR szName[PROFILE_LINE_MAX + 1];
    snprintf(szName, sizeof szName, "%.*s", (int)cchName, pszName);
    return snprintf(pszBuffer, MESSAGE_ITEM_SIZE, ShellString(IDS_MESSAGEITEM), szName,
                    (unsigned long)pDef->ulMsg,
                    ShellString(pDef->fIncluded ? IDS_INCLUDEDMARK : IDS_EXCLUDEDMARK),
                    pDef->fThawTrigger ? ShellString(IDS_THAWMARK) : "",
                    pDef->fFreezeTrigger ? ShellString(IDS_FREEZEMARK) : "");
}

PSZ FormatMessageItem(const MessageDef *pDef, PSZ pszBuffer)
{
    // A line too long for its buffer gives up the end of the name, so that the number and
    // the markers stay in sight; only a line too long even then is cut at the buffer's end.
    PCSZ pszName = pDef->pszName != NULL ? pDef->pszName : "";
    size_t cchName = strlen(pszName);
    int cch = PrintMessageItem(pDef, pszName, cchName, pszBuffer);
    if (cch >= MESSAGE_ITEM_SIZE) {
        size_t cchOver = (size_t)cch - (MESSAGE_ITEM_SIZE - 1);
        PrintMessageItem(pDef, pszName, cchOver < cchName ? cchName - cchOver : 0, pszBuffer);
    }
    return pszBuffer;
}

PSZ FormatGroupItem(const MessageGroup *pGroup, PSZ pszBuffer)
{
    PCSZ pszFormat = ShellString(pGroup->fIncluded ? IDS_GROUPINCLUDED : IDS_GROUPEXCLUDED);
    PCSZ pszName = pGroup->pszName != NULL ? pGroup->pszName : "";
    size_t cchName = strlen(pszName);
    CHAR szName[PROFILE_LINE_MAX + 1];
    snprintf(szName, sizeof szName, "%s", pszName);
    int cch = snprintf(pszBuffer, GROUP_ITEM_SIZE, pszFormat, szName);
    if (cch >= GROUP_ITEM_SIZE) {
        // As for a message line: the name gives way to the rest of the text.
        size_t cchOver = (size_t)cch - (GROUP_ITEM_SIZE - 1);
        snprintf(szName, sizeof szName, "%.*s", (int)(cchOver < cchName ? cchName - cchOver : 0),
                 pszName);
        snprintf(pszBuffer, GROUP_ITEM_SIZE, pszFormat, szName);
    }
    return pszBuffer;
}

PCSZ ColorSlotName(const MessageProfile *pProfile, ULONG ulSlot)
{
    if (ulSlot >= COLOR_SLOTS)
        return "";
    USHORT usIndex = pProfile->aColorSlots[ulSlot].usColorIndex;
    if (usIndex >= COLOR_NAME_COUNT)
        return "";
    return ColorNameTable[usIndex].pszName;
}

VOID FillColorList(HWND hwndDlg, MessageProfile *pProfile)
{
    HWND hwndList = WinWindowFromID(hwndDlg, IDL_COLORS);
    WinSendMsg(hwndList, LM_INSERTITEM, MPFROMSHORT(LIT_END),
               MPFROMP(ShellString(IDS_NOCOLORCHANGE)));
    for (ULONG i = 0; i < COLOR_SLOTS; ++i)
        WinSendMsg(hwndList, LM_INSERTITEM, MPFROMSHORT(LIT_END),
                   MPFROMP(ColorSlotName(pProfile, i)));
    WinSendMsg(hwndList, LM_SELECTITEM, MPFROMSHORT(0), MPFROMSHORT(TRUE));
}

BYTE ColorChoiceOfEntry(const MessageProfile *pProfile, LONG lEntry)
{
    if (lEntry < 1 || lEntry > COLOR_SLOTS)
        return COLOR_NOCHANGE;
    return (BYTE)pProfile->aColorSlots[lEntry - 1].usSlot;
}

BYTE QueryColorChoice(HWND hwndDlg, MessageProfile *pProfile)
{
    LONG lEntry = (SHORT)SHORT1FROMMR(
        WinSendDlgItemMsg(hwndDlg, IDL_COLORS, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), 0));
    return ColorChoiceOfEntry(pProfile, lEntry);
}

// The colour rule of the profile: a slot number recolours, COLOR_NOCHANGE leaves the colour.
static VOID SetColor(MessageDef *pDef, BYTE bColor)
{
    if (bColor < COLOR_SLOTS)
        pDef->bColor = bColor;
}

LineChange ApplyMessageCommand(MessageProfile *pProfile, MessageDef *pDef, ULONG ulCommand,
                               BYTE bColor)
{
    switch (ulCommand) {
    case IDB_INCLUDE:
        ProfileSetMessageDefState(pDef, TRUE, bColor);
        return LINE_REBUILD;
    case IDB_EXCLUDE:
        ProfileSetMessageDefState(pDef, FALSE, bColor);
        return LINE_REBUILD;
    case IDB_FREEZETRIGGER:
        pDef->fFreezeTrigger = TRUE;
        pDef->fThawTrigger = FALSE;
        SetColor(pDef, bColor);
        return LINE_REBUILD;
    case IDB_THAWTRIGGER:
        pDef->fThawTrigger = TRUE;
        pDef->fFreezeTrigger = FALSE;
        SetColor(pDef, bColor);
        return LINE_REBUILD;
    case IDB_NOTRIGGER:
        pDef->fThawTrigger = FALSE;
        pDef->fFreezeTrigger = FALSE;
        SetColor(pDef, bColor);
        return LINE_REBUILD;
    case IDB_RESETCOUNT:
        pDef->ulCount = 0;
        SetColor(pDef, bColor);
        return LINE_KEEP;
    case IDB_DELETEMESSAGE:
        ProfileDeleteMessageDef(pProfile, pDef);
        return LINE_REMOVE;
    default:
        return LINE_NONE;
    }
}

LineChange ApplyGroupCommand(MessageProfile *pProfile, MessageGroup *pGroup, ULONG ulCommand,
                             BYTE bColor)
{
    switch (ulCommand) {
    case IDB_INCLUDEGROUP:
        ProfileSetGroupState(pProfile, pGroup, TRUE, bColor);
        return LINE_REBUILD;
    case IDB_EXCLUDEGROUP:
        ProfileSetGroupState(pProfile, pGroup, FALSE, bColor);
        return LINE_REBUILD;
    case IDB_DELETEGROUP:
        ProfileDeleteGroup(pProfile, pGroup->usId);
        return LINE_REMOVE;
    default:
        return LINE_NONE;
    }
}
