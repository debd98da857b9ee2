/* Settings files (profiles): sections ("applications") of keys with byte-string values,
 * kept in text files that several processes may update at once. Included by <os2.h>. */
#ifndef PM_PRF_H
#define PM_PRF_H

#include "pm/types.h"

PM_BEGIN_DECLS

/* The predefined profiles: the user profile, the system profile, and both (queries look in
 * the user profile first; writes go to the user profile). */
#define HINI_PROFILE       ((HINI)0)
#define HINI_USERPROFILE   ((HINI)-1L)
#define HINI_SYSTEMPROFILE ((HINI)-2L)
#define HINI_USER          HINI_USERPROFILE
#define HINI_SYSTEM        HINI_SYSTEMPROFILE

/* A bare file name opens the profile in PM_PROFILE_DIR, else $XDG_CONFIG_HOME/pm, else
 * ~/.config/pm (created when missing); a name with a '/' is used as it stands. */
PMAPI HINI APIENTRY PrfOpenProfile(HAB hab, PCSZ pszFileName);
PMAPI BOOL APIENTRY PrfCloseProfile(HINI hini);

/* A NULL application lists the application names, a NULL key the keys of the application:
 * each name zero-terminated, the list ended by one more zero byte. */
PMAPI ULONG APIENTRY PrfQueryProfileString(HINI hini, PCSZ pszApp, PCSZ pszKey, PCSZ pszDefault,
                                           PVOID pBuffer, ULONG cchBufferMax);
PMAPI LONG APIENTRY PrfQueryProfileInt(HINI hini, PCSZ pszApp, PCSZ pszKey, LONG sDefault);
PMAPI BOOL APIENTRY PrfQueryProfileSize(HINI hini, PCSZ pszApp, PCSZ pszKey, PULONG pulReqLen);
PMAPI BOOL APIENTRY PrfQueryProfileData(HINI hini, PCSZ pszApp, PCSZ pszKey, PVOID pBuffer,
                                        PULONG pulBufferLength);

/* A NULL key deletes the whole application; a NULL value deletes the key. A string is
 * stored with its terminating zero byte. */
PMAPI BOOL APIENTRY PrfWriteProfileString(HINI hini, PCSZ pszApp, PCSZ pszKey, PCSZ pszData);
PMAPI BOOL APIENTRY PrfWriteProfileData(HINI hini, PCSZ pszApp, PCSZ pszKey, PVOID pData,
                                        ULONG cchDataLen);

PM_END_DECLS

#endif
