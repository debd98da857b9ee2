// The note dialog (template 7000): a line of free text for the message list. Its record
// lives for the whole run, so the last note is offered again; the answer goes back to the
// main window by a posted message.
#include "dialogs/dialogs.h"
#include "dialog_ids.h"

#define NOTE_LIMIT 80       // characters the entry field takes
#define NOTE_QUERY_SIZE 80  // bytes read back: at most 79 characters and the terminator

static VOID EndNote(HWND hwnd, NoteRequest *pRequest, ULONG ulResult)
{
    pRequest->ulResult = ulResult;
    WinPostMsg(pRequest->hwndOwner, pRequest->ulNotifyMsg, MPFROMP(pRequest), 0);
    WinDismissDlg(hwnd, ulResult);
}

MRESULT EXPENTRY NoteDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2)
{
    NoteRequest *pRequest = (NoteRequest *)WinQueryWindowPtr(hwnd, QWL_USER);
    switch (msg) {
    case WM_INITDLG:
        pRequest = (NoteRequest *)PVOIDFROMMP(mp2);
        WinSetWindowPtr(hwnd, QWL_USER, pRequest);
        WinSendDlgItemMsg(hwnd, IDE_NOTE, EM_SETTEXTLIMIT, MPFROMSHORT(NOTE_LIMIT), 0);
        WinSetDlgItemText(hwnd, IDE_NOTE, pRequest->szText);
        CenterDialog(hwnd);
        return 0;
    case WM_COMMAND:
        if (pRequest == NULL)
            return 0;
        switch (SHORT1FROMMP(mp1)) {
        case DID_OK: {
            HWND hwndOk = WinWindowFromID(hwnd, DID_OK);
            WinEnableWindow(hwndOk, FALSE);
            WinQueryDlgItemText(hwnd, IDE_NOTE, NOTE_QUERY_SIZE, pRequest->szText);
            if (pRequest->szText[0] != '\0') {
                EndNote(hwnd, pRequest, 1);
            } else {
                WinAlarm(HWND_DESKTOP, WA_ERROR);
                WinEnableWindow(hwndOk, TRUE);
            }
            break;
        }
        case DID_CANCEL:
            EndNote(hwnd, pRequest, 0);
            break;
        default:
            break;
        }
        return 0;
    case WM_CLOSE:
        if (pRequest != NULL)
            EndNote(hwnd, pRequest, 0);
        return 0;
    default:
        return DialogDefault(hwnd, msg, mp1, mp2);
    }
}
