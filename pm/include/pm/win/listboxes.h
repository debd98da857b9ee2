/* List boxes: their styles, messages, item indices, search flags and notifications, the
 * owner-drawn item record and the WinQueryLbox... / WinInsertLboxItem shorthands.
 * INCL_WINLISTBOXES. */
#ifndef PM_WIN_LISTBOXES_H
#define PM_WIN_LISTBOXES_H

#include "pm/types.h"
#include "pm/win/message_queue.h"
#include "pm/win/messages.h"
#include "pm/win/owneritem.h"

/* List box styles. */
#define LS_MULTIPLESEL 0x0001UL
#define LS_OWNERDRAW   0x0002UL
#define LS_NOADJUSTPOS 0x0004UL
#define LS_HORZSCROLL  0x0008UL
#define LS_EXTENDEDSEL 0x0010UL

/* List box messages. */
#define LM_QUERYITEMCOUNT      0x0160
#define LM_INSERTITEM          0x0161
#define LM_SETTOPINDEX         0x0162
#define LM_DELETEITEM          0x0163
#define LM_SELECTITEM          0x0164
#define LM_QUERYSELECTION      0x0165
#define LM_SETITEMTEXT         0x0166
#define LM_QUERYITEMTEXTLENGTH 0x0167
#define LM_QUERYITEMTEXT       0x0168
#define LM_SETITEMHANDLE       0x0169
#define LM_QUERYITEMHANDLE     0x016A
#define LM_SEARCHSTRING        0x016B
#define LM_SETITEMHEIGHT       0x016C
#define LM_QUERYTOPINDEX       0x016D
#define LM_DELETEALL           0x016E

/* Item indices of the LM_ messages and their answers. */
#define LIT_CURSOR         (-4)
#define LIT_ERROR          (-3)
#define LIT_MEMERROR       (-2)
#define LIT_NONE           (-1)
#define LIT_FIRST          (-1)
#define LIT_END            (-1)
#define LIT_SORTASCENDING  (-2)
#define LIT_SORTDESCENDING (-3)

/* LM_SEARCHSTRING: how the text is compared. */
#define LSS_SUBSTRING     0x0001
#define LSS_PREFIX        0x0002
#define LSS_CASESENSITIVE 0x0004

/* Notification codes of WM_CONTROL. */
#define LN_SELECT    1
#define LN_SETFOCUS  2
#define LN_KILLFOCUS 3
#define LN_SCROLL    4
#define LN_ENTER     5

PM_BEGIN_DECLS

/* Shorthands for the commonest list box messages; the answers are the SHORT results. */
static inline LONG PmLboxShort(MRESULT mr) {
    return (LONG)(SHORT)(USHORT)(uintptr_t)mr;
}
static inline LONG WinDeleteLboxItem(HWND hwndLbox, LONG index) {
    return PmLboxShort(WinSendMsg(hwndLbox, LM_DELETEITEM, MPFROMLONG(index), (MPARAM)NULL));
}
static inline LONG WinInsertLboxItem(HWND hwndLbox, LONG index, PCSZ psz) {
    return PmLboxShort(WinSendMsg(hwndLbox, LM_INSERTITEM, MPFROMLONG(index), MPFROMP(psz)));
}
static inline LONG WinQueryLboxCount(HWND hwndLbox) {
    return PmLboxShort(WinSendMsg(hwndLbox, LM_QUERYITEMCOUNT, (MPARAM)NULL, (MPARAM)NULL));
}
static inline LONG WinQueryLboxItemText(HWND hwndLbox, LONG index, PSZ psz, LONG cchMax) {
    return PmLboxShort(
        WinSendMsg(hwndLbox, LM_QUERYITEMTEXT, MPFROM2SHORT(index, cchMax), MPFROMP(psz)));
}
static inline LONG WinQueryLboxItemTextLength(HWND hwndLbox, LONG index) {
    return PmLboxShort(
        WinSendMsg(hwndLbox, LM_QUERYITEMTEXTLENGTH, MPFROMLONG(index), (MPARAM)NULL));
}
static inline BOOL WinSetLboxItemText(HWND hwndLbox, LONG index, PCSZ psz) {
    return (BOOL)(uintptr_t)WinSendMsg(hwndLbox, LM_SETITEMTEXT, MPFROMLONG(index), MPFROMP(psz));
}
static inline LONG WinQueryLboxSelectedItem(HWND hwndLbox) {
    return PmLboxShort(
        WinSendMsg(hwndLbox, LM_QUERYSELECTION, MPFROMLONG(LIT_FIRST), (MPARAM)NULL));
}

PM_END_DECLS

#endif
