// The profile writer: saves the frame position and size, the target mode, the freeze
// state, the list font, the colour slots, the groups with their definitions, the include
// state and the triggers as a profile text that the reader rebuilds the profile from.
// Every line comes from a format string of the resource module.
#include "list/liststate.h"
#include "profile/profile.h"
#include "profile/strings.h"
#include "shell/settings.h"
#include "shell/shell.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#define TRIGGER_TEXT_SIZE (2 * (PROFILE_LINE_MAX + 1) + 4)
#define QUALIFIER_SIZE 48                            // " Define 65535\n" with long keywords
#define PRINTED_SIZE (4 * (PROFILE_JOINED_MAX + 1))  // the text of one format

// Writes text; a line longer than the reader's line length is cut into pieces of
// PROFILE_LINE_MAX characters, each further piece on a line of its own that begins with
// PROFILE_CONTINUATION, so that the reader joins them again.
static VOID WriteLines(FILE *pFile, PCSZ pszText)
{
    while (*pszText != '\0') {
        PCSZ pszEnd = strchr(pszText, '\n');
        size_t cch = pszEnd != NULL ? (size_t)(pszEnd - pszText) : strlen(pszText);
        size_t cchPiece = cch < PROFILE_LINE_MAX ? cch : PROFILE_LINE_MAX;
        fwrite(pszText, 1, cchPiece, pFile);
        for (size_t i = cchPiece; i < cch; i += PROFILE_LINE_MAX - 1) {
            size_t cchMore = cch - i < PROFILE_LINE_MAX - 1 ? cch - i : PROFILE_LINE_MAX - 1;
            fputc('\n', pFile);
            fputc(PROFILE_CONTINUATION, pFile);
            fwrite(pszText + i, 1, cchMore, pFile);
        }
        if (pszEnd == NULL)
            break;
        fputc('\n', pFile);
        pszText = pszEnd + 1;
    }
}

// Prints format string id with the arguments that format is documented with.
static VOID PrintFormat(FILE *pFile, ULONG id, ...)
{
    static CHAR szText[PRINTED_SIZE];
    va_list args;
    va_start(args, id);
    vsnprintf(szText, sizeof(szText), ShellString(id), args);
    va_end(args);
    WriteLines(pFile, szText);
}

#define PRINT(id, ...) PrintFormat(pFile, id, __VA_ARGS__)

// TRUE when pszName is "All", which an Include or Exclude line takes for everything.
static BOOL NameIsAll(PCSZ pszName)
{
    PCSZ pszAll = ShellString(IDS_VAL_ALL);
    return *pszAll != '\0' && strcmp(pszName, pszAll) == 0;
}

// The text that follows a name to say which of its namesakes is meant: a blank, the
// keyword idKeyword, a blank and the rank; empty when the name alone is unambiguous.
static VOID Qualifier(PSZ pszText, size_t cb, ULONG idKeyword, USHORT usRank, BOOL fNeeded)
{
    pszText[0] = '\0';
    if (fNeeded && usRank != 0) {
        CHAR chSeparator = ShellString(IDS_FIELDSEPARATOR)[0];
        if (chSeparator == '\0')
            chSeparator = ' ';
        snprintf(pszText, cb, "%c%s%c%u", chSeparator, ShellString(idKeyword), chSeparator,
                 (unsigned)usRank);
    }
}

// A group's name reaches it alone unless it is "All", a definition's name (definitions
// are preferred) or another group's.
static VOID GroupQualifier(MessageProfile *pProfile, MessageGroup *pGroup, PSZ pszText, size_t cb)
{
    BOOL fShared = FALSE;
    USHORT usRank = ProfileGroupRank(pProfile, pGroup, 0, &fShared);
    Qualifier(
        pszText, cb, IDS_KW_GROUP, usRank,
        fShared || NameIsAll(pGroup->pszName) || ProfileHasMessageNamed(pProfile, pGroup->pszName));
}

