// Helpers of the profile tests: the string table the reader and writer are tested with,
// counted copies of names, and private temporary files.
#ifndef TRAVEX_PROFILE_TESTING_H
#define TRAVEX_PROFILE_TESTING_H

#include "profile/profile.h"

#include <string>

// Fills the shell's string table with the strings of the resource module TRAVEX (among them
// the profile's separator, formats and keywords), loaded in the session this process has
// joined or, without one, on a private desktop started for it; FALSE when they cannot be
// loaded.
BOOL LoadProfileTestStrings();
// A counted copy of pszName, as the profile takes names.
PSZ TestName(const char *pszName);
// Adds a definition {name, number, group, colour}, included, without triggers.
void AddTestMessage(MessageProfile *pProfile, const char *pszName, ULONG ulMsg,
                    USHORT usGroupId = NO_GROUP, BYTE bColor = 0);
USHORT AddTestGroup(MessageProfile *pProfile, const char *pszName, BYTE bColor = 0);
// A path in a directory of this test process that no other test uses.
std::string TestFilePath(const std::string &name);
void WriteTestFile(const std::string &path, const std::string &text);
std::string ReadTestFile(const std::string &path);
// The path of the committed built-in profile text.
std::string DefaultProfileSourcePath();

#endif
