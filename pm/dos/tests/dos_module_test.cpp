// Modules: one session-wide handle per module, exports by ordinal and by name, the module
// path rules, stale handles, and the release of a killed process's references.
#define INCL_DOS
#include <os2.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "core/handles.h"
#include "dos/module.h"
#include "dos_test_support.h"

namespace {

using dostest::Helper;
using dostest::Value;
namespace fs = std::filesystem;

class ModuleTest : public dostest::DesktopTest {};

HMODULE Load(const char *name) {
    HMODULE h = 0;
    EXPECT_EQ(DosLoadModule(nullptr, 0, name, &h), NO_ERROR) << name;
    return h;
}

// A private directory that is removed again, with the working directory and PM_LIBPATH
// restored.
class ScratchDir {
  public:
    ScratchDir() {
        char tmpl[] = "/tmp/pm-dos-XXXXXX";
        path_ = mkdtemp(tmpl);
        char cwd[PATH_MAX];
        cwd_ = getcwd(cwd, sizeof cwd) ? cwd : "/";
        const char *lib = std::getenv("PM_LIBPATH");
        hadLibpath_ = lib != nullptr;
        libpath_ = lib ? lib : "";
    }
    ~ScratchDir() {
        if (chdir(cwd_.c_str()) != 0) {
        }
        if (hadLibpath_)
            setenv("PM_LIBPATH", libpath_.c_str(), 1);
        else
            unsetenv("PM_LIBPATH");
        fs::remove_all(path_);
    }
    const std::string &path() const { return path_; }