// A written definition's name reaches it alone unless it is "All" or another written
// definition's. Definitions that are not written keep their plain name.
static VOID DefinitionQualifier(MessageProfile *pProfile, MessageDef *pDef, PSZ pszText, size_t cb)
{
    BOOL fShared = FALSE;
    USHORT usRank = ProfileMemberRank(pProfile, pDef, 0, &fShared);
    Qualifier(pszText, cb, IDS_KW_DEFINE, usRank, fShared || NameIsAll(pDef->pszName));
}

BOOL WriteProfile(HWND hwndFrame, MessageProfile *pProfile, PCSZ pszFileName)
{
    FILE *pFile = fopen(pszFileName, "w");
    if (pFile == NULL)
        return FALSE;

    PRINT(IDS_FMT_FIRSTLINE, 1, 10, "\n");

    SWP swp = {};
    if (hwndFrame == NULLHANDLE || !WinQueryWindowPos(hwndFrame, &swp))
        swp = SWP{};
    PRINT(IDS_FMT_POSITIONHEAD, "\n", "\n\n");
    PRINT(IDS_FMT_NUMBER, ShellString(IDS_KW_FRAMEX), (long)swp.x, "\n");
    PRINT(IDS_FMT_NUMBER, ShellString(IDS_KW_FRAMEY), (long)swp.y, "\n");
    PRINT(IDS_FMT_NUMBER, ShellString(IDS_KW_FRAMECX), (long)swp.cx, "\n");
    PRINT(IDS_FMT_NUMBER, ShellString(IDS_KW_FRAMECY), (long)swp.cy, "\n");

    PRINT(IDS_FMT_SETTINGSHEAD, "\n", "\n\n");
    PRINT(IDS_FMT_WORD, ShellString(IDS_KW_TARGETMODE),
          ShellString(ShellQueryTargetIsWindow() ? IDS_VAL_WINDOW : IDS_VAL_QUEUE), "\n");
    PRINT(IDS_FMT_WORD, ShellString(IDS_KW_FREEZESTATE),
          ShellString(listState.fFrozen ? IDS_VAL_FREEZE : IDS_VAL_THAW), "\n");
    PRINT(IDS_FMT_FONT, ShellString(IDS_KW_FONT), "\"", appSettings.szFont, "\"", "\n");

    PRINT(IDS_FMT_COLORHEAD, "\n", "\n\n");
    for (int i = 0; i < COLOR_SLOTS; i++) {
        USHORT usIndex = pProfile->aColorSlots[i].usColorIndex;
        PCSZ pszColor = usIndex < COLOR_NAME_COUNT ? ColorNameTable[usIndex].pszName : "";
        // A later entry of a name the table lists twice is named with its index as well.
        CHAR szEnd[QUALIFIER_SIZE] = "\n";
        if (usIndex < COLOR_NAME_COUNT && ColorIndexFromName(pszColor) != (LONG)usIndex)
            snprintf(szEnd, sizeof(szEnd), "%c%u\n", ShellString(IDS_FIELDSEPARATOR)[0],
                     (unsigned)usIndex);
        PRINT(IDS_FMT_COLOR, ShellString(IDS_KW_COLOR), i + 1, pszColor, szEnd);
    }

    PRINT(IDS_FMT_GROUPHEAD, "\n", "\n\n");
    for (MessageGroup *pGroup = ProfileFirstGroup(pProfile); pGroup != NULL;
         pGroup = ProfileNextGroup(pProfile)) {
        PRINT(IDS_FMT_GROUP, "\n", ShellString(IDS_KW_GROUP), pGroup->pszName, pGroup->bColor + 1,
              "\n\n");
        for (MessageDef *pDef = ProfileFirstGroupMember(pProfile, pGroup->usId); pDef != NULL;
             pDef = ProfileNextGroupMember(pProfile)) {
            if (pDef->bColor == pGroup->bColor)
                PRINT(IDS_FMT_DEFINE, ShellString(IDS_KW_DEFINE), pDef->pszName,
                      (unsigned long)pDef->ulMsg, "\n");
            else
                PRINT(IDS_FMT_DEFINECOLOR, ShellString(IDS_KW_DEFINE), pDef->pszName,
                      (unsigned long)pDef->ulMsg, pDef->bColor + 1, "\n");
        }
    }

    // Each group's line sets the group and its members; a definition whose flag differs
    // from its group's, or that has no group, gets a line of its own.
    PRINT(IDS_FMT_INCLUDEHEAD, "\n", "\n\n");
    for (MessageDef *pDef = ProfileFirstMessage(pProfile); pDef != NULL;
         pDef = ProfileNextMessage(pProfile))
        pDef->fCovered = FALSE;
    for (MessageGroup *pGroup = ProfileFirstGroup(pProfile); pGroup != NULL;
         pGroup = ProfileNextGroup(pProfile)) {
        CHAR szEnd[QUALIFIER_SIZE];
        GroupQualifier(pProfile, pGroup, szEnd, sizeof(szEnd) - 1);
        strcat(szEnd, "\n");
        PRINT(IDS_FMT_INCLUDE, ShellString(pGroup->fIncluded ? IDS_KW_INCLUDE : IDS_KW_EXCLUDE),
              pGroup->pszName, szEnd);
        for (MessageDef *pDef = ProfileFirstGroupMember(pProfile, pGroup->usId); pDef != NULL;
             pDef = ProfileNextGroupMember(pProfile)) {
            if (pDef->fIncluded == pGroup->fIncluded)
                pDef->fCovered = TRUE;
        }
    }
    fputc('\n', pFile);
    for (MessageDef *pDef = ProfileFirstMessage(pProfile); pDef != NULL;
         pDef = ProfileNextMessage(pProfile)) {
        if (pDef->fCovered)
            continue;
        CHAR szEnd[QUALIFIER_SIZE];
        DefinitionQualifier(pProfile, pDef, szEnd, sizeof(szEnd) - 1);
        strcat(szEnd, "\n");
        PRINT(IDS_FMT_INCLUDE, ShellString(pDef->fIncluded ? IDS_KW_INCLUDE : IDS_KW_EXCLUDE),
              pDef->pszName, szEnd);
    }

    PRINT(IDS_FMT_TRIGGERHEAD, "\n", "\n");
    for (MessageDef *pDef = ProfileFirstMessage(pProfile); pDef != NULL;
         pDef = ProfileNextMessage(pProfile))
        pDef->fCovered = FALSE;
    fputc('\n', pFile);
    for (MessageDef *pDef = ProfileFirstMessage(pProfile); pDef != NULL;
         pDef = ProfileNextMessage(pProfile)) {
        if (!pDef->fThawTrigger && !pDef->fFreezeTrigger)
            continue;
        // The qualifier of a namesake follows the first value word.
        CHAR szQualifier[QUALIFIER_SIZE];
        DefinitionQualifier(pProfile, pDef, szQualifier, sizeof(szQualifier));
        CHAR szTrigger[TRIGGER_TEXT_SIZE] = "";
        int cch = 0;
        if (pDef->fThawTrigger) {
            cch = snprintf(szTrigger, sizeof(szTrigger), "%s%s ", ShellString(IDS_VAL_THAW),
                           szQualifier);
            szQualifier[0] = '\0';
        }
        if (pDef->fFreezeTrigger && cch >= 0 && (size_t)cch < sizeof(szTrigger))
            snprintf(szTrigger + cch, sizeof(szTrigger) - (size_t)cch, "%s%s\n",
                     ShellString(IDS_VAL_FREEZE), szQualifier);
        if (szTrigger[0] != '\0')
            PRINT(IDS_FMT_TRIGGER, ShellString(IDS_KW_TRIGGER), pDef->pszName, szTrigger);
    }

    PRINT(IDS_FMT_LASTLINE, "\n", "\n");
    fclose(pFile);
    return TRUE;
}
