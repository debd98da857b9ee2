// AppSettings: the per-instance settings of the program (list font, frame position and
// size, last log and profile file names), one record for the whole run.
#ifndef TRAVEX_SHELL_SETTINGS_H
#define TRAVEX_SHELL_SETTINGS_H

#define INCL_WIN
#define INCL_DOS
#include <os2.h>

#define FONTNAME_SIZE 40
#define FILENAME_SIZE 260

typedef struct _AppSettings {
    CHAR szFont[FONTNAME_SIZE];         // list font, "size.face"
    SWP swp;                            // frame position and size
    CHAR szLogFile[FILENAME_SIZE];      // last log file name or mask
    CHAR szProfileFile[FILENAME_SIZE];  // last profile file name or mask
} AppSettings;

extern AppSettings appSettings;

#define SETTINGS_FILE "TRAVEX.INI"
#define SECTION_NAME_SIZE 32  // the formatted section name and its zero byte

// Fills pSettings with the defaults and then with the section of instance usInstance of
// TRAVEX.INI; FALSE (defaults kept) when the file cannot be opened. hwnd gives the anchor block.
BOOL LoadAppSettings(HWND hwnd, USHORT usInstance, AppSettings *pSettings);
// Writes pSettings and the frame's present position and size into the section of instance
// usInstance; FALSE when the file cannot be opened.
BOOL SaveAppSettings(HWND hwndFrame, USHORT usInstance, AppSettings *pSettings);
// The defaults: font, file masks, and the position and size from the system values.
VOID DefaultAppSettings(AppSettings *pSettings);

#endif
