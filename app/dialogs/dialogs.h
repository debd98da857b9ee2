// The dialogs of the program: the message and group filter dialogs, the message detail
// dialog, the window list, the note and About dialogs, and the rules they share (centring,
// default handling, the formatted lines of their lists).
#ifndef TRAVEX_DIALOGS_H
#define TRAVEX_DIALOGS_H

#define INCL_WIN
#define INCL_DOS
#include <os2.h>

#include "travexhk.h"
#include "profile/profile.h"
#include "shell/requests.h"

#define MESSAGE_ITEM_SIZE 128  // a line of the message filter list
#define GROUP_ITEM_SIZE 128    // a line of the group filter list
#define WINDOW_LINE_SIZE 128   // a line of the window list
#define COUNT_FORMAT_SIZE 128  // the window list's count format
#define DIALOG_TEXT_SIZE 256   // titles and texts that the detail dialog formats
#define WINDOW_CLASS_SIZE 40   // class name of a window list item

// Strings of the resource module that the dialogs use.
#define IDS_MESSAGEITEM 6    // (name, unsigned long number, inclusion, thaw mark, freeze mark)
#define IDS_GROUPEXCLUDED 7  // (group name)
#define IDS_GROUPINCLUDED 8  // (group name)
#define IDS_NOCOLORCHANGE 19
#define IDS_INCLUDEDMARK 24
#define IDS_EXCLUDEDMARK 25
#define IDS_FREEZEMARK 26
#define IDS_THAWMARK 27

// The creation record of the message detail dialog.
typedef struct _DetailDialogParams {
    MessageDef *pDef;  // the definition found for the traced message number
    TracedMessage msg;
} DetailDialogParams;

// What the window list keeps for each line, as the line's item handle.
typedef struct _WindowListItem {
    HWND hwnd;
    CHAR szClass[WINDOW_CLASS_SIZE];
    PID pid;
    TID tid;
    HMQ hmq;
    ULONG ulTree;  // 0 desktop tree, 1 object-window tree
} WindowListItem;

// What a filter dialog's command does to its line.
typedef enum _LineChange {
    LINE_NONE,     // not a command of the dialog: nothing changed
    LINE_KEEP,     // the definition changed, the text stays
    LINE_REBUILD,  // the text is made again
    LINE_REMOVE    // the definition or group is gone; the line goes with it
} LineChange;

// Dialog procedures, opened with WinDlgBox from the resource module's templates.
MRESULT EXPENTRY MessageFilterDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT EXPENTRY GroupFilterDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT EXPENTRY MessageDetailDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT EXPENTRY WindowListDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT EXPENTRY NoteDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT EXPENTRY AboutDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Common behaviour.
// Moves the dialog to the middle of the screen; FALSE (and no move) when a call fails.
BOOL CenterDialog(HWND hwndDlg);
// Where a length of lInner lands centred in lOuter: the halved difference, cut to 16 bits.
SHORT CenterCoordinate(LONG lOuter, LONG lInner);
// The default handling of a dialog's other messages: the help filter, then WinDefDlgProc.
MRESULT DialogDefault(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// Where the walk over the selection goes on after the line at lIndex was deleted.
LONG SelectionAfterDelete(LONG lIndex);

// A filter dialog's command as it is run on each selected line.
#define FILTER_LINE_SIZE 128  // the larger of MESSAGE_ITEM_SIZE and GROUP_ITEM_SIZE
typedef struct _FilterCommand {
    MessageProfile *pProfile;
    ULONG ulCommand;
    BYTE bColor;  // the colour list's choice when the button was pressed
} FilterCommand;
// Carries a command out on the definition or group of one line; for LINE_REBUILD the line's
// new text in pszLine (FILTER_LINE_SIZE bytes).
typedef LineChange (*LineCommandFn)(const FilterCommand *pCommand, PVOID pItem, PSZ pszLine);
// Runs a command on the item of every selected line of hwndList with the list's update
// locked: rebuilt lines take their new text, removed lines go and the walk goes on after
// them, so no selected line is skipped. The error alarm when no line is selected.
VOID RunOnSelectedLines(HWND hwndList, LineCommandFn pfnLine, const FilterCommand *pCommand);

// Message and group filter lines and the colour list they share.
// The line of a definition in MESSAGE_ITEM_SIZE bytes; returns pszBuffer.
PSZ FormatMessageItem(const MessageDef *pDef, PSZ pszBuffer);
// The line of a group in GROUP_ITEM_SIZE bytes; returns pszBuffer.
PSZ FormatGroupItem(const MessageGroup *pGroup, PSZ pszBuffer);
VOID FillColorList(HWND hwndDlg, MessageProfile *pProfile);
BYTE QueryColorChoice(HWND hwndDlg, MessageProfile *pProfile);
// The colour choice that entry lEntry of the colour list stands for (LIT_NONE: none chosen).
BYTE ColorChoiceOfEntry(const MessageProfile *pProfile, LONG lEntry);
// The colour name shown for one colour slot.
PCSZ ColorSlotName(const MessageProfile *pProfile, ULONG ulSlot);
// The effect of a message filter command on one line's definition.
LineChange ApplyMessageCommand(MessageProfile *pProfile, MessageDef *pDef, ULONG ulCommand,
                               BYTE bColor);
// The effect of a group filter command on one line's group.
LineChange ApplyGroupCommand(MessageProfile *pProfile, MessageGroup *pGroup, ULONG ulCommand,
                             BYTE bColor);

// Message detail dialog.
VOID FillFormatList(HWND hwndDlg, ULONG idList, ULONG ulCurrent);
// Opens the detail dialog (template 9000 of the resource module) for a traced message and
// the definition found for its number, owned by hwndOwner; nothing opens without a
// definition. The dialog's result, 0, or 0xFFFF when it did not open.
ULONG ShowMessageDetail(HWND hwndOwner, MessageDef *pDef, const TracedMessage *pMsg);

// Window list dialog.
// The text of one window's line in cb bytes; pszWcName is the WC_ name or NULL for a private
// class. Returns pszBuffer.
PSZ FormatWindowLine(PSZ pszBuffer, ULONG cb, HMQ hmq, HWND hwnd, PCSZ pszRoot, PID pid, TID tid,
                     PCSZ pszClass, PCSZ pszWcName);
LONG FillWindowList(HWND hwndDlg, ULONG idList, ULONG idCount, WindowListRequest *pRequest);
BOOL AddWindowLine(HWND hwndList, HWND hwnd, WindowListRequest *pRequest);
VOID ListChildWindows(HWND hwndList, HWND hwndParent, WindowListRequest *pRequest);
VOID ClearWindowList(HWND hwndList);

#endif
