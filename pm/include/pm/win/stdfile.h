/* The standard file dialog: FILEDLG, the FDS_ styles and results, the ids of the dialog's
 * items and WinFileDlg. INCL_WINSTDFILE (and INCL_WIN). */
#ifndef PM_WIN_STDFILE_H
#define PM_WIN_STDFILE_H

#include "pm/types.h"
#include "pm/win/messages.h"

PM_BEGIN_DECLS

/* The longest path, its terminating zero included. */
#define CCHMAXPATH 260

/* FILEDLG.fl. */
#define FDS_CENTER          0x00000001UL
#define FDS_CUSTOM          0x00000002UL
#define FDS_FILTERUNION     0x00000004UL
#define FDS_HELPBUTTON      0x00000008UL
#define FDS_APPLYBUTTON     0x00000010UL
#define FDS_PRELOAD_VOLINFO 0x00000020UL
#define FDS_MODELESS        0x00000040UL
#define FDS_INCLUDE_EAS     0x00000080UL
#define FDS_OPEN_DIALOG     0x00000100UL
#define FDS_SAVEAS_DIALOG   0x00000200UL
#define FDS_MULTIPLESEL     0x00000400UL
#define FDS_ENABLEFILELB    0x00000800UL

/* FILEDLG.lSRC. */
#define FDS_SUCCESSFUL              0
#define FDS_ERR_DEALLOCATE_MEMORY   1
#define FDS_ERR_FILTER_TRUNC        2
#define FDS_ERR_INVALID_DIALOG      3
#define FDS_ERR_INVALID_DRIVE       4
#define FDS_ERR_INVALID_FILTER      5
#define FDS_ERR_INVALID_PATHFILE    6
#define FDS_ERR_OUT_OF_MEMORY       7
#define FDS_ERR_PATH_TOO_LONG       8
#define FDS_ERR_TOO_MANY_FILE_TYPES 9
#define FDS_ERR_INVALID_VERSION     10

/* Ids of the file dialog's items. */
#define DID_FILE_DIALOG   256
#define DID_FILENAME_TXT  257
#define DID_FILENAME_ED   258
#define DID_DRIVE_TXT     259
#define DID_DRIVE_CB      260
#define DID_FILTER_TXT    261
#define DID_FILTER_CB     262
#define DID_DIRECTORY_TXT 263
#define DID_DIRECTORY_LB  264
#define DID_FILES_TXT     265
#define DID_FILES_LB      266
#define DID_HELP_PB       267
#define DID_APPLY_PB      268
#define DID_OK_PB         1
#define DID_CANCEL_PB     2

typedef PSZ APSZ[1];
typedef APSZ *PAPSZ;

typedef struct _FILEDLG {
    ULONG cbSize;
    ULONG fl;
    ULONG ulUser;
    LONG lReturn;
    LONG lSRC;
    PSZ pszTitle;
    PSZ pszOKButton;
    PFNWP pfnDlgProc;
    PSZ pszIType;
    PAPSZ papszITypeList;
    PSZ pszIDrive;
    PAPSZ papszIDriveList;
    HMODULE hMod;
    CHAR szFullFile[CCHMAXPATH];
    PAPSZ papszFQFilename;
    ULONG ulFQFCount;
    USHORT usDlgId;
    SHORT x;
    SHORT y;
    SHORT sEAType;
} FILEDLG, *PFILEDLG;

/* Runs the file dialog modally; lReturn says DID_OK (szFullFile the absolute name chosen) or
 * DID_CANCEL. Nonzero when the dialog ran, 0 when it could not be made. */
PMAPI HWND APIENTRY WinFileDlg(HWND hwndParent, HWND hwndOwner, PFILEDLG pfild);

PM_END_DECLS

#endif
