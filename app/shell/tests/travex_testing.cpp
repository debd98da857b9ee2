// Helpers of the program's tests: the desktop with its settings directory and paths, and
// the lookups of frames, boxes and window-list entries.
#include "travex_testing.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "automation/automation.h"

namespace au = pm::automation;
namespace fs = std::filesystem;

namespace travex_testing {

std::string ModuleDir(const std::string &name)
{
    return std::string(SHELL_TEST_MODULES) + "/" + name;
}

static std::string MakeTempDir(const char *pszStem)
{
    std::string tmpl = std::string("/tmp/") + pszStem + "XXXXXX";
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    const char *psz = mkdtemp(buf.data());
    return psz ? std::string(psz) : std::string();
}

TravexDesktop::TravexDesktop()
{
    profileDir_ = MakeTempDir("tvx_ini");
    emptyDir_ = MakeTempDir("tvx_nohelp");
    setenv("PM_PROFILE_DIR", profileDir_.c_str(), 1);
    UseModules({"full"});
    UseHelp(true);
    if (desk_.ok())
        desk_.Join();
}

TravexDesktop::~TravexDesktop()
{
    desk_.Shutdown();
    std::error_code ec;
    fs::remove_all(profileDir_, ec);
    fs::remove_all(emptyDir_, ec);
}

std::string TravexDesktop::IniText() const
{
    std::ifstream in(profileDir_ + "/TRAVEX.INI");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void TravexDesktop::UseModules(const std::vector<std::string> &dirs, bool withBin)
{
    std::string path;
    for (const std::string &d : dirs)
        path += (path.empty() ? "" : ":") + ModuleDir(d);
    if (withBin)
        path += (path.empty() ? "" : ":") +
                fs::path(pm::testing::Desktop::BinPath("TRAVEX")).parent_path().string();
    setenv("PM_LIBPATH", path.c_str(), 1);
}

void TravexDesktop::UseHelp(bool withHelp)
{
    setenv("HELP", withHelp ? SHELL_TEST_HELP : emptyDir_.c_str(), 1);
}

pid_t TravexDesktop::StartTravex(const std::vector<std::string> &args)
{
    std::vector<std::string> argv{"TRAVEX"};
    argv.insert(argv.end(), args.begin(), args.end());
    return desk_.Start(argv);
}

std::string TravexDesktop::TextOf(HWND hwnd)
{
    char sz[300] = "";
    WinQueryWindowText(hwnd, sizeof(sz), sz);
    return sz;
}

HWND TravexDesktop::WaitForFrame(const std::string &title, int timeoutMs)
{
    HWND found = 0;
    pm::testing::Desktop::WaitUntil(
        [&] {
            au::WindowQuery q;
            q.cls = "#1";
            q.text = "^(" + title + ")$";
            q.hasText = true;
            std::vector<HWND> v;
            std::string err;
            au::FindWindows(q, v, err);
            for (HWND h : v) {
                if (WinIsWindowVisible(h)) {
                    found = h;
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return found;
}

HWND TravexDesktop::WaitForBox(pid_t pid, const std::string &text, int timeoutMs)
{
    HWND found = 0;
    pm::testing::Desktop::WaitUntil(
        [&] {
            au::WindowQuery q;
            q.cls = "#5";
            q.text = text;
            q.hasText = true;
            q.pid = pid;
            std::vector<HWND> v;
            std::string err;
            au::FindWindows(q, v, err);
            for (HWND h : v) {
                HWND frame = WinQueryWindow(h, QW_PARENT);
                if (WinIsWindowVisible(frame)) {
                    found = frame;
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return found;
}

HWND TravexDesktop::BoxButton(HWND box, const std::string &text)
{
    HENUM e = WinBeginEnumWindows(box);
    HWND found = 0;
    for (HWND h; (h = WinGetNextWindow(e)) != 0;) {
        char cls[8] = "";
        WinQueryClassName(h, sizeof(cls), cls);
        std::string label = TextOf(h);
        label.erase(std::remove(label.begin(), label.end(), '~'), label.end());
        if (std::string(cls) == "#3" && label == text)
            found = h;
    }
    WinEndEnumWindows(e);
    return found;
}

std::vector<HWND> TravexDesktop::VisibleFramesOf(pid_t pid)
{
    au::WindowQuery q;
    q.cls = "#1";
    q.pid = pid;
    std::vector<HWND> v, out;
    std::string err;
    au::FindWindows(q, v, err);
    for (HWND h : v)
        if (WinIsWindowVisible(h))
            out.push_back(h);
    return out;
}

std::vector<SWENTRY> TravexDesktop::EntriesTitled(const std::string &title)
{
    std::vector<SWENTRY> out;
    for (const SWENTRY &e : au::SwitchEntries())
        if (title == e.swctl.szSwtitle)
            out.push_back(e);
    return out;
}

std::vector<SWENTRY> TravexDesktop::WaitForEntries(const std::string &title, int timeoutMs)
{
    std::vector<SWENTRY> out;
    pm::testing::Desktop::WaitUntil(
        [&] {
            out = EntriesTitled(title);
            return !out.empty();
        },
        timeoutMs);
    return out;
}

bool TravexDesktop::Click(HWND hwnd, int button)
{
    POINTL pt;
    return au::WindowClickPoint(hwnd, pt) && au::InjectClick(pt.x, pt.y, button);
}

std::string Hex(ULONG ul)
{
    char sz[16];
    snprintf(sz, sizeof(sz), "%08lX", (unsigned long)ul);
    return sz;
}

}  // namespace travex_testing
