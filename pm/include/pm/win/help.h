/* The help manager: its messages, HELPINIT and the help tables, the instance calls and the
 * HMERR_ codes. INCL_WINHELP. */
#ifndef PM_WIN_HELP_H
#define PM_WIN_HELP_H

#include "pm/types.h"
#include "pm/win/messages.h"

/* Help manager messages. */
#define HM_DISMISS_WINDOW             0x0221
#define HM_DISPLAY_HELP               0x0222
#define HM_EXT_HELP                   0x0223
#define HM_SET_ACTIVE_WINDOW          0x0224
#define HM_LOAD_HELP_TABLE            0x0225
#define HM_CREATE_HELP_TABLE          0x0226
#define HM_SET_HELP_WINDOW_TITLE      0x0227
#define HM_SET_SHOW_PANEL_ID          0x0228
#define HM_REPLACE_HELP_FOR_HELP      0x0229
#define HM_HELP_INDEX                 0x022A
#define HM_HELP_CONTENTS              0x022B
#define HM_KEYS_HELP                  0x022C
#define HM_SET_HELP_LIBRARY_NAME      0x022D
#define HM_ERROR                      0x022E
#define HM_HELPSUBITEM_NOT_FOUND      0x022F
#define HM_QUERY_KEYS_HELP            0x0230
#define HM_TUTORIAL                   0x0231
#define HM_EXT_HELP_UNDEFINED         0x0232
#define HM_ACTIONBAR_COMMAND          0x0233
#define HM_INFORM                     0x0234
#define HM_SET_OBJCOM_WINDOW          0x0238
#define HM_UPDATE_OBJCOM_WINDOW_CHAIN 0x0239
#define HM_QUERY_DDF_DATA             0x023A
#define HM_INVALIDATE_DDF_DATA        0x023B
#define HM_QUERY                      0x023C
#define HM_SET_COVERPAGE_SIZE         0x023D
#define HM_NOTIFY                     0x0242
#define HM_SET_USERDATA               0x0243
#define HM_CONTROL                    0x0244

/* HM_DISPLAY_HELP's mp2: mp1 is a panel's resource number, or its name. */
#define HM_RESOURCEID 0
#define HM_PANELNAME  1

/* HM_HELPSUBITEM_NOT_FOUND's mp1: where help was asked. */
#define HLPM_FRAME  (-1)
#define HLPM_WINDOW (-2)
#define HLPM_MENU   (-3)

/* Error codes (HM_ERROR's mp1, HELPINIT's ulReturnCode, the requests' results). */
#define HMERR_NO_FRAME_WND_IN_CHAIN     0x00001001UL
#define HMERR_INVALID_ASSOC_APP_WND     0x00001002UL
#define HMERR_INVALID_ASSOC_HELP_INST   0x00001003UL
#define HMERR_INVALID_DESTROY_HELP_INST 0x00001004UL
#define HMERR_NO_HELP_INST_IN_CHAIN     0x00001005UL
#define HMERR_INVALID_HELP_INSTANCE_HDL 0x00001006UL
#define HMERR_INVALID_QUERY_APP_WND     0x00001007UL
#define HMERR_HELP_INST_CALLED_INVALID  0x00001008UL
#define HMERR_HELPTABLE_UNDEFINE        0x00001009UL
#define HMERR_HELP_INSTANCE_UNDEFINE    0x0000100AUL
#define HMERR_HELPITEM_NOT_FOUND        0x0000100BUL
#define HMERR_INVALID_HELPSUBITEM_SIZE  0x0000100CUL
#define HMERR_HELPSUBITEM_NOT_FOUND     0x0000100DUL
#define HMERR_INDEX_NOT_FOUND           0x00002001UL
#define HMERR_CONTENT_NOT_FOUND         0x00002002UL
#define HMERR_OPEN_LIB_FILE             0x00002003UL
#define HMERR_READ_LIB_FILE             0x00002004UL
#define HMERR_CLOSE_LIB_FILE            0x00002005UL
#define HMERR_INVALID_LIB_FILE          0x00002006UL
#define HMERR_NO_MEMORY                 0x00002007UL
#define HMERR_ALLOCATE_SEGMENT          0x00002008UL
#define HMERR_FREE_MEMORY               0x00002009UL
#define HMERR_PANEL_NOT_FOUND           0x00002010UL
#define HMERR_DATABASE_NOT_OPEN         0x00002011UL
#define HMERR_LOAD_DLL                  0x00002013UL

PM_BEGIN_DECLS

/* A help subtable in memory: the number of words per item, then the items (a window or
 * menu item id, a panel number, ...), ended by a zero word. */
typedef USHORT HELPSUBTABLE;
typedef HELPSUBTABLE *PHELPSUBTABLE;

/* A help table in memory, ended by an item whose idAppWindow is 0. */
typedef struct _HELPTABLE {
    USHORT idAppWindow;
    PHELPSUBTABLE phstHelpSubTable;
    USHORT idExtPanel;
} HELPTABLE, *PHELPTABLE;

/* WinCreateHelpInstance's parameters. phtHelpTable is a table in memory or, in resource
 * form, (PHELPTABLE)MAKEULONG(id, 0xFFFF): the RT_HELPTABLE resource id of
 * hmodHelpTableModule. */
typedef struct _HELPINIT {
    ULONG cb;
    ULONG ulReturnCode;
    PSZ pszTutorialName;
    PHELPTABLE phtHelpTable;
    HMODULE hmodHelpTableModule;
    HMODULE hmodAccelActionBarModule;
    ULONG idAccelTable;
    ULONG idActionBar;
    PSZ pszHelpWindowTitle;
    ULONG fShowPanelId;
    PSZ pszHelpLibraryName;
} HELPINIT, *PHELPINIT;

/* fShowPanelId */
#define CMIC_HIDE_PANEL_ID   0x0000
#define CMIC_SHOW_PANEL_ID   0x0001
#define CMIC_TOGGLE_PANEL_ID 0x0002

PMAPI HWND APIENTRY WinCreateHelpInstance(HAB hab, PHELPINIT phinitHMInitStructure);
PMAPI BOOL APIENTRY WinDestroyHelpInstance(HWND hwndHelpInstance);
PMAPI BOOL APIENTRY WinAssociateHelpInstance(HWND hwndHelpInstance, HWND hwndApp);
PMAPI HWND APIENTRY WinQueryHelpInstance(HWND hwndApp);

PM_END_DECLS

#endif
