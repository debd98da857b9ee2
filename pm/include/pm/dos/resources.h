/* Resources of program files and modules: the resource types and DosGetResource and its
 * kin. INCL_DOSRESOURCES. */
#ifndef PM_DOS_RESOURCES_H
#define PM_DOS_RESOURCES_H

#include "pm/types.h"

PM_BEGIN_DECLS

/* Resource types; 256 and above are a program's own. */
#define RT_POINTER      1
#define RT_BITMAP       2
#define RT_MENU         3
#define RT_DIALOG       4
#define RT_STRING       5
#define RT_FONTDIR      6
#define RT_FONT         7
#define RT_ACCELTABLE   8
#define RT_RCDATA       9
#define RT_MESSAGE      10
#define RT_DLGINCLUDE   11
#define RT_HELPTABLE    18
#define RT_HELPSUBTABLE 19

/* Resource access: hmod 0 is the program file itself. The resource stays readable while its
 * module is loaded; DosFreeResource gives back what DosGetResource handed out. */
PMAPI APIRET APIENTRY DosGetResource(HMODULE hmod, ULONG idType, ULONG idName, PPVOID ppb);
PMAPI APIRET APIENTRY DosFreeResource(PVOID pb);
PMAPI APIRET APIENTRY DosQueryResourceSize(HMODULE hmod, ULONG idType, ULONG idName,
                                           PULONG pulSize);

PM_END_DECLS

#endif
