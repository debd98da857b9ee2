/* Resources: the resource types, resource access (DosGetResource and its kin), the words
 * that resource scripts use in menus, accelerator tables and dialog templates (menu item
 * styles and attributes, accelerator flags, frame creation flags and frame styles, the
 * styles of buttons, statics, entry fields and list boxes), and the directory record that
 * the sources written by pmrc register. Included by <os2.h>. */
#ifndef PM_RESOURCES_H
#define PM_RESOURCES_H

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

/* Menu item styles (MIS_) and attributes (MIA_). */
#define MIS_TEXT            0x0001
#define MIS_BITMAP          0x0002
#define MIS_SEPARATOR       0x0004
#define MIS_OWNERDRAW       0x0008
#define MIS_SUBMENU         0x0010
#define MIS_MULTMENU        0x0020
#define MIS_SYSCOMMAND      0x0040
#define MIS_HELP            0x0080
#define MIS_STATIC          0x0100
#define MIS_BUTTONSEPARATOR 0x0200
#define MIS_BREAK           0x0400
#define MIS_BREAKSEPARATOR  0x0800
#define MIS_GROUP           0x1000
#define MIS_SINGLE          0x2000
#define MIA_NODISMISS       0x0020
#define MIA_FRAMED          0x1000
#define MIA_CHECKED         0x2000
#define MIA_DISABLED        0x4000
#define MIA_HILITED         0x8000

/* Accelerator tables: the form WinCreateAccelTable takes and RT_ACCELTABLE holds. */
#define AF_CHAR       0x0001
#define AF_VIRTUALKEY 0x0002
#define AF_SCANCODE   0x0004
#define AF_SHIFT      0x0008
#define AF_CONTROL    0x0010
#define AF_ALT        0x0020
#define AF_LONEKEY    0x0040
#define AF_SYSCOMMAND 0x0100
#define AF_HELP       0x0200
typedef struct _ACCEL {
    USHORT fs;
    USHORT key;
    USHORT cmd;
} ACCEL, *PACCEL;
typedef struct _ACCELTABLE {
    USHORT cAccel;
    USHORT codepage;
    ACCEL aaccel[1];
} ACCELTABLE, *PACCELTABLE;

/* Frame creation flags (FCF_) and frame styles (FS_). */
#define FCF_TITLEBAR        0x00000001UL
#define FCF_SYSMENU         0x00000002UL
#define FCF_MENU            0x00000004UL
#define FCF_SIZEBORDER      0x00000008UL
#define FCF_MINBUTTON       0x00000010UL
#define FCF_MAXBUTTON       0x00000020UL
#define FCF_MINMAX          0x00000030UL
#define FCF_VERTSCROLL      0x00000040UL
#define FCF_HORZSCROLL      0x00000080UL
#define FCF_DLGBORDER       0x00000100UL
#define FCF_BORDER          0x00000200UL
#define FCF_SHELLPOSITION   0x00000400UL
#define FCF_TASKLIST        0x00000800UL
#define FCF_NOBYTEALIGN     0x00001000UL
#define FCF_NOMOVEWITHOWNER 0x00002000UL
#define FCF_ICON            0x00004000UL
#define FCF_ACCELTABLE      0x00008000UL
#define FCF_SYSMODAL        0x00010000UL
#define FCF_SCREENALIGN     0x00020000UL
#define FCF_MOUSEALIGN      0x00040000UL
#define FCF_HIDEBUTTON      0x01000000UL
#define FCF_HIDEMAX         0x01000020UL
#define FCF_AUTOICON        0x40000000UL
#define FCF_STANDARD        0x0000CC3FUL
#define FS_ICON             0x00000001UL
#define FS_ACCELTABLE       0x00000002UL
#define FS_SHELLPOSITION    0x00000004UL
#define FS_TASKLIST         0x00000008UL
#define FS_NOBYTEALIGN      0x00000010UL
#define FS_NOMOVEWITHOWNER  0x00000020UL
#define FS_SYSMODAL         0x00000040UL
#define FS_DLGBORDER        0x00000080UL
#define FS_BORDER           0x00000100UL
#define FS_SCREENALIGN      0x00000200UL
#define FS_MOUSEALIGN       0x00000400UL
#define FS_SIZEBORDER       0x00000800UL
#define FS_AUTOICON         0x00001000UL
#define FS_STANDARD         0x0000000FUL

