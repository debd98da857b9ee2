// ShowMessageBox: every message box of the program. The text is formatted into a 512-byte
// buffer; a longer text is cut at 511 bytes, never written past the buffer.
#include <stdarg.h>
#include <stdio.h>

#include "shell/help.h"
#include "shell/shell.h"

VOID FormatBoxText(PSZ pszBuffer, ULONG cb, PCSZ pszFormat, va_list args)
{
    if (cb == 0)
        return;
    pszBuffer[0] = '\0';
    if (pszFormat == NULL)
        return;
    // vsnprintf writes at most cb bytes, the terminating zero included, and cuts the rest.
    if (vsnprintf(pszBuffer, cb, pszFormat, args) < 0)
        pszBuffer[0] = '\0';
}

ULONG ShowMessageBox(HWND hwndOwner, PCSZ pszTitle, PCSZ pszFormat, USHORT usId, ULONG flStyle, ...)
{
    CHAR szText[MESSAGE_TEXT_SIZE];
    if (helpState.fHelpAvailable)
        flStyle |= MB_HELP;
    va_list args;
    va_start(args, flStyle);
    FormatBoxText(szText, sizeof(szText), pszFormat, args);
    va_end(args);
    return WinMessageBox(HWND_DESKTOP, hwndOwner, szText, pszTitle, usId, flStyle | MB_MOVEABLE);
}
