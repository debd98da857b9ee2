// The parameter formats of the message detail dialog: the constant table of the 22 ways a
// 32-bit message parameter can be shown, and the routines that print a value with one.
#ifndef TRAVEX_DIALOGS_PARAMFORMAT_H
#define TRAVEX_DIALOGS_PARAMFORMAT_H

#define INCL_WIN
#define INCL_DOS
#include <os2.h>

#define PARAM_FORMAT_COUNT 22    // ids 0 to 21 appear in the format lists
#define PARAM_FORMAT_UNKNOWN 23  // id of the closing entry, found for any other id
#define PARAM_TEXT_SIZE 256      // buffer of a formatted value
#define CHAR_CELL_SIZE 4         // "'A'" and its terminator

typedef struct _ParamFormat {
    BYTE bId;        // the id kept in bMp1Format / bMp2Format
    PCSZ pszName;    // shown in the format lists
    BYTE bKind;      // how the value is cut into the arguments of pszFormat, 0 to 7
    PCSZ pszFormat;  // the conversions the parts are printed with
} ParamFormat;

// The table, ids 0 to 21 in order, closed by the entry of id 23.
extern const ParamFormat ParamFormatTable[PARAM_FORMAT_COUNT + 1];

// The entry with that id; the closing entry (id 23) when there is none.
const ParamFormat *FindParamFormat(ULONG id);
// Writes v as format id shows it into pszBuffer (cb bytes, cut when longer); returns pszBuffer.
PSZ FormatParamValue(ULONG v, ULONG id, PSZ pszBuffer, ULONG cb);
// Writes one byte as a quoted character, a quoted space when it is not printable ASCII;
// returns pszBuffer.
PSZ FormatCharCell(BYTE b, PSZ pszBuffer, ULONG cb);

#endif
