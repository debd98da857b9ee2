/* The error codes that the Dos calls return. INCL_DOSERRORS (and INCL_ERRORS, INCL_BASE and
 * INCL_DOS). */
#ifndef PM_DOS_ERRORS_H
#define PM_DOS_ERRORS_H

#include "pm/types.h"

/* Return codes of the Dos calls (NO_ERROR, their success, is a base definition). */
#define ERROR_INVALID_FUNCTION         1
#define ERROR_FILE_NOT_FOUND           2
#define ERROR_PATH_NOT_FOUND           3
#define ERROR_ACCESS_DENIED            5
#define ERROR_INVALID_HANDLE           6
#define ERROR_NOT_ENOUGH_MEMORY        8
#define ERROR_BAD_LENGTH               24
#define ERROR_INVALID_ACCESS           12
#define ERROR_INVALID_PARAMETER        87
#define ERROR_BUFFER_OVERFLOW          111
#define ERROR_INVALID_NAME             123
#define ERROR_MOD_NOT_FOUND            126
#define ERROR_PROC_NOT_FOUND           127
#define ERROR_INVALID_ORDINAL          182
#define ERROR_ALREADY_EXISTS           183
#define ERROR_INVALID_EXITROUTINE_RING 197
#define ERROR_INVALID_ADDRESS          487
#define ERROR_BAD_FORMAT               11
#define ERROR_INVALID_SEGMENT_NUMBER   180

#endif
