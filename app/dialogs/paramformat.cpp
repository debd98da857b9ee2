// The parameter format table of the message detail dialog and the printing of a value
// under one of its formats: the value is cut into bytes, words or character cells as the
// entry's kind says and printed with the entry's conversions.
#include "dialogs/paramformat.h"

#include <stdio.h>
#include <string.h>

const ParamFormat ParamFormatTable[PARAM_FORMAT_COUNT + 1] = {
    {0, "32 bit Hex", 0, "0x%8.8lX"},
    {1, "PVOID", 0, "%p"},
    {2, "ULONG", 0, "%lu"},
    {3, "LONG", 0, "%ld"},
    {4, "HI(Hex) - LO(Hex)", 1, "%4.4X - %4.4X"},
    {5, "HI(Hex) - LO(SHORT)", 1, "%4.4X - %d"},
    {6, "HI(Hex) - LO(USHORT)", 1, "%4.4X - %u"},
    {7, "HI(SHORT) - LO(Hex)", 1, "%d - %4.4X"},
    {8, "HI(SHORT) - LO(SHORT)", 1, "%d - %d"},
    {9, "HI(SHORT) - LO(USHORT)", 1, "%d - %u"},
    {10, "HI(USHORT) - LO(Hex)", 1, "%u - %4.4X"},
    {11, "HI(USHORT) - LO(SHORT)", 1, "%u - %d"},
    {12, "HI(USHORT) - LO(USHORT)", 1, "%u - %u"},
    {13, "HI(HEX) - LO(HEX/HEX)", 2, "%4.4X - %2.2X/%2.2X"},
    {14, "HI(HEX) - LO(UNS/UNS)", 2, "%4.4X - %u/%u"},
    {15, "HI(HEX) - LO(CHAR/CHAR)", 5, "%4.4X - %s/%s"},
    {16, "HI(HEX/HEX) - LO(HEX)", 3, "%2.2X/%2.2X - %4.4X"},
    {17, "HI(UNS/UNS) - LO(HEX)", 3, "%u/%u - %4.4X"},
    {18, "HI(CHAR/CHAR) - LO(HEX)", 6, "%s/%s - %4.4X"},
    {19, "HI(HEX/HEX) - LO(HEX/HEX)", 4, "%2.2X/%2.2X - %2.2X/%2.2X"},
    {20, "HI(UNS/UNS) - LO(UNS/UNS)", 4, "%u/%u - %u/%u"},
    {21, "HI(CHAR/CHAR) - LO(CHAR/CHAR)", 7, "%s/%s - %s/%s"},
    {PARAM_FORMAT_UNKNOWN, "** Unknown MP value **", 0, "0x%8.8lX"},
};

const ParamFormat *FindParamFormat(ULONG id)
{
    const ParamFormat *p = ParamFormatTable;
    while (p->bId != PARAM_FORMAT_UNKNOWN && p->bId != id)
        ++p;
    return p;
}

PSZ FormatCharCell(BYTE b, PSZ pszBuffer, ULONG cb)
{
    if (cb == 0)
        return pszBuffer;
    CHAR ch = (b >= 0x20 && b <= 0x7E) ? (CHAR)b : ' ';
    snprintf(pszBuffer, cb, "'%c'", ch);
    return pszBuffer;
}

// Kind 0: the value as one number. The pointer conversion of the table prints the value as
// the platform shows a pointer, upper-case hexadecimal digits without prefix or leading
// zeros; this library's own pointer conversion does not, so it is printed as a number.
static void FormatWhole(ULONG v, PCSZ pszFormat, PSZ pszBuffer, ULONG cb)
{
    if (strcmp(pszFormat, "%p") == 0)
        snprintf(pszBuffer, cb, "%lX", (unsigned long)v);
    else if (strcmp(pszFormat, "%ld") == 0)
        snprintf(pszBuffer, cb, "%ld", (long)(LONG)v);
    else
        snprintf(pszBuffer, cb, pszFormat, (unsigned long)v);
}

// Kinds 1 to 7: the parts of the value, as the kind cuts it, printed with the entry's
// conversions. Numeric parts are passed zero-extended, character cells as texts.
static void FormatParts(ULONG v, const ParamFormat *pFormat, PSZ pszBuffer, ULONG cb)
{
    unsigned hi = (v >> 16) & 0xFFFF, lo = v & 0xFFFF;
    unsigned b3 = (v >> 24) & 0xFF, b2 = (v >> 16) & 0xFF, b1 = (v >> 8) & 0xFF, b0 = v & 0xFF;
    CHAR c3[CHAR_CELL_SIZE], c2[CHAR_CELL_SIZE], c1[CHAR_CELL_SIZE], c0[CHAR_CELL_SIZE];
    FormatCharCell((BYTE)b3, c3, sizeof c3);
    FormatCharCell((BYTE)b2, c2, sizeof c2);
    FormatCharCell((BYTE)b1, c1, sizeof c1);
    FormatCharCell((BYTE)b0, c0, sizeof c0);
    PCSZ f = pFormat->pszFormat;
    switch (pFormat->bKind) {
    case 1:
        snprintf(pszBuffer, cb, f, hi, lo);
        break;
    case 2:
        snprintf(pszBuffer, cb, f, hi, b1, b0);
        break;
    case 3:
        snprintf(pszBuffer, cb, f, b3, b2, lo);
        break;
    case 4:
        snprintf(pszBuffer, cb, f, b3, b2, b1, b0);
        break;
    case 5:
        snprintf(pszBuffer, cb, f, hi, c1, c0);
        break;
    case 6:
        snprintf(pszBuffer, cb, f, c3, c2, lo);
        break;
    case 7:
        snprintf(pszBuffer, cb, f, c3, c2, c1, c0);
        break;
    default:
        pszBuffer[0] = '\0';
        break;
    }
}

PSZ FormatParamValue(ULONG v, ULONG id, PSZ pszBuffer, ULONG cb)
{
    if (cb == 0)
        return pszBuffer;
    const ParamFormat *pFormat = FindParamFormat(id);
    if (pFormat->bKind == 0) {
        FormatWhole(v, pFormat->pszFormat, pszBuffer, cb);
        return pszBuffer;
    }
    FormatWhole(v, ParamFormatTable[0].pszFormat, pszBuffer, cb);
    size_t used = strlen(pszBuffer);
    if (used + 1 < cb) {
        snprintf(pszBuffer + used, cb - used, ": ");
        used = strlen(pszBuffer);
    }
    if (used + 1 < cb)
        FormatParts(v, pFormat, pszBuffer + used, (ULONG)(cb - used));
    return pszBuffer;
}
