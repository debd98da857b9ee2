// Colours: the CLR_ palette and the default system colour scheme (pale grey dialogs and
// frames, white windows, pale yellow entry fields, dark blue static text and title bar).
#include "gpi/colors.h"

#define INCL_GPI
#define INCL_WIN
#include <os2.h>

namespace pm {

namespace {

constexpr uint32_t kPalette[16] = {
    0xFFFFFF,  // CLR_BACKGROUND
    0x0000FF,  // CLR_BLUE
    0xFF0000,  // CLR_RED
    0xFF00FF,  // CLR_PINK
    0x00FF00,  // CLR_GREEN
    0x00FFFF,  // CLR_CYAN
    0xFFFF00,  // CLR_YELLOW
    0x000000,  // CLR_NEUTRAL
    0x808080,  // CLR_DARKGRAY
    0x000080,  // CLR_DARKBLUE
    0x800000,  // CLR_DARKRED
    0x800080,  // CLR_DARKPINK
    0x008000,  // CLR_DARKGREEN
    0x008080,  // CLR_DARKCYAN
    0x808000,  // CLR_BROWN
    0xCCCCCC,  // CLR_PALEGRAY
};

// Indexed by -SYSCLR_x - 10, from SYSCLR_HELPHILITE (-10) down to SYSCLR_SHADOWHILITEBGND (-50).
constexpr uint32_t kSystem[41] = {
    0x008080,  // -10 HELPHILITE
    0x000080,  // -11 HELPTEXT
    0xFFFFFF,  // -12 HELPBACKGROUND
    0xFFFFE0,  // -13 APPWORKSPACE
    0xCCCCCC,  // -14 INACTIVEBORDER
    0xCCCCCC,  // -15 ACTIVEBORDER
    0xFFFFFF,  // -16 TITLETEXT
    0x000000,  // -17 WINDOWTEXT
    0x000000,  // -18 MENUTEXT
    0x000000,  // -19 WINDOWFRAME
    0xFFFFFF,  // -20 WINDOW
    0xCCCCCC,  // -21 MENU
    0xCCCCCC,  // -22 INACTIVETITLE
    0x000080,  // -23 ACTIVETITLE
    0x808080,  // -24 BACKGROUND (the desktop)
    0xCCCCCC,  // -25 SCROLLBAR
    0x000080,  // -26 WINDOWSTATICTEXT
    0x000000,  // -27 OUTPUTTEXT
    0xFFFFFF,  // -28 ACTIVETITLETEXT
    0x808080,  // -29 INACTIVETITLETEXT
    0x000080,  // -30 ACTIVETITLETEXTBGND
    0xCCCCCC,  // -31 INACTIVETITLETEXTBGND
    0x808080,  // -32 HILITEBACKGROUND
    0xFFFFFF,  // -33 HILITEFOREGROUND
    0xCCCCCC,  // -34 DIALOGBACKGROUND
    0x000000,  // -35 ICONTEXT
    0x808080,  // -36 SHADOW
    0x000080,  // -37 TITLEBOTTOM
    0x000000,  // -38 BUTTONDEFAULT
    0x808080,  // -39 BUTTONDARK
    0xCCCCCC,  // -40 BUTTONMIDDLE
    0xFFFFFF,  // -41 BUTTONLIGHT
    0xCCCCCC,  // -42 FIELDBACKGROUND
    0xCCCCCC,  // -43 PAGEBACKGROUND
    0x808080,  // -44 MENUHILITEBGND
    0xFFFFFF,  // -45 MENUHILITE
    0x808080,  // -46 MENUDISABLEDTEXT
    0xFFFFCC,  // -47 ENTRYFIELD
    0x000000,  // -48 SHADOWTEXT
    0xFFFFFF,  // -49 SHADOWHILITEFGND
    0x808080,  // -50 SHADOWHILITEBGND
};

}  // namespace

bool ColorFromIndex(LONG index, bool background, uint32_t &rgb) {
    if (index >= CLR_BACKGROUND && index <= CLR_PALEGRAY) {
        rgb = kPalette[index];
        return true;
    }
    switch (index) {
        case CLR_WHITE:
            rgb = 0xFFFFFF;
            return true;
        case CLR_BLACK:
            rgb = 0x000000;
            return true;
        case CLR_DEFAULT:
            rgb = background ? kPalette[CLR_BACKGROUND] : kPalette[CLR_NEUTRAL];
            return true;
        default:
            break;
    }
    if (index <= SYSCLR_HELPHILITE && index >= SYSCLR_SHADOWHILITEBGND) {
        rgb = kSystem[-index - 10];
        return true;
    }
    return false;
}

bool ColorResolve(LONG value, bool rgbMode, bool background, uint32_t &rgb) {
    if (rgbMode && value >= 0) {
        if (value > 0xFFFFFF) return false;
        rgb = static_cast<uint32_t>(value);
        return true;
    }
    return ColorFromIndex(value, background, rgb);
}

}  // namespace pm

extern "C" {

PMAPI LONG APIENTRY WinQuerySysColor(HWND, LONG clr, LONG) {
    uint32_t rgb;
    if (clr > SYSCLR_HELPHILITE || clr < SYSCLR_SHADOWHILITEBGND ||
        !pm::ColorFromIndex(clr, false, rgb))
        return CLR_ERROR;
    return static_cast<LONG>(rgb);
}
}
