// The fields of a profile line: splitting a line into its six fields (quoted texts, words,
// numbers and number sums) and reading number and colour fields.
#include "profile/profile.h"

#include <ctype.h>
#include <stdio.h>

// A number at the start of pszText as the C library reads it with base 0 (decimal, 0x
// hexadecimal, leading-0 octal, leading white space and a sign), in 32 bits: a magnitude
// beyond 32 bits gives 0xFFFFFFFF, a negative number its two's complement. *ppszEnd is
// the first character not read, or pszText itself when there is no number.
static ULONG ReadUnsigned32(PCSZ pszText, PCSZ *ppszEnd)
{
    PCSZ p = pszText;
    while (isspace((unsigned char)*p))
        p++;
    BOOL fNegative = FALSE;
    if (*p == '+' || *p == '-') {
        fNegative = (*p == '-');
        p++;
    }
    ULONG ulBase = 10;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && isxdigit((unsigned char)p[2])) {
        ulBase = 16;
        p += 2;
    } else if (p[0] == '0') {
        ulBase = 8;
    }
    uint64_t ullValue = 0;
    BOOL fDigits = FALSE;
    BOOL fOverflow = FALSE;
    for (;; p++) {
        ULONG ulDigit;
        unsigned char c = (unsigned char)*p;
        if (c >= '0' && c <= '9')
            ulDigit = c - '0';
        else if (c >= 'a' && c <= 'f')
            ulDigit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            ulDigit = c - 'A' + 10;
        else
            break;
        if (ulDigit >= ulBase)
            break;
        fDigits = TRUE;
        ullValue = ullValue * ulBase + ulDigit;
        if (ullValue > 0xFFFFFFFFull) {
            fOverflow = TRUE;
            ullValue = 0xFFFFFFFFull;
        }
    }
    if (!fDigits) {
        *ppszEnd = pszText;
        return 0;
    }
    *ppszEnd = p;
    if (fOverflow)
        return 0xFFFFFFFFUL;
    ULONG ulValue = (ULONG)ullValue;
    return fNegative ? (ULONG)(0u - ulValue) : ulValue;
}

// The leading decimal number of a text as atol reads it (white space, sign, digits; 0
// without digits), in 32-bit arithmetic.
static LONG ReadLeadingDecimal(PCSZ pszText)
{
    PCSZ p = pszText;
    while (isspace((unsigned char)*p))
        p++;
    BOOL fNegative = FALSE;
    if (*p == '+' || *p == '-') {
        fNegative = (*p == '-');
        p++;
    }
    ULONG ulValue = 0;
    while (*p >= '0' && *p <= '9') {
        ulValue = ulValue * 10u + (ULONG)(*p - '0');
        p++;
    }
    return (LONG)(fNegative ? 0u - ulValue : ulValue);
}

LONG ProfileLeadingNumber(PCSZ pszField)
{
    return pszField != NULL ? ReadLeadingDecimal(pszField) : 0;
}

BYTE ParseColorField(PCSZ pszField, BYTE bDefault)
{
    if (pszField == NULL)
        return bDefault;
    ULONG ulColor = (ULONG)ReadLeadingDecimal(pszField) % 256u;
    if (ulColor == 0)
        return 0;
    if (ulColor <= COLOR_SLOTS)
        return (BYTE)(ulColor - 1);
    return COLOR_INVALID;
}

BOOL ParseMessageNumber(PCSZ pszField, ULONG *pulMsg)
{
    if (pszField == NULL || *pszField == '\0') {
        *pulMsg = 0;
        return TRUE;
    }
    PCSZ pszEnd;
    ULONG ulValue = ReadUnsigned32(pszField, &pszEnd);
    if (pszEnd == pszField || *pszEnd != '\0')
        return FALSE;
    *pulMsg = ulValue & 0xFFFF;
    return TRUE;
}

// Ends the field that starts at p at the next separator; returns where scanning goes on.
static PSZ EndWord(PSZ p, CHAR chSeparator)
{
    while (*p != '\0' && *p != chSeparator)
        p++;
    if (*p == chSeparator)
        *p++ = '\0';
    return p;
}

static PSZ SkipSeparators(PSZ p, CHAR chSeparator)
{
    while (*p == chSeparator)
        p++;
    return p;
}

VOID SplitProfileLine(PSZ pszLine, CHAR chSeparator, ProfileFields *pFields)
{
    for (ULONG i = 0; i < PROFILE_FIELDS; i++) {
        pFields->apszField[i] = NULL;
        pFields->aszSum[i][0] = '\0';
    }
    if (chSeparator == '\0')
        chSeparator = ' ';
    PSZ p = pszLine;
    for (ULONG i = 0; i < PROFILE_FIELDS; i++) {
        p = SkipSeparators(p, chSeparator);
        if (*p == '\0')
            return;
        if (*p == '"') {
            pFields->apszField[i] = ++p;
            while (*p != '\0' && *p != '"')
                p++;
            if (*p == '"')
                *p++ = '\0';
        } else if (*p >= '0' && *p <= '9') {
            pFields->apszField[i] = p;
            p = EndWord(p, chSeparator);
            // A "+" can only follow a separator: an attached one is part of the word.
            PSZ pAfter = SkipSeparators(p, chSeparator);
            if (*pAfter == '+') {
                PSZ pSecond = SkipSeparators(pAfter + 1, chSeparator);
                p = EndWord(pSecond, chSeparator);
                PCSZ pszEnd;
                ULONG ulFirst = ReadUnsigned32(pFields->apszField[i], &pszEnd);
                ULONG ulSecond = ReadUnsigned32(pSecond, &pszEnd);
                snprintf(pFields->aszSum[i], PROFILE_SUM_SIZE, "%#4.4X",
                         (unsigned)(ulFirst + ulSecond));
                pFields->apszField[i] = pFields->aszSum[i];
            }
        } else {
            pFields->apszField[i] = p;
            p = EndWord(p, chSeparator);
        }
    }
}