  private:
    std::string path_, cwd_, libpath_;
    bool hadLibpath_ = false;
};

TEST_F(ModuleTest, HandleIsTheSameNumberInEveryProcess) {
    Helper a({"dos_helper"}), b({"dos_helper"});
    std::string ha = Value(a.Ask("load DOSTMODA"));
    std::string hb = Value(b.Ask("load dostmoda"));
    ASSERT_FALSE(ha.empty());
    EXPECT_EQ(ha, hb);
    EXPECT_EQ(std::to_string(Load("DOSTMODA")), ha);
    // A second module gets a handle of its own.
    EXPECT_NE(std::to_string(Load("DOSTMODB")), ha);
}

TEST_F(ModuleTest, ProceduresAreFoundByOrdinalAndByName) {
    HMODULE h = Load("DOSTMODA");
    PFN pfn = nullptr;
    ASSERT_EQ(DosQueryProcAddr(h, 1, nullptr, &pfn), NO_ERROR);
    EXPECT_EQ(pfn(), 42);
    PFN byName = nullptr;
    ASSERT_EQ(DosQueryProcAddr(h, 0, "DosTmodTwice", &byName), NO_ERROR);
    PFN byOrdinal = nullptr;
    ASSERT_EQ(DosQueryProcAddr(h, 2, nullptr, &byOrdinal), NO_ERROR);
    EXPECT_EQ(byName, byOrdinal);
    EXPECT_EQ(reinterpret_cast<int (*)(int)>(reinterpret_cast<void (*)()>(byName))(21), 42);
    // The ordinal decides when both are given.
    ASSERT_EQ(DosQueryProcAddr(h, 1, "DosTmodTwice", &pfn), NO_ERROR);
    EXPECT_EQ(pfn(), 42);
    // Another process calls the same procedure through its own copy.
    Helper other({"dos_helper"});
    ASSERT_EQ(Value(other.Ask("load DOSTMODA")), std::to_string(h));
    EXPECT_EQ(other.Ask("call " + std::to_string(h) + " 2 - 5"), "ok 10");
    EXPECT_EQ(other.Ask("call " + std::to_string(h) + " 0 DosTmodAnswer 0"), "ok 42");
}

TEST_F(ModuleTest, UnknownOrdinalsAndNamesAreRefused) {
    HMODULE a = Load("DOSTMODA");
    HMODULE b = Load("DOSTMODB");
    struct Case {
        HMODULE hmod;
        ULONG ordinal;
        const char *name;
        APIRET rc;
    };
    const Case cases[] = {
        {a, 3, nullptr, ERROR_INVALID_ORDINAL},
        {a, 0xFFFF, nullptr, ERROR_INVALID_ORDINAL},
        {a, 0, "DosTmodMissing", ERROR_PROC_NOT_FOUND},
        {a, 0, "dostmodanswer", ERROR_PROC_NOT_FOUND},  // names match exactly
        {a, 0, "", ERROR_PROC_NOT_FOUND},
        {a, 0, nullptr, ERROR_INVALID_PARAMETER},
        {b, 1, nullptr, ERROR_INVALID_ORDINAL},         // no export table
        {b, 0, "DosTmodHidden", ERROR_PROC_NOT_FOUND},  // a symbol that is not exported
        {0x7777, 1, nullptr, ERROR_INVALID_HANDLE},
        {0, 1, nullptr, ERROR_INVALID_HANDLE},
    };
    for (const Case &c : cases) {
        PFN pfn = reinterpret_cast<PFN>(1);
        EXPECT_EQ(DosQueryProcAddr(c.hmod, c.ordinal, c.name, &pfn), c.rc)
            << c.ordinal << " " << (c.name ? c.name : "(null)");
        EXPECT_EQ(pfn, nullptr);
    }
}

TEST_F(ModuleTest, DescriptionNameAndHandleQueries) {
    HMODULE h = 0;
    EXPECT_EQ(DosQueryModuleHandle("DOSTMODA", &h), ERROR_MOD_NOT_FOUND);  // not loaded yet
    HMODULE a = Load("DOSTMODA");
    ASSERT_EQ(DosQueryModuleHandle("dostmoda", &h), NO_ERROR);
    EXPECT_EQ(h, a);
    char text[64];
    ASSERT_EQ(pm::ModuleDescription(a, text, sizeof text), NO_ERROR);
    EXPECT_STREQ(text, "Dos test module A - Version 1.00");
    EXPECT_EQ(pm::ModuleDescription(a, text, 8), ERROR_BUFFER_OVERFLOW);
    EXPECT_EQ(pm::ModuleDescription(Load("DOSTMODB"), text, sizeof text), ERROR_PROC_NOT_FOUND);
    char path[PATH_MAX];
    ASSERT_EQ(DosQueryModuleName(a, sizeof path, path), NO_ERROR);
    EXPECT_EQ(fs::path(path), fs::canonical(dostest::BinDir() + "/DOSTMODA.so"));
    char small[8] = "xxxxxxx";
    EXPECT_EQ(DosQueryModuleName(a, sizeof small, small), ERROR_BAD_LENGTH);
    EXPECT_STREQ(small, "xxxxxxx");
    ASSERT_EQ(DosQueryModuleName(0, sizeof path, path), NO_ERROR);  // the program itself
    EXPECT_EQ(fs::path(path).filename(), "dos_module_test");
}

TEST_F(ModuleTest, FreedHandleGoesStaleAndIsRefused) {
    Helper other({"dos_helper"});
    HMODULE h = Load("DOSTMODA");
    ASSERT_EQ(Value(other.Ask("load DOSTMODA")), std::to_string(h));
    ASSERT_EQ(DosFreeModule(h), NO_ERROR);
    EXPECT_EQ(DosFreeModule(h), ERROR_INVALID_HANDLE);  // this process holds no more
    PFN pfn = nullptr;
    EXPECT_EQ(DosQueryProcAddr(h, 1, nullptr, &pfn), ERROR_INVALID_HANDLE);
    // Still loaded by the other process: the handle lives on there.
    char path[PATH_MAX];
    EXPECT_EQ(DosQueryModuleName(h, sizeof path, path), NO_ERROR);
    EXPECT_EQ(other.Ask("call " + std::to_string(h) + " 1 - 0"), "ok 42");
    ASSERT_EQ(other.Ask("free " + std::to_string(h)), "ok");
    // The last reference is gone: the handle is stale everywhere, and loading again gives
    // a new handle that the old one cannot reach.
    EXPECT_EQ(DosQueryModuleName(h, sizeof path, path), ERROR_INVALID_HANDLE);
    HMODULE again = Load("DOSTMODA");
    EXPECT_NE(again, h);
    EXPECT_EQ(pm::HandleIndex(again), pm::HandleIndex(h));  // the same slot, a new reuse count
    EXPECT_EQ(DosQueryModuleName(h, sizeof path, path), ERROR_INVALID_HANDLE);
    EXPECT_EQ(other.Ask("call " + std::to_string(h) + " 1 - 0"),
              "err " + std::to_string(ERROR_INVALID_HANDLE));
    EXPECT_EQ(pm::ModuleBase(h), nullptr);
    EXPECT_NE(pm::ModuleBase(again), nullptr);
}

TEST_F(ModuleTest, BadModuleNamesAreRefusedAndReported) {
    const char *names[] = {"",
                           "../DOSTMODA",
                           "/tmp/DOSTMODA",
                           "sub/DOSTMODA",
                           "DOSTMODA.so",
                           "DOS TMODA",
                           ".",
                           "DOSTMODA\\X",
                           "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"};
    for (const char *name : names) {
        char failed[128] = "unchanged";
        HMODULE h = 99;
        EXPECT_EQ(DosLoadModule(failed, sizeof failed, name, &h), ERROR_INVALID_NAME) << name;
        EXPECT_STREQ(failed, name);
        EXPECT_EQ(h, 0u);
    }
}

TEST_F(ModuleTest, MissingModuleFillsTheFailureNameWithinItsBuffer) {
    char failed[16];
    HMODULE h = 1;
    EXPECT_EQ(DosLoadModule(failed, sizeof failed, "NOSUCHMD", &h), ERROR_FILE_NOT_FOUND);
    EXPECT_STREQ(failed, "NOSUCHMD");
    char tiny[6] = {0, 0, 0, 0, 'Z', 'Z'};
    EXPECT_EQ(DosLoadModule(tiny, 4, "NOSUCHMD", &h), ERROR_FILE_NOT_FOUND);
    EXPECT_STREQ(tiny, "NOS");
    EXPECT_EQ(tiny[4], 'Z');  // nothing written past the given length
    EXPECT_EQ(DosLoadModule(nullptr, 0, "NOSUCHMD", &h), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(DosLoadModule(failed, sizeof failed, "DOSTMODA", nullptr), ERROR_INVALID_PARAMETER);
}

TEST_F(ModuleTest, ModulePathNeverSearchesTheCurrentDirectory) {
    ScratchDir dir;
    fs::copy_file(dostest::BinDir() + "/DOSTMODA.so", dir.path() + "/DOSCWD.so");
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    HMODULE h = 0;
    // The executable's directory (bin/) is searched when PM_LIBPATH is unset.
    unsetenv("PM_LIBPATH");
    EXPECT_EQ(DosLoadModule(nullptr, 0, "DOSCWD", &h), ERROR_FILE_NOT_FOUND);
    EXPECT_NE(Load("DOSTMODB"), 0u);
    // Relative entries, the current directory among them, are skipped.
    const char *relative[] = {".", "./", "", "..", "../", "pm-dos-none", ".:.;"};
    for (const char *entry : relative) {
        setenv("PM_LIBPATH", entry, 1);
        EXPECT_EQ(DosLoadModule(nullptr, 0, "DOSCWD", &h), ERROR_FILE_NOT_FOUND) << entry;
    }
    setenv("PM_LIBPATH", (std::string(".:") + dir.path()).c_str(), 1);
    ASSERT_EQ(DosLoadModule(nullptr, 0, "DOSCWD", &h), NO_ERROR);
    PFN pfn = nullptr;
    ASSERT_EQ(DosQueryProcAddr(h, 1, nullptr, &pfn), NO_ERROR);
    EXPECT_EQ(pfn(), 42);
}

TEST_F(ModuleTest, LibpathReplacesTheExecutableDirectory) {
    ScratchDir dir;
    fs::copy_file(dostest::BinDir() + "/DOSTMODB.so", dir.path() + "/DOSTMODB.so");
    std::ofstream(dir.path() + "/DOSBAD.so") << "not an object file";
    setenv("PM_LIBPATH", ("/nonexistent-pm-dir;" + dir.path()).c_str(), 1);
    HMODULE h = 0;
    EXPECT_EQ(DosLoadModule(nullptr, 0, "DOSTMODA", &h), ERROR_FILE_NOT_FOUND);  // only in bin/
    EXPECT_EQ(DosLoadModule(nullptr, 0, "DOSBAD", &h), ERROR_BAD_FORMAT);
    ASSERT_EQ(DosLoadModule(nullptr, 0, "DOSTMODB", &h), NO_ERROR);
    char path[PATH_MAX];
    ASSERT_EQ(DosQueryModuleName(h, sizeof path, path), NO_ERROR);
    EXPECT_EQ(fs::path(path), fs::canonical(dir.path() + "/DOSTMODB.so"));
}

TEST_F(ModuleTest, ModuleConstructorMayUseTheLayerWhileItIsLoaded) {
    HMODULE c = Load("DOSTMODC");
    PFN pfn = nullptr;
    ASSERT_EQ(DosQueryProcAddr(c, 1, nullptr, &pfn), NO_ERROR);
    EXPECT_EQ(pfn(), 42);
    HMODULE a = 0;
    EXPECT_EQ(DosQueryModuleHandle("DOSTMODA", &a), NO_ERROR);  // loaded by the constructor
}

TEST_F(ModuleTest, HookLoadReachesTheProcedureInAnotherProcess) {
    HMODULE h = Load("DOSTMODA");
    PFN pfn = nullptr;
    ASSERT_EQ(DosQueryProcAddr(h, 2, nullptr, &pfn), NO_ERROR);
    char *base = static_cast<char *>(pm::ModuleBase(h));
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(pm::ModuleLoadForHook(h), base);
    pm::ModuleReleaseHookRef(h);
    auto offset = reinterpret_cast<char *>(pfn) - base;
    // The other process never loaded the module: the hook load brings it in.
    Helper target({"dos_helper"});
    EXPECT_EQ(target.Ask("hookcall " + std::to_string(h) + " " + std::to_string(offset) + " 8"),
              "ok 16");
    EXPECT_EQ(pm::ModuleLoadForHook(0x12345), nullptr);
}

TEST_F(ModuleTest, KilledProcessReferencesAreReleasedByTheShell) {
    Helper a({"dos_helper"});
    std::string h = Value(a.Ask("load DOSTMODA"));
    ASSERT_FALSE(h.empty());
    HMODULE hmod = static_cast<HMODULE>(std::stoul(h));
    char path[PATH_MAX];
    EXPECT_EQ(DosQueryModuleName(hmod, sizeof path, path), NO_ERROR);
    a.End(SIGKILL);
    // pmshell's reaper finds the ended holder and frees the module: the handle goes stale.
    EXPECT_TRUE(pm::testing::Desktop::WaitUntil(
        [&] { return DosQueryModuleName(hmod, sizeof path, path) == ERROR_INVALID_HANDLE; }));
}

class ModuleReleaseTest : public dostest::SessionTest {};

TEST_F(ModuleReleaseTest, ReleaseProcessDropsTheReferencesOfAKilledProcess) {
    Helper a({"dos_helper"}), b({"dos_helper"});
    std::string h = Value(a.Ask("load DOSTMODA"));
    ASSERT_EQ(Value(b.Ask("load DOSTMODA")), h);
    int pidA = std::stoi(Value(a.Ask("pid")));
    int pidB = std::stoi(Value(b.Ask("pid")));
    a.End(SIGKILL);
    HMODULE hmod = static_cast<HMODULE>(std::stoul(h));
    char path[PATH_MAX];
    EXPECT_EQ(DosQueryModuleName(hmod, sizeof path, path), NO_ERROR);  // nobody released it
    pm::DosReleaseProcess(pidA);
    EXPECT_EQ(DosQueryModuleName(hmod, sizeof path, path), NO_ERROR);  // b still holds it
    b.End(SIGKILL);
    pm::DosReleaseProcess(pidB);
    EXPECT_EQ(DosQueryModuleName(hmod, sizeof path, path), ERROR_INVALID_HANDLE);
}

TEST(ModuleNoSession, DosCallsWithoutASessionFail) {
    pm::SetSessionName("dos-none-" + std::to_string(getpid()));
    HMODULE h = 0;
    EXPECT_EQ(DosLoadModule(nullptr, 0, "DOSTMODA", &h), ERROR_INVALID_FUNCTION);
    void *p = nullptr;
    EXPECT_EQ(DosAllocSharedMem(&p, "\\SHAREMEM\\X", 10, PAG_READ | PAG_WRITE),
              ERROR_INVALID_FUNCTION);
    EXPECT_EQ(DosGetNamedSharedMem(&p, "\\SHAREMEM\\X", PAG_READ), ERROR_INVALID_FUNCTION);
}

}  // namespace
