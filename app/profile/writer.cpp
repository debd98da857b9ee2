// The profile writer: saves the frame position and size, the target mode, the freeze
// state, the list font, the colour slots, the groups with their definitions, the include
// state and the triggers as a profile text that the reader rebuilds the profile from.
// Every line comes from a format string of the resource module.
#include "list/liststate.h"
#include "profile/profile.h"
#include "profile/strings.h"
#include "shell/settings.h"
#include "shell/shell.h"

#include <stdio.h>

#define TRIGGER_TEXT_SIZE (2 * (PROFILE_LINE_MAX + 1) + 4)

// Prints format string id; the arguments are the ones that format is documented with.
#define PRINT(id, ...) fprintf(pFile, ShellString(id), __VA_ARGS__)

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
        PRINT(IDS_FMT_COLOR, ShellString(IDS_KW_COLOR), i + 1, pszColor, "\n");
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
        PRINT(IDS_FMT_INCLUDE, ShellString(pGroup->fIncluded ? IDS_KW_INCLUDE : IDS_KW_EXCLUDE),
              pGroup->pszName, "\n");
        for (MessageDef *pDef = ProfileFirstGroupMember(pProfile, pGroup->usId); pDef != NULL;
             pDef = ProfileNextGroupMember(pProfile)) {
            if (pDef->fIncluded == pGroup->fIncluded)
                pDef->fCovered = TRUE;
        }
    }
    fputc('\n', pFile);
    for (MessageDef *pDef = ProfileFirstMessage(pProfile); pDef != NULL;
         pDef = ProfileNextMessage(pProfile)) {
        if (!pDef->fCovered)
            PRINT(IDS_FMT_INCLUDE, ShellString(pDef->fIncluded ? IDS_KW_INCLUDE : IDS_KW_EXCLUDE),
                  pDef->pszName, "\n");
    }

    PRINT(IDS_FMT_TRIGGERHEAD, "\n", "\n");
    for (MessageDef *pDef = ProfileFirstMessage(pProfile); pDef != NULL;
         pDef = ProfileNextMessage(pProfile))
        pDef->fCovered = FALSE;
    fputc('\n', pFile);
    for (MessageDef *pDef = ProfileFirstMessage(pProfile); pDef != NULL;
         pDef = ProfileNextMessage(pProfile)) {
        CHAR szTrigger[TRIGGER_TEXT_SIZE] = "";
        int cch = 0;
        if (pDef->fThawTrigger)
            cch = snprintf(szTrigger, sizeof(szTrigger), "%s ", ShellString(IDS_VAL_THAW));
        if (pDef->fFreezeTrigger && cch >= 0 && (size_t)cch < sizeof(szTrigger))
            snprintf(szTrigger + cch, sizeof(szTrigger) - (size_t)cch, "%s\n",
                     ShellString(IDS_VAL_FREEZE));
        if (szTrigger[0] != '\0')
            PRINT(IDS_FMT_TRIGGER, ShellString(IDS_KW_TRIGGER), pDef->pszName, szTrigger);
    }

    PRINT(IDS_FMT_LASTLINE, "\n", "\n");
    fclose(pFile);
    return TRUE;
}
