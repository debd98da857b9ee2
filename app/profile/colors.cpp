// The table of colour names that the colour slots index: each entry is the platform's
// colour value of that name. Two names occur twice; the first entry of a name is the one
// found by name.
#include "profile/profile.h"

#include <string.h>

const ColorName ColorNameTable[COLOR_NAME_COUNT + 1] = {
    {-17, "SYSCLR_WINDOWTEXT"},
    {-23, "SYSCLR_ACTIVETITLE"},
    {-26, "SYSCLR_WINDOWSTATICTEXT"},
    {2, "CLR_RED"},
    {3, "CLR_PINK"},
    {12, "CLR_DARKGREEN"},
    {13, "CLR_DARKCYAN"},
    {1, "CLR_BLUE"},
    {-15, "SYSCLR_ACTIVEBORDER"},
    {-28, "SYSCLR_ACTIVETITLETEXT"},
    {-30, "SYSCLR_ACTIVETITLETEXTBGND"},
    {-13, "SYSCLR_APPWORKSPACE"},
    {-24, "SYSCLR_BACKGROUND"},
    {-39, "SYSCLR_BUTTONDARK"},
    {-38, "SYSCLR_BUTTONDEFAULT"},
    {-41, "SYSCLR_BUTTONLIGHT"},
    {-40, "SYSCLR_BUTTONMIDDLE"},
    {-34, "SYSCLR_DIALOGBACKGROUND"},
    {-12, "SYSCLR_HELPBACKGROUND"},
    {-10, "SYSCLR_HELPHILITE"},
    {-11, "SYSCLR_HELPTEXT"},
    {-32, "SYSCLR_HILITEBACKGROUND"},
    {-33, "SYSCLR_HILITEFOREGROUND"},
    {-35, "SYSCLR_ICONTEXT"},
    {-14, "SYSCLR_INACTIVEBORDER"},
    {-22, "SYSCLR_INACTIVETITLE"},
    {-29, "SYSCLR_INACTIVETITLETEXT"},
    {-31, "SYSCLR_INACTIVETITLETEXTBGND"},
    {-21, "SYSCLR_MENU"},
    {-18, "SYSCLR_MENUTEXT"},
    {-27, "SYSCLR_OUTPUTTEXT"},
    {-25, "SYSCLR_SCROLLBAR"},
    {-36, "SYSCLR_SHADOW"},
    {-37, "SYSCLR_TITLEBOTTOM"},
    {-16, "SYSCLR_TITLETEXT"},
    {-20, "SYSCLR_WINDOW"},
    {-19, "SYSCLR_WINDOWFRAME"},
    {0, "CLR_BACKGROUND"},
    {14, "CLR_BROWN"},
    {-1, "CLR_BLACK"},
    {-3, "CLR_DEFAULT"},
    {9, "CLR_DARKBLUE"},
    {13, "CLR_DARKCYAN"},
    {8, "CLR_DARKGRAY"},
    {12, "CLR_DARKGREEN"},
    {11, "CLR_DARKPINK"},
    {10, "CLR_DARKRED"},
    {7, "CLR_NEUTRAL"},
    {15, "CLR_PALEGRAY"},
    {-2, "CLR_WHITE"},
    {6, "CLR_YELLOW"},
    {CLR_ERROR_VALUE, NULL},
};

LONG ColorIndexFromName(PCSZ pszName)
{
    if (pszName == NULL)
        return -1;
    for (LONG i = 0; ColorNameTable[i].pszName != NULL; i++) {
        if (strcmp(ColorNameTable[i].pszName, pszName) == 0)
            return i;
    }
    return -1;
}
