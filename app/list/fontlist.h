// The fixed-pitch fonts that the message list can take, as "size.face" names in the form
// of the font presentation parameter; built once at start-up.
#ifndef TRAVEX_LIST_FONTLIST_H
#define TRAVEX_LIST_FONTLIST_H

#define INCL_WIN
#define INCL_GPI
#include <os2.h>

#include "shell/requests.h"

// The fixed-pitch fonts of the display that hwnd is on, in the order the system lists
// them, each once, without bold and italic faces; the list ends at an empty entry and
// has room for one entry more than the fixed-pitch fonts. NULL when no list could be
// allocated. The block is counted memory of the caller.
FontNameEntry *EnumFixedFonts(HWND hwnd);

#endif
