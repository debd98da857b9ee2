// ApplyListFont: gives a list box the user's font and the item height of that font; the
// message list and the list boxes of the filter and window list dialogs use it.
#ifndef TRAVEX_LIST_LISTFONT_H
#define TRAVEX_LIST_LISTFONT_H

#define INCL_WIN
#define INCL_GPI
#include <os2.h>

// Sets PP_FONTNAMESIZE of the list box to pszFont ("size.face") and its item height to the
// font's maximum baseline extent.
VOID ApplyListFont(HWND hwndList, PCSZ pszFont);

#endif