/* Button styles. */
#define BS_PUSHBUTTON      0UL
#define BS_CHECKBOX        1UL
#define BS_AUTOCHECKBOX    2UL
#define BS_RADIOBUTTON     3UL
#define BS_AUTORADIOBUTTON 4UL
#define BS_3STATE          5UL
#define BS_AUTO3STATE      6UL
#define BS_USERBUTTON      7UL
#define BS_PRIMARYSTYLES   0x000FUL
#define BS_BITMAP          0x0040UL
#define BS_ICON            0x0080UL
#define BS_HELP            0x0100UL
#define BS_SYSCOMMAND      0x0200UL
#define BS_DEFAULT         0x0400UL
#define BS_NOPOINTERFOCUS  0x0800UL
#define BS_NOBORDER        0x1000UL
#define BS_NOCURSORSELECT  0x2000UL
#define BS_AUTOSIZE        0x4000UL

/* Static control styles (the DT_ text flags may be added to SS_TEXT). */
#define SS_TEXT          0x0001UL
#define SS_GROUPBOX      0x0002UL
#define SS_ICON          0x0003UL
#define SS_BITMAP        0x0004UL
#define SS_FGNDRECT      0x0005UL
#define SS_HALFTONERECT  0x0006UL
#define SS_BKGNDRECT     0x0007UL
#define SS_FGNDFRAME     0x0008UL
#define SS_HALFTONEFRAME 0x0009UL
#define SS_BKGNDFRAME    0x000AUL
#define SS_SYSICON       0x000BUL
#define SS_AUTOSIZE      0x0040UL

/* Entry field styles. */
#define ES_LEFT       0x0000UL
#define ES_CENTER     0x0001UL
#define ES_RIGHT      0x0002UL
#define ES_AUTOSCROLL 0x0004UL
#define ES_MARGIN     0x0008UL
#define ES_AUTOTAB    0x0010UL
#define ES_READONLY   0x0020UL
#define ES_COMMAND    0x0040UL
#define ES_UNREADABLE 0x0080UL
#define ES_AUTOSIZE   0x0200UL

/* List box styles. */
#define LS_MULTIPLESEL 0x0001UL
#define LS_OWNERDRAW   0x0002UL
#define LS_NOADJUSTPOS 0x0004UL
#define LS_HORZSCROLL  0x0008UL
#define LS_EXTENDEDSEL 0x0010UL

/* Scroll bar styles. */
#define SBS_HORZ      0UL
#define SBS_VERT      1UL
#define SBS_THUMBSIZE 2UL
#define SBS_AUTOTRACK 4UL
#define SBS_AUTOSIZE  0x2000UL

/* The resource directory of one program file or module, written by pmrc. Its source
 * registers the directory from a static constructor; the layer finds the image that holds
 * it from the directory's own address. */
#define PMRES_MAGIC   0x53455250UL /* "PRES" */
#define PMRES_VERSION 1UL
typedef struct _PMRESENTRY {
    ULONG idType;
    ULONG idName;
    ULONG cb;
    const void *pData;
} PMRESENTRY;
typedef struct _PMRESDIRECTORY {
    ULONG ulMagic;
    ULONG ulVersion;
    ULONG cEntries;
    const PMRESENTRY *paEntries;
} PMRESDIRECTORY;
PMAPI VOID APIENTRY PmRegisterResources(const PMRESDIRECTORY *pDirectory);
PMAPI VOID APIENTRY PmUnregisterResources(const PMRESDIRECTORY *pDirectory);

/* Resource access: hmod 0 is the program file itself. The resource stays readable while its
 * module is loaded; DosFreeResource gives back what DosGetResource handed out. */
PMAPI APIRET APIENTRY DosGetResource(HMODULE hmod, ULONG idType, ULONG idName, PPVOID ppb);
PMAPI APIRET APIENTRY DosFreeResource(PVOID pb);
PMAPI APIRET APIENTRY DosQueryResourceSize(HMODULE hmod, ULONG idType, ULONG idName,
                                           PULONG pulSize);

PM_END_DECLS

#endif
