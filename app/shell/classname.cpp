// ClassNameFromAtom: the names of the predefined window classes. Their class names are "#n"
// with the class number n; the table turns them into their WC_ names for display.
#include <stdio.h>
#include <string.h>

#include "shell/target.h"

#define CLASS_TEXT_SIZE 8

typedef struct _ClassAtomEntry {
    ULONG ulClass;                 // 0xFFFF0000 plus the class number; 0 ends the table
    PCSZ pszName;                  // the WC_ name
    CHAR szText[CLASS_TEXT_SIZE];  // "#n", formatted on first use
} ClassAtomEntry;

static ClassAtomEntry classAtomTable[] = {
    {0xFFFF0003, "WC_BUTTON", ""},        {0xFFFF0041, "WC_CIRCULARSLIDER", ""},
    {0xFFFF0002, "WC_COMBOBOX", ""},      {0xFFFF0025, "WC_CONTAINER", ""},
    {0xFFFF0006, "WC_ENTRYFIELD", ""},    {0xFFFF0001, "WC_FRAME", ""},
    {0xFFFF0040, "WC_GRAPHICBUTTON", ""}, {0xFFFF0007, "WC_LISTBOX", ""},
    {0xFFFF0004, "WC_MENU", ""},          {0xFFFF000A, "WC_MLE", ""},
    {0xFFFF0028, "WC_NOTEBOOK", ""},      {0xFFFF0008, "WC_SCROLLBAR", ""},
    {0xFFFF0026, "WC_SLIDER", ""},        {0xFFFF0020, "WC_SPINBUTTON", ""},
    {0xFFFF0005, "WC_STATIC", ""},        {0xFFFF0009, "WC_TITLEBAR", ""},
    {0xFFFF0027, "WC_VALUESET", ""},      {0xFFFF0010, "WC_APPSTAT", ""},
    {0xFFFF0013, "WC_DBE_KKPOPUP", ""},   {0xFFFF0011, "WC_KBDSTAT", ""},
    {0xFFFF0012, "WC_PECIC", ""},         {0, NULL, ""},
};

PCSZ ClassNameFromAtom(PCSZ pszName)
{
    if (classAtomTable[0].szText[0] == '\0') {
        for (ClassAtomEntry *p = classAtomTable; p->ulClass != 0; p++)
            snprintf(p->szText, sizeof(p->szText), "#%d", (int)(p->ulClass & 0xFFFF));
    }
    for (const ClassAtomEntry *p = classAtomTable; p->ulClass != 0; p++) {
        if (strcmp(pszName, p->szText) == 0)
            return p->pszName;
    }
    return pszName;
}
