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

#endif
