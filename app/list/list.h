// The message list: the intake of traced messages, the one way every line enters the list,
// the list's commands, its owner drawing and font, and the log file.
#ifndef TRAVEX_LIST_LIST_H
#define TRAVEX_LIST_LIST_H

#define INCL_WIN
#define INCL_DOS
#include <os2.h>

#include "profile/profile.h"
#include "travexhk.h"

// Strings of the resource module used by the list.
#define IDS_LINEFORMAT 15   // (name, ulong mp1, ulong mp2, kind, ulong hwnd)
#define IDS_UNDEFSYSTEM 17  // (ulong msg) below WM_USER
#define IDS_UNDEFUSER 18    // (ulong msg) from WM_USER on
#define IDS_KINDPOSTED 22   // kind text of a posted message
#define IDS_KINDSENT 23     // kind text of a sent message
#define IDS_LOGSTARTED 93   // status line: logging starts
#define IDS_TRIGFROZEN 96   // status line: a freeze trigger froze the list
#define IDS_TRIGTHAWED 97   // status line: a thaw trigger thawed the list
#define IDS_DUMPSTART 98    // first line of a dump
#define IDS_DUMPEND 99      // last line of a dump
#define IDS_LOGTITLE 77     // title of the log file dialog
#define IDS_LOGREPLACE 83   // (file name): may an existing log be replaced?
#define IDS_LOGFAILED 89    // (file name): the log file could not be created

#define LINE_TEXT_SIZE 257  // a formatted traced line, 256 characters at most
#define ITEM_FETCH_SIZE 84  // drawing and dumping fetch 83 characters of an item
#define UNDEFINED_SLOT_SYSTEM 0
#define UNDEFINED_SLOT_USER 1
#define NOTE_SLOT 6
#define MARK_DETAIL '1'  // the line carries a LineDetail
#define MARK_NONE '0'

// The item handle of a traced line of a defined message: where it came from and a copy of
// the forwarded record, packed without gaps.
#pragma pack(push, 2)
typedef struct _LineDetail {
    USHORT origin;  // 0 sent, 1 posted
    TracedMessage tmsg;
} LineDetail, *PLineDetail;
#pragma pack(pop)

// UM_TRACE: decides whether the forwarded message becomes a line and adds it. hwndClient
// is the main window; mp1 points at the TracedMessage, the low word of mp2 is 1 if posted.
VOID ListTrace(HWND hwndClient, MessageProfile *pProfile, MPARAM mp1, MPARAM mp2);
// UM_ADDLINE: text in mp1, MPFROM2SHORT(slot, marker) in mp2; the new line's index.
MRESULT ListAddLine(HWND hwndList, MPARAM mp1, MPARAM mp2);
// Empties the list and releases the LineDetails of its lines.
VOID ClearMessageList(HWND hwndList);
// The list's commands 1311 to 1314, 1406, 1407; FALSE when usCmd is none of them.
BOOL ListCommand(HWND hwndClient, USHORT usCmd);

// UM_APPLYFONT and a confirmed font dialog: the message list takes pszFont, and the item
// height and the lines that fit are taken again from that font.
VOID ApplyMessageListFont(HWND hwndClient, HWND hwndList, PCSZ pszFont);
// WM_MEASUREITEM: the height and width of a line, in the font the list draws with.
MRESULT ListMeasureItem(HWND hwndList);
// WM_SIZE of the client: the list fills it, and the number of lines that fit.
VOID ListSize(HWND hwndClient, HWND hwndList);
// WM_DRAWITEM: draws one line in the colour of its slot; TRUE.
MRESULT ListDrawItem(MessageProfile *pProfile, MPARAM mp2);
// LN_ENTER: the definition of the selected line's message, its record copied to *pMsg for
// the detail dialog; without a LineDetail or a definition it sounds WA_NOTE and gives NULL.
MessageDef *ListEnter(HWND hwndList, MessageProfile *pProfile, TracedMessage *pMsg);

// Log file commands 1511, 1512, 1513, 1321, 1322; FALSE when usCmd is none of them.
BOOL LogCommand(HWND hwndClient, USHORT usCmd);
// UM_DUMPLIST: the lines of the list into the open log.
VOID LogDumpList(HWND hwndList);
// Writes one line and a newline to the log while logging, and flushes it.
VOID LogWriteLine(PCSZ pszText);
// Closing the monitor: the log file closed if one is open.
VOID LogClose(VOID);

#endif
