// The main window's side of profiles: loading from the built-in text, a chosen file or a
// named one (and telling the hook library the range of defined numbers), saving, the
// include/exclude-all commands and the profiles named on the command line.
#ifndef TRAVEX_PROFILE_COMMANDS_H
#define TRAVEX_PROFILE_COMMANDS_H

#include "profile/profile.h"

#define IDS_PROFILEOPENTITLE 75  // title of the open-profile dialog
#define IDS_PROFILESAVETITLE 76  // title of the save-profile dialog
#define IDS_PROFILEREPLACE 82    // (file name): may an existing profile be replaced?
#define IDS_PREFIXREPLACE 70     // command-line prefix: replace the profile
#define IDS_PREFIXMERGE 71       // command-line prefix: merge into the profile

// Reads the profile from usSource (PS_BUILTIN, PS_ASK, PS_NAMED with pszFileName), emptied
// first when fReplace; then the hook library's range from the lowest to the highest number
// defined, unless the profile is empty. A cancelled file dialog changes nothing.
VOID LoadProfile(HWND hwndClient, HWND hwndFrame, MessageProfile *pProfile, BOOL fReplace,
                 USHORT usSource, PCSZ pszFileName);
// Command 1523: the save dialog, the question before an existing file is replaced, the write.
VOID SaveProfileCommand(HWND hwndClient, HWND hwndFrame, MessageProfile *pProfile);
// Commands 1401, 1402, 1521, 1522, 1523, 1531, 1532; FALSE when usCmd is none of them.
BOOL ProfileCommand(HWND hwndClient, HWND hwndFrame, MessageProfile *pProfile, USHORT usCmd);
// Each argument after the program name that starts with string 70 (replace) or string 71
// (merge), compared without regard to case, loads the file named by the rest, as typed.
VOID LoadCommandLineProfiles(HWND hwndClient, HWND hwndFrame, MessageProfile *pProfile, int argc,
                             char **argv);

#endif
