// Helpers of the profile tests: the profile strings of the resource module, counted names
// and per-process temporary files.
#include "profile_testing.h"

#include "shell/memory.h"
#include "shell/shell.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

static const struct {
    ULONG id;
    const char *pszText;
} TestStrings[] = {
    {30, " "},
    {31, "/* TRAVEX profile, written by version %d.%02d */%s"},
    {32, "%s/* Frame position and size */%s"},
    {33, "%s/* Settings */%s"},
    {34, "%s/* Color Definitions */%s"},
    {35, "%s/* Groups and message definitions */%s"},
    {36, "%s/* Standard message status */%s"},
    {37, "%s/* Triggers */%s"},
    {40, "%s/* End of profile */%s"},
    {41, "%s %ld%s"},
    {42, "%s %s%s"},
    {43, "%s %s%s%s%s"},
    {44, "%s   %d \"%s\"%s"},
    {45, " %s \"%s\" 0x%4.4lX%s"},
    {46, " %s \"%s\" 0x%4.4lX %d%s"},
    {47, "%s \"%s\"%s"},
    {48, "%s%s \"%s\" %d%s"},
    {49, "%s \"%s\" %s\n"},
    {50, "FrameX"},
    {51, "FrameY"},
    {52, "FrameWidth"},
    {53, "FrameHeight"},
    {54, "Target"},
    {55, "Window"},
    {56, "Queue"},
    {57, "List"},
    {58, "Font"},
    {59, "Color"},
    {60, "Define"},
    {61, "Group"},
    {62, "Include"},
    {63, "Exclude"},
    {64, "/*"},
    {65, "Rem"},
    {66, "Trigger"},
    {67, "Thaw"},
    {68, "Freeze"},
    {69, "All"},
};

void LoadProfileTestStrings()
{
    for (ULONG i = 0; i < STRING_COUNT; i++)
        shellState.apszString[i] = NULL;
    for (const auto &s : TestStrings)
        shellState.apszString[s.id] = const_cast<PSZ>(s.pszText);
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
