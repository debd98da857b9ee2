/* List boxes (WC_LISTBOX): the special item indices of the LM_ messages (LIT_), the search
 * flags of LM_SEARCHSTRING (LSS_) and the WinQueryLbox... / WinInsertLboxItem shorthands.
 * The styles (LS_) are in pm/resources.h, the messages and LN_ codes in pm/messages.h.
 * Included by <os2.h>. */
#ifndef PM_LISTBOX_H
#define PM_LISTBOX_H

#include "pm/types.h"
#include "pm/messages.h"
#include "pm/win.h"
#include "pm/owneritem.h"

PM_BEGIN_DECLS

/* Item indices with a meaning of their own, and the failure answers. */
#define LIT_CURSOR         (-4)
#define LIT_ERROR          (-3)
#define LIT_MEMERROR       (-2)
#define LIT_NONE           (-1)
#define LIT_FIRST          (-1)
#define LIT_END            (-1)
#define LIT_SORTASCENDING  (-2)
#define LIT_SORTDESCENDING (-3)

/* LM_SEARCHSTRING: without LSS_SUBSTRING or LSS_PREFIX the whole text must match. */
#define LSS_SUBSTRING     0x0001
#define LSS_PREFIX        0x0002
#define LSS_CASESENSITIVE 0x0004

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
