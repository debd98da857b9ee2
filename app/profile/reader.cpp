// The profile reader: reads a profile text line by line from a file or from the built-in
// default profile (a resource of the program file) and applies each line at once to the
// profile, to the main window (target mode, freezing, font) and to the frame rectangle.
#include "profile/profile.h"
#include "profile/strings.h"
#include "shell/memory.h"
#include "shell/requests.h"
#include "shell/settings.h"
#include "shell/shell.h"

#include <stdio.h>
#include <string.h>

#define CTRL_Z 0x1A

// Where the built-in profile text is and how far it has been read.
typedef struct _BuiltinProfileCursor {
    HMODULE hmod;   // NULLHANDLE: the program file itself
    ULONG idType;   // RT_PROFILE
    ULONG idName;   // ID_DEFAULTPROFILE
    PCHAR pchText;  // the loaded resource, NULL until loaded
    ULONG cbText;   // its size; reading never passes it
    ULONG ulPos;    // read position
} BuiltinProfileCursor;

// The state of one read: nothing of it outlives ReadProfile.
typedef struct _ProfileReader {
    HWND hwndClient;
    MessageProfile *pProfile;
    FILE *pFile;  // the file, or NULL for the built-in text
    BuiltinProfileCursor builtin;
    CHAR szLine[PROFILE_JOINED_MAX + 1];  // a line with its continuation lines
    CHAR szNext[PROFILE_LINE_MAX + 1];    // a file line read ahead that continues nothing
    BOOL fNext;                           // szNext holds that line
    BOOL fNextFull;                       // it filled PROFILE_LINE_MAX and ended there
    USHORT usFirstGroupId;                // groups from this id on were added by this read
    ProfileFields fields;
    LONG x, y, cx, cy;   // the frame rectangle
    USHORT usGroupId;    // current group
    BYTE bDefaultColor;  // colour of Define lines without their own
} ProfileReader;

enum KeywordAction {
    KA_COLOR,
    KA_DEFINE,
    KA_EXCLUDE,
    KA_GROUP,
    KA_INCLUDE,
    KA_TRIGGER,
    KA_FRAMEX,
    KA_FRAMEY,
    KA_FRAMECX,
    KA_FRAMECY,
    KA_TARGETMODE,
    KA_FREEZESTATE,
    KA_FONT,
    KA_COMMENT
};

// The keywords in the order field 1 is compared with them; the first match wins.
static const struct {
    ULONG idString;
    enum KeywordAction action;
} ProfileKeywordTable[] = {
    {IDS_KW_COLOR, KA_COLOR},
    {IDS_KW_DEFINE, KA_DEFINE},
    {IDS_KW_EXCLUDE, KA_EXCLUDE},
    {IDS_KW_GROUP, KA_GROUP},
    {IDS_KW_INCLUDE, KA_INCLUDE},
    {IDS_KW_TRIGGER, KA_TRIGGER},
    {IDS_KW_FRAMEX, KA_FRAMEX},
    {IDS_KW_FRAMEY, KA_FRAMEY},
    {IDS_KW_FRAMECX, KA_FRAMECX},
    {IDS_KW_FRAMECY, KA_FRAMECY},
    {IDS_KW_TARGETMODE, KA_TARGETMODE},
    {IDS_KW_FREEZESTATE, KA_FREEZESTATE},
    {IDS_KW_FONT, KA_FONT},
    {IDS_KW_COMMENT1, KA_COMMENT},
    {IDS_KW_COMMENT2, KA_COMMENT},
};

static BOOL EqualsIgnoringCase(PCSZ pszA, PCSZ pszB)
{
    for (;; pszA++, pszB++) {
        unsigned char a = (unsigned char)*pszA, b = (unsigned char)*pszB;
        if (a >= 'a' && a <= 'z')
            a = (unsigned char)(a - 'a' + 'A');
        if (b >= 'a' && b <= 'z')
            b = (unsigned char)(b - 'a' + 'A');
        if (a != b)
            return FALSE;
        if (a == '\0')
            return TRUE;
    }
}

