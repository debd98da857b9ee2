// Helpers of the profile tests: the strings of the resource module TRAVEX, counted names
// and per-process temporary files.
#include "profile_testing.h"

#include "shell/memory.h"
#include "shell/shell.h"

#include <pm/testing/desktop.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

// The module's strings, copied when first needed so that they outlive the module and the
// session they were loaded in.
static std::vector<std::string> moduleStrings;

// Loads the module TRAVEX in the session this process has joined and copies its strings,
// walking the bundles the way the program's string loader does.
static bool CopyModuleStrings()
{
    HMODULE hmod = NULLHANDLE;
    if (DosLoadModule(NULL, 0, "TRAVEX", &hmod) != NO_ERROR)
        return false;
    std::vector<std::string> texts;
    const BYTE *pb = NULL;
    PVOID pBundle = NULL;
    for (ULONG i = 0; i < STRING_COUNT; i++) {
        if (i % 16 == 0) {
            if (pBundle != NULL)
                DosFreeResource(pBundle);
            pBundle = NULL;
            if (DosGetResource(hmod, RT_STRING, i / 16 + 1, &pBundle) != NO_ERROR)
                break;
            pb = (const BYTE *)pBundle + 2;
        }
        texts.emplace_back((const char *)pb + 1);
        pb += 1 + *pb;
    }
    if (pBundle != NULL)
        DosFreeResource(pBundle);
    DosFreeModule(hmod);
    if (texts.size() != STRING_COUNT)
        return false;
    moduleStrings = std::move(texts);
    return true;
}

BOOL LoadProfileTestStrings()
{
    if (moduleStrings.empty() && !CopyModuleStrings()) {
        // Not in a session yet: a private desktop of this process, only for the loading.
        pm::testing::Desktop desktop;
        if (!desktop.ok() || !CopyModuleStrings())
            return FALSE;
    }
    for (ULONG i = 0; i < STRING_COUNT; i++)
        shellState.apszString[i] = const_cast<PSZ>(moduleStrings[i].c_str());
    return TRUE;
}

PSZ TestName(const char *pszName)
{
    size_t cb = strlen(pszName) + 1;
    PSZ psz = (PSZ)CheckedAlloc((ULONG)cb);
    memcpy(psz, pszName, cb);
    return psz;
}

void AddTestMessage(MessageProfile *pProfile, const char *pszName, ULONG ulMsg, USHORT usGroupId,
                    BYTE bColor)
{
    MessageDef def = {};
    def.ulMsg = ulMsg;
    def.pszName = TestName(pszName);
    def.fIncluded = TRUE;
    def.bColor = bColor;
    def.usGroupId = usGroupId;
    ProfileAddMessage(pProfile, &def);
}

USHORT AddTestGroup(MessageProfile *pProfile, const char *pszName, BYTE bColor)
{
    MessageGroup group = {};
    group.pszName = TestName(pszName);
    group.fIncluded = TRUE;
    group.bColor = bColor;
    return ProfileAddGroup(pProfile, &group);
}

std::string TestFilePath(const std::string &name)
{
    static std::string dir;
    if (dir.empty()) {
        const char *pszTmp = getenv("TMPDIR");
        std::string pattern = std::string(pszTmp && *pszTmp ? pszTmp : "/tmp") + "/profile-XXXXXX";
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (mkdtemp(buf.data()) == NULL)
            abort();
        dir = buf.data();
        atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        });
    }
    return dir + "/" + name;
}

void WriteTestFile(const std::string &path, const std::string &text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

std::string ReadTestFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string DefaultProfileSourcePath()
{
    return PROFILE_DEFAULT_TEXT;
}