// TRUE when a present field is exactly the (non-empty) resource string id.
static BOOL FieldIs(PCSZ pszField, ULONG id)
{
    PCSZ pszValue = ShellString(id);
    return pszField != NULL && *pszValue != '\0' && strcmp(pszField, pszValue) == 0;
}

// A rank field: a decimal number 1 to 65535 and nothing else; 0 otherwise.
static USHORT ParseRank(PCSZ pszField)
{
    if (pszField == NULL || *pszField < '1' || *pszField > '9')
        return 0;
    ULONG ulRank = 0;
    for (PCSZ p = pszField; *p != '\0'; p++) {
        if (*p < '0' || *p > '9')
            return 0;
        ulRank = ulRank * 10u + (ULONG)(*p - '0');
        if (ulRank > 0xFFFF)
            return 0;
    }
    return (USHORT)ulRank;
}

// A counted copy of a name, or NULL.
static PSZ CopyName(PCSZ pszName)
{
    size_t cb = strlen(pszName) + 1;
    PSZ pszCopy = (PSZ)CheckedAlloc((ULONG)cb);
    if (pszCopy != NULL)
        memcpy(pszCopy, pszName, cb);
    return pszCopy;
}

VOID ApplyIncludeLine(MessageProfile *pProfile, PCSZ pszTarget, BOOL fInclude)
{
    if (pszTarget == NULL)
        return;
    if (FieldIs(pszTarget, IDS_VAL_ALL)) {
        ProfileSetAllIncluded(pProfile, fInclude, COLOR_NOCHANGE);
        return;
    }
    MessageDef *pDef = ProfileFindMessageByName(pProfile, pszTarget);
    if (pDef != NULL) {
        ProfileSetMessageDefState(pDef, fInclude, COLOR_NOCHANGE);
        return;
    }
    MessageGroup *pGroup = ProfileFindGroupByName(pProfile, pszTarget);
    if (pGroup != NULL)
        ProfileSetGroupState(pProfile, pGroup, fInclude, COLOR_NOCHANGE);
}

// An Include or Exclude line whose target is followed by the group keyword or the define
// keyword and a rank: it sets that group, or that definition, of the groups this read has
// added, and nothing named alike. FALSE when the line has no such qualifier.
static BOOL ApplyRankedIncludeLine(ProfileReader *pReader, BOOL fInclude)
{
    PSZ *apsz = pReader->fields.apszField;
    USHORT usRank = ParseRank(apsz[3]);
    if (apsz[1] == NULL || usRank == 0)
        return FALSE;
    if (FieldIs(apsz[2], IDS_KW_GROUP)) {
        MessageGroup *pGroup =
            ProfileFindGroupByRank(pReader->pProfile, apsz[1], pReader->usFirstGroupId, usRank);
        if (pGroup != NULL)
            ProfileSetGroupState(pReader->pProfile, pGroup, fInclude, COLOR_NOCHANGE);
        return TRUE;
    }
    if (FieldIs(apsz[2], IDS_KW_DEFINE)) {
        MessageDef *pDef =
            ProfileFindMemberByRank(pReader->pProfile, apsz[1], pReader->usFirstGroupId, usRank);
        if (pDef != NULL)
            ProfileSetMessageDefState(pDef, fInclude, COLOR_NOCHANGE);
        return TRUE;
    }
    return FALSE;
}

static VOID SendCommand(HWND hwndClient, USHORT usCommand)
{
    WinSendMsg(hwndClient, WM_COMMAND, MPFROMSHORT(usCommand), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
}

static VOID ApplyColorLine(ProfileReader *pReader)
{
    PSZ *apsz = pReader->fields.apszField;
    BYTE bSlot = ParseColorField(apsz[1], COLOR_INVALID);
    if (bSlot == COLOR_INVALID || apsz[2] == NULL)
        return;
    LONG lIndex = ColorIndexFromName(apsz[2]);
    if (lIndex < 0)
        return;
    // A name the table lists twice may be followed by the index of the later entry.
    USHORT usIndex = ParseRank(apsz[3]);
    if (usIndex > 0 && usIndex < COLOR_NAME_COUNT &&
        strcmp(ColorNameTable[usIndex].pszName, apsz[2]) == 0)
        lIndex = usIndex;
    pReader->pProfile->aColorSlots[bSlot].usColorIndex = (USHORT)lIndex;
}

static VOID ApplyDefineLine(ProfileReader *pReader)
{
    PSZ *apsz = pReader->fields.apszField;
    if (apsz[1] == NULL)
        return;
    ULONG ulMsg;
    if (!ParseMessageNumber(apsz[2], &ulMsg))
        return;
    BYTE bColor = ParseColorField(apsz[3], pReader->bDefaultColor);
    if (bColor == COLOR_INVALID)
        return;
    PSZ pszName = CopyName(apsz[1]);
    if (pszName == NULL)
        return;
    MessageDef def = {};
    def.fIncluded = TRUE;
    def.ulMsg = ulMsg;
    def.pszName = pszName;
    def.bColor = bColor;
    def.usGroupId = pReader->usGroupId;
    ProfileAddMessage(pReader->pProfile, &def);
}

static VOID ApplyGroupLine(ProfileReader *pReader)
{
    PSZ *apsz = pReader->fields.apszField;
    if (apsz[1] == NULL)
        return;
    BYTE bColor = ParseColorField(apsz[2], 0);
    pReader->bDefaultColor = bColor;
    if (bColor == COLOR_INVALID)
        return;
    PSZ pszName = CopyName(apsz[1]);
    if (pszName == NULL)
        return;
    MessageGroup group = {};
    group.pszName = pszName;
    group.fIncluded = TRUE;
    group.bColor = bColor;
    pReader->usGroupId = ProfileAddGroup(pReader->pProfile, &group);
}

static VOID ApplyTriggerLine(ProfileReader *pReader)
{
    PSZ *apsz = pReader->fields.apszField;
    // After the value word, the define keyword and a rank pick one of several namesakes.
    USHORT usRank = FieldIs(apsz[3], IDS_KW_DEFINE) ? ParseRank(apsz[4]) : 0;
    MessageDef *pDef = usRank != 0
                           ? ProfileFindMemberByRank(pReader->pProfile, apsz[1] ? apsz[1] : "",
                                                     pReader->usFirstGroupId, usRank)
                           : ProfileFindMessageByName(pReader->pProfile, apsz[1] ? apsz[1] : "");
    if (pDef == NULL)
        return;
    if (FieldIs(apsz[2], IDS_VAL_THAW)) {
        pDef->fThawTrigger = TRUE;
        pDef->fFreezeTrigger = FALSE;
    } else if (FieldIs(apsz[2], IDS_VAL_FREEZE)) {
        pDef->fFreezeTrigger = TRUE;
        pDef->fThawTrigger = FALSE;
    }
}

static VOID ApplyFontLine(ProfileReader *pReader)
{
    PSZ pszFont = pReader->fields.apszField[1];
    if (pszFont == NULL || *pszFont == '\0')
        return;
    FontDialogParams params = {};
    params.hwndOwner = pReader->hwndClient;
    params.ulNotifyMsg = UM_FONTDONE;
    params.ulResult = TRUE;
    params.pszChosen = pszFont;
    WinSendMsg(pReader->hwndClient, UM_FONTDONE, MPFROMP(&params), MPVOID);
}

static VOID ApplyProfileLine(ProfileReader *pReader)
{
    PSZ *apsz = pReader->fields.apszField;
    if (apsz[0] == NULL || *apsz[0] == '\0')
        return;
    const size_t cKeywords = sizeof(ProfileKeywordTable) / sizeof(ProfileKeywordTable[0]);
    size_t i = 0;
    while (i < cKeywords) {
        PCSZ pszKeyword = ShellString(ProfileKeywordTable[i].idString);
        if (*pszKeyword != '\0' && EqualsIgnoringCase(apsz[0], pszKeyword))
            break;
        i++;
    }
    if (i == cKeywords)
        return;

    switch (ProfileKeywordTable[i].action) {
    case KA_COLOR:
        ApplyColorLine(pReader);
        break;
    case KA_DEFINE:
        ApplyDefineLine(pReader);
        break;
    case KA_EXCLUDE:
        if (!ApplyRankedIncludeLine(pReader, FALSE))
            ApplyIncludeLine(pReader->pProfile, apsz[1], FALSE);
        break;
    case KA_GROUP:
        ApplyGroupLine(pReader);
        break;
    case KA_INCLUDE:
        if (!ApplyRankedIncludeLine(pReader, TRUE))
            ApplyIncludeLine(pReader->pProfile, apsz[1], TRUE);
        break;
    case KA_TRIGGER:
        ApplyTriggerLine(pReader);
        break;
    case KA_FRAMEX:
        pReader->x = appSettings.swp.x = ProfileLeadingNumber(apsz[1]);
        break;
    case KA_FRAMEY:
        pReader->y = appSettings.swp.y = ProfileLeadingNumber(apsz[1]);
        break;
    case KA_FRAMECX:
        pReader->cx = appSettings.swp.cx = ProfileLeadingNumber(apsz[1]);
        break;
    case KA_FRAMECY:
        pReader->cy = appSettings.swp.cy = ProfileLeadingNumber(apsz[1]);
        break;
    case KA_TARGETMODE:
        if (FieldIs(apsz[1], IDS_VAL_WINDOW))
            SendCommand(pReader->hwndClient, IDM_MATCHWINDOW);
        else if (FieldIs(apsz[1], IDS_VAL_QUEUE))
            SendCommand(pReader->hwndClient, IDM_MATCHQUEUE);
        break;
    case KA_FREEZESTATE:
        if (FieldIs(apsz[1], IDS_VAL_THAW))
            SendCommand(pReader->hwndClient, IDM_THAW);
        else if (FieldIs(apsz[1], IDS_VAL_FREEZE))
            SendCommand(pReader->hwndClient, IDM_FREEZE);
        break;
    case KA_FONT:
        ApplyFontLine(pReader);
        break;
    case KA_COMMENT:
        break;
    }
}

// The next line of the file, at most 255 characters; a line feed ends it, and a carriage
// return right before the line feed or the end of the file belongs to the line end too.
// FALSE at the end of the file. *pfFull tells whether the line filled PROFILE_LINE_MAX
// characters and its line end came right behind them.
static BOOL ReadFileLine(FILE *pFile, PSZ pszLine, BOOL *pfFull)
{
    *pfFull = FALSE;
    ULONG cch = 0;
    int c = EOF;
    while (cch < PROFILE_LINE_MAX && (c = getc(pFile)) != EOF && c != '\n')
        pszLine[cch++] = (CHAR)c;
    if (cch == PROFILE_LINE_MAX) {
        // The buffer is full: a line feed right behind it still ends this line; anything
        // else starts the next one.
        c = getc(pFile);
        if (c != '\n' && c != EOF) {
            ungetc(c, pFile);
            c = 0;
        }
    }
    if (cch == 0 && c == EOF)
        return FALSE;
    if (cch > 0 && pszLine[cch - 1] == '\r' && (c == '\n' || c == EOF))
        cch--;
    pszLine[cch] = '\0';
    *pfFull = cch == PROFILE_LINE_MAX && (c == '\n' || c == EOF);
    return TRUE;
}

// The next line of the file with its continuation lines: while the line read last filled
// PROFILE_LINE_MAX characters and the next one begins with PROFILE_CONTINUATION, the rest
// of that one is appended. A line that continues nothing is kept for the next call.
static BOOL ReadJoinedFileLine(ProfileReader *pReader)
{
    BOOL fFull;
    if (pReader->fNext) {
        memcpy(pReader->szLine, pReader->szNext, sizeof(pReader->szNext));
        fFull = pReader->fNextFull;
        pReader->fNext = FALSE;
    } else if (!ReadFileLine(pReader->pFile, pReader->szLine, &fFull)) {
        return FALSE;
    }
    size_t cch = strlen(pReader->szLine);
    while (fFull) {
        if (!ReadFileLine(pReader->pFile, pReader->szNext, &pReader->fNextFull))
            break;
        size_t cchMore = strlen(pReader->szNext);
        if (pReader->szNext[0] != PROFILE_CONTINUATION || cch + cchMore - 1 > PROFILE_JOINED_MAX) {
            pReader->fNext = TRUE;
            break;
        }
        memcpy(pReader->szLine + cch, pReader->szNext + 1, cchMore);
        cch += cchMore - 1;
        fFull = pReader->fNextFull;
    }
    return TRUE;
}

static BOOL OpenBuiltinProfile(BuiltinProfileCursor *pCursor)
{
    pCursor->hmod = NULLHANDLE;
    pCursor->idType = RT_PROFILE;
    pCursor->idName = ID_DEFAULTPROFILE;
    pCursor->pchText = NULL;
    pCursor->cbText = 0;
    pCursor->ulPos = 0;
    ULONG cb = 0;
    if (DosQueryResourceSize(pCursor->hmod, pCursor->idType, pCursor->idName, &cb) != NO_ERROR)
        return FALSE;
    PVOID pv = NULL;
    if (DosGetResource(pCursor->hmod, pCursor->idType, pCursor->idName, &pv) != NO_ERROR)
        return FALSE;
    pCursor->pchText = (PCHAR)pv;
    pCursor->cbText = cb;
    return TRUE;
}

// The next line of the built-in text: the characters up to the next CR (at most 255),
// then the read position moves over the CR LF. FALSE at the Ctrl-Z or the end of the text.
static BOOL ReadBuiltinLine(BuiltinProfileCursor *pCursor, PSZ pszLine)
{
    if (pCursor->ulPos >= pCursor->cbText || pCursor->pchText[pCursor->ulPos] == CTRL_Z)
        return FALSE;
    ULONG cch = 0;
    while (cch < PROFILE_LINE_MAX && pCursor->ulPos + cch < pCursor->cbText &&
           pCursor->pchText[pCursor->ulPos + cch] != '\r')
        cch++;
    memcpy(pszLine, pCursor->pchText + pCursor->ulPos, cch);
    pszLine[cch] = '\0';
    ULONG ulNext = pCursor->ulPos + cch + 2;
    pCursor->ulPos = ulNext < pCursor->cbText ? ulNext : pCursor->cbText;
    return TRUE;
}

BOOL ReadProfile(HWND hwndClient, HWND hwndFrame, MessageProfile *pProfile, PCSZ pszFileName)
{
    ProfileReader reader;
    ProfileReader *pReader = &reader;
    memset(pReader, 0, sizeof(*pReader));
    pReader->hwndClient = hwndClient;
    pReader->pProfile = pProfile;
    if (pszFileName != NULL) {
        pReader->pFile = fopen(pszFileName, "r");
        if (pReader->pFile == NULL)
            return FALSE;
    } else if (!OpenBuiltinProfile(&pReader->builtin)) {
        return FALSE;
    }

    SWP swp = {};
    BOOL fFrame = hwndFrame != NULLHANDLE && WinQueryWindowPos(hwndFrame, &swp);
    pReader->x = swp.x;
    pReader->y = swp.y;
    pReader->cx = swp.cx;
    pReader->cy = swp.cy;
    pReader->usGroupId = NO_GROUP;
    pReader->usFirstGroupId = pProfile->usNextGroupId;
    pReader->bDefaultColor = 0;
    CHAR chSeparator = ShellString(IDS_FIELDSEPARATOR)[0];

    for (;;) {
        BOOL fLine = pReader->pFile != NULL ? ReadJoinedFileLine(pReader)
                                            : ReadBuiltinLine(&pReader->builtin, pReader->szLine);
        if (!fLine)
            break;
        PSZ pszFeed = strchr(pReader->szLine, '\n');
        if (pszFeed != NULL)
            *pszFeed = '\0';
        SplitProfileLine(pReader->szLine, chSeparator, &pReader->fields);
        ApplyProfileLine(pReader);
    }

    if (pReader->pFile != NULL)
        fclose(pReader->pFile);
    else
        DosFreeResource(pReader->builtin.pchText);
    if (fFrame)
        WinSetWindowPos(hwndFrame, HWND_TOP, pReader->x, pReader->y, pReader->cx, pReader->cy,
                        SWP_MOVE | SWP_SIZE);
    return TRUE;
}
