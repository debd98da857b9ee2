// Named shared memory: one address in every process, shared contents, names without regard
// to case, reference counts, removal with the last reference, and the documented errors.
#define INCL_DOS
#include <os2.h>

#include <atomic>
#include <dirent.h>
#include <sys/stat.h>
#include <cstring>
#include <memory>
#include <sys/mman.h>
#include <sys/wait.h>
#include <thread>

#include "dos/module.h"
#include "core/session.h"
#include "core/session_id.h"
#include "wm/layer_tools.h"
#include "dos_test_support.h"

namespace {

using dostest::Helper;
using dostest::Hex;
using dostest::Value;

class SharedMemTest : public dostest::DesktopTest {};
// Without a shell: nothing is released unless the test asks.
class SharedMemReleaseTest : public dostest::SessionTest {};

constexpr ULONG kReadWrite = PAG_READ | PAG_WRITE | PAG_COMMIT;

TEST_F(SharedMemTest, NamedMemoryHasOneAddressAndSharedContents) {
    void *p = nullptr;
    ASSERT_EQ(DosAllocSharedMem(&p, "\\SHAREMEM\\DOSTEST", 100, kReadWrite), NO_ERROR);
    std::strcpy(static_cast<char *>(p), "hello");
    auto at = reinterpret_cast<uintptr_t>(p);
    EXPECT_GE(at, reinterpret_cast<uintptr_t>(pm::SessionHead()) + pm::kSharedArenaOffset);
    EXPECT_LT(at, reinterpret_cast<uintptr_t>(pm::SessionHead()) + pm::kSharedArenaOffset +
                      pm::kSharedArenaSpan);
    Helper a({"dos_helper"}), b({"dos_helper"});
    EXPECT_EQ(Value(a.Ask("get \\sharemem\\DosTest")), Hex(p));  // names ignore case
    EXPECT_EQ(Value(b.Ask("get \\SHAREMEM\\dostest")), Hex(p));
    EXPECT_EQ(a.Ask("read " + Hex(p)), "ok hello");
    ASSERT_EQ(a.Ask("write " + Hex(p) + " world"), "ok");
    EXPECT_STREQ(static_cast<char *>(p), "world");
    EXPECT_EQ(b.Ask("read " + Hex(p)), "ok world");
    // Memory allocated by another process lies at its address here too.
    std::string q = Value(b.Ask("alloc \\SHAREMEM\\FROMB 70000"));
    ASSERT_FALSE(q.empty());
    void *mine = nullptr;
    ASSERT_EQ(DosGetNamedSharedMem(&mine, "\\SHAREMEM\\FROMB", PAG_READ | PAG_WRITE), NO_ERROR);
    EXPECT_EQ(Hex(mine), q);
    ASSERT_EQ(b.Ask("write " + q + " from-b"), "ok");
    EXPECT_STREQ(static_cast<char *>(mine), "from-b");
}

TEST_F(SharedMemTest, AllocationsDoNotOverlap) {
    void *p[4] = {};
    const ULONG sizes[] = {1, 65536, 65537, 200000};
    for (int i = 0; i < 4; ++i) {
        std::string name = "\\SHAREMEM\\PART" + std::to_string(i);
        ASSERT_EQ(DosAllocSharedMem(&p[i], name.c_str(), sizes[i], kReadWrite), NO_ERROR);
        std::memset(p[i], 'a' + i, sizes[i]);
    }
    for (int i = 0; i < 4; ++i) {
        auto *bytes = static_cast<unsigned char *>(p[i]);
        EXPECT_EQ(bytes[0], 'a' + i);
        EXPECT_EQ(bytes[sizes[i] - 1], 'a' + i);
    }
    // A freed stretch of the arena is used again.
    ASSERT_EQ(DosFreeMem(p[1]), NO_ERROR);
    void *again = nullptr;
    ASSERT_EQ(DosAllocSharedMem(&again, "\\SHAREMEM\\AGAIN", 4096, kReadWrite), NO_ERROR);
    EXPECT_EQ(again, p[1]);
}

TEST_F(SharedMemTest, ErrorsAreTheDocumentedOnes) {
    void *p = nullptr;
    ASSERT_EQ(DosAllocSharedMem(&p, "\\SHAREMEM\\TAKEN", 16, kReadWrite), NO_ERROR);
    struct Case {
        const char *name;
        ULONG size;
        ULONG flags;
        APIRET rc;
    };
    const Case cases[] = {
        {"\\SHAREMEM\\TAKEN", 16, kReadWrite, ERROR_ALREADY_EXISTS},
        {"\\sharemem\\taken", 16, kReadWrite, ERROR_ALREADY_EXISTS},
        {"\\SHAREMEM\\", 16, kReadWrite, ERROR_INVALID_NAME},
        {"\\SHAREMEM\\A\\", 16, kReadWrite, ERROR_INVALID_NAME},
        {"\\SHAREMEM\\\\A", 16, kReadWrite, ERROR_INVALID_NAME},
        {"\\SHAREMEM\\A*B", 16, kReadWrite, ERROR_INVALID_NAME},
        {"\\SHAREMEM\\A/B", 16, kReadWrite, ERROR_INVALID_NAME},
        {"\\SHAREMEM\\A B", 16, kReadWrite, ERROR_INVALID_NAME},
        {"SHAREMEM\\NAME", 16, kReadWrite, ERROR_INVALID_NAME},
        {"\\SHAREMEMNAME", 16, kReadWrite, ERROR_INVALID_NAME},
        {"\\SEM32\\NAME", 16, kReadWrite, ERROR_INVALID_NAME},
        {"\\SHAREMEM\\OK", 0, kReadWrite, ERROR_INVALID_PARAMETER},
        {"\\SHAREMEM\\OK", 16, 0, ERROR_INVALID_PARAMETER},
        {"\\SHAREMEM\\OK", 16, PAG_COMMIT, ERROR_INVALID_PARAMETER},
        {"\\SHAREMEM\\OK", 16, kReadWrite | 0x80000000u, ERROR_INVALID_PARAMETER},
        {nullptr, 16, kReadWrite, ERROR_INVALID_PARAMETER},  // unnamed must be giveable/gettable
    };
    for (const Case &c : cases) {
        void *q = reinterpret_cast<void *>(1);
        EXPECT_EQ(DosAllocSharedMem(&q, c.name, c.size, c.flags), c.rc)
            << (c.name ? c.name : "(unnamed)");
        EXPECT_EQ(q, nullptr);
    }
    std::string longName = "\\SHAREMEM\\" + std::string(300, 'X');
    void *unused = nullptr;
    EXPECT_EQ(DosAllocSharedMem(&unused, longName.c_str(), 16, kReadWrite), ERROR_INVALID_NAME);
    EXPECT_EQ(DosAllocSharedMem(nullptr, "\\SHAREMEM\\OK", 16, kReadWrite),
              ERROR_INVALID_PARAMETER);

    void *q = nullptr;
    EXPECT_EQ(DosGetNamedSharedMem(&q, "\\SHAREMEM\\MISSING", PAG_READ), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(DosGetNamedSharedMem(&q, "\\SHAREMEM\\", PAG_READ), ERROR_INVALID_NAME);
    EXPECT_EQ(DosGetNamedSharedMem(&q, nullptr, PAG_READ), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(DosGetNamedSharedMem(&q, "\\SHAREMEM\\TAKEN", OBJ_GIVEABLE), ERROR_INVALID_PARAMETER);

    EXPECT_EQ(DosFreeMem(static_cast<char *>(p) + 8), ERROR_INVALID_ADDRESS);  // not the base
    EXPECT_EQ(DosFreeMem(nullptr), ERROR_INVALID_ADDRESS);
    ASSERT_EQ(DosFreeMem(p), NO_ERROR);
    EXPECT_EQ(DosFreeMem(p), ERROR_INVALID_ADDRESS);  // already freed
}

TEST_F(SharedMemTest, UnnamedGettableMemoryIsAllocated) {
    void *p = nullptr;
    ASSERT_EQ(DosAllocSharedMem(&p, nullptr, 5000, kReadWrite | OBJ_GETTABLE), NO_ERROR);
    std::memset(p, 1, 5000);
    void *q = nullptr;
    ASSERT_EQ(DosAllocSharedMem(&q, nullptr, 5000, kReadWrite | OBJ_GIVEABLE), NO_ERROR);
    EXPECT_NE(p, q);
    EXPECT_EQ(DosFreeMem(p), NO_ERROR);
    EXPECT_EQ(DosFreeMem(q), NO_ERROR);
    EXPECT_EQ(SharedMemObjects(), 0);
}

TEST_F(SharedMemTest, MemoryIsRemovedWithItsLastReference) {
    void *p = nullptr;
    ASSERT_EQ(DosAllocSharedMem(&p, "\\SHAREMEM\\COUNTED", 64, kReadWrite), NO_ERROR);
    std::strcpy(static_cast<char *>(p), "kept");
    void *again = nullptr;
    ASSERT_EQ(DosGetNamedSharedMem(&again, "\\SHAREMEM\\COUNTED", PAG_READ | PAG_WRITE), NO_ERROR);
    EXPECT_EQ(again, p);  // a second reference of this process, same mapping
    Helper other({"dos_helper"});
    ASSERT_EQ(Value(other.Ask("get \\SHAREMEM\\COUNTED")), Hex(p));
    EXPECT_EQ(SharedMemObjects(), 1);
    ASSERT_EQ(DosFreeMem(p), NO_ERROR);
    EXPECT_STREQ(static_cast<char *>(p), "kept");  // one reference of this process is left
    ASSERT_EQ(DosFreeMem(p), NO_ERROR);
    void *q = nullptr;
    ASSERT_EQ(DosGetNamedSharedMem(&q, "\\SHAREMEM\\COUNTED", PAG_READ),
              NO_ERROR);  // other holds it
    EXPECT_EQ(q, p);
    ASSERT_EQ(DosFreeMem(q), NO_ERROR);
    EXPECT_EQ(other.Ask("read " + Hex(p)), "ok kept");
    ASSERT_EQ(other.Ask("freemem " + Hex(p)), "ok");
    EXPECT_EQ(DosGetNamedSharedMem(&q, "\\SHAREMEM\\COUNTED", PAG_READ), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(SharedMemObjects(), 0);
    // The name is free again, and the new memory starts zeroed.
    ASSERT_EQ(DosAllocSharedMem(&q, "\\SHAREMEM\\COUNTED", 64, kReadWrite), NO_ERROR);
    EXPECT_EQ(static_cast<char *>(q)[0], 0);
}

TEST_F(SharedMemReleaseTest, KilledProcessReferencesAreReleased) {
    Helper a({"dos_helper"});
    ASSERT_FALSE(Value(a.Ask("alloc \\SHAREMEM\\DOSKILL 4096")).empty());
    Helper b({"dos_helper"});
    std::string shared = Value(b.Ask("get \\SHAREMEM\\DOSKILL"));
    ASSERT_FALSE(shared.empty());
    int pidA = std::stoi(Value(a.Ask("pid")));
    int pidB = std::stoi(Value(b.Ask("pid")));
    a.End(SIGKILL);
    pm::DosReleaseProcess(pidA);
    void *p = nullptr;
    ASSERT_EQ(DosGetNamedSharedMem(&p, "\\SHAREMEM\\DOSKILL", PAG_READ), NO_ERROR);  // b holds it
    ASSERT_EQ(DosFreeMem(p), NO_ERROR);
    b.End(SIGKILL);
    EXPECT_EQ(SharedMemObjects(), 1);
    pm::DosReleaseProcess(pidB);
    EXPECT_EQ(DosGetNamedSharedMem(&p, "\\SHAREMEM\\DOSKILL", PAG_READ), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(SharedMemObjects(), 0);
}

TEST_F(SharedMemTest, ProcessEndReleasesItsReferences) {
    Helper a({"dos_helper"});
    ASSERT_FALSE(Value(a.Ask("alloc \\SHAREMEM\\DOSEND 4096")).empty());
    int status = a.End(0);  // stdin closed: the helper returns from main
    ASSERT_TRUE(WIFEXITED(status));
    void *p = nullptr;
    EXPECT_EQ(DosGetNamedSharedMem(&p, "\\SHAREMEM\\DOSEND", PAG_READ), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(SharedMemObjects(), 0);
}

}  // namespace

namespace {

TEST_F(SharedMemReleaseTest, EndedProcessesAreFoundAndReleasedWithoutBeingNamed) {
    Helper gone({"dos_helper"}), alive({"dos_helper"});
    ASSERT_FALSE(Value(gone.Ask("alloc \\SHAREMEM\\DOSREAP 4096")).empty());
    std::string module = Value(gone.Ask("load DOSTMODA"));
    ASSERT_FALSE(module.empty());
    HMODULE h = static_cast<HMODULE>(std::stoul(module));
    char path[4096];
    ASSERT_EQ(DosQueryModuleName(h, sizeof path, path), NO_ERROR);
    std::string kept = Value(alive.Ask("alloc \\SHAREMEM\\DOSALIVE 4096"));
    ASSERT_FALSE(kept.empty());
    int pid = std::stoi(Value(gone.Ask("pid")));
    EXPECT_TRUE(pm::DosReapEndedProcesses().empty());  // both still run
    gone.End(SIGKILL);
    EXPECT_EQ(pm::DosReapEndedProcesses(), std::vector<int>{pid});
    void *p = nullptr;
    EXPECT_EQ(DosGetNamedSharedMem(&p, "\\SHAREMEM\\DOSREAP", PAG_READ), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(DosQueryModuleName(h, sizeof path, path), ERROR_INVALID_HANDLE);
    ASSERT_EQ(DosGetNamedSharedMem(&p, "\\SHAREMEM\\DOSALIVE", PAG_READ), NO_ERROR);
    EXPECT_EQ(dostest::Hex(p), kept);
    EXPECT_EQ(SharedMemObjects(), 1);
}

}  // namespace

namespace {

TEST_F(SharedMemTest, RacingAllocationsMakeOneObjectThatAllShare) {
    std::vector<std::unique_ptr<Helper>> helpers;
    for (int i = 0; i < 6; ++i)
        helpers.push_back(std::make_unique<Helper>(std::vector<std::string>{"dos_helper"}));
    // Every helper is asked before any reply is read, so the allocations overlap.
    std::vector<std::string> replies;
    for (auto &h : helpers) h->Send("alloc \\SHAREMEM\\RACE 4096");
    for (auto &h : helpers) replies.push_back(h->ReadLine());
    int created = 0;
    std::string address;
    for (const std::string &r : replies) {
        if (!Value(r).empty()) {
            ++created;
            address = Value(r);
        } else {
            EXPECT_EQ(r, "err " + std::to_string(ERROR_ALREADY_EXISTS));
        }
    }
    ASSERT_EQ(created, 1);
    for (auto &h : helpers) h->Send("get \\SHAREMEM\\RACE");
    for (auto &h : helpers) EXPECT_EQ(Value(h->ReadLine()), address);
    EXPECT_EQ(SharedMemObjects(), 1);
}

TEST_F(SharedMemTest, ThreadsUsingModulesAndMemoryAtOnceKeepTheCountsRight) {
    void *p = nullptr;
    ASSERT_EQ(DosAllocSharedMem(&p, "\\SHAREMEM\\THREADS", 4096, kReadWrite), NO_ERROR);
    std::vector<std::thread> threads;
    std::atomic<int> failures{0};
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 200; ++i) {
                HMODULE h = 0;
                PFN pfn = nullptr;
                void *q = nullptr;
                if (DosLoadModule(nullptr, 0, "DOSTMODA", &h) != NO_ERROR ||
                    DosQueryProcAddr(h, 1, nullptr, &pfn) != NO_ERROR || pfn() != 42 ||
                    DosGetNamedSharedMem(&q, "\\SHAREMEM\\THREADS", PAG_READ) != NO_ERROR ||
                    q != p || DosFreeMem(q) != NO_ERROR || DosFreeModule(h) != NO_ERROR)
                    ++failures;
            }
        });
    }
    for (std::thread &t : threads) t.join();
    EXPECT_EQ(failures.load(), 0);
    HMODULE h = 0;
    EXPECT_EQ(DosQueryModuleHandle("DOSTMODA", &h), ERROR_MOD_NOT_FOUND);  // every load freed
    ASSERT_EQ(DosFreeMem(p), NO_ERROR);  // the allocation's own reference is the last
    EXPECT_EQ(DosGetNamedSharedMem(&p, "\\SHAREMEM\\THREADS", PAG_READ), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(SharedMemObjects(), 0);
}

}  // namespace

namespace {

// Named memory is private to its user: an object that is not the user's own (another mode,
// a second link) is refused to the processes that would open it.
TEST_F(SharedMemTest, AnObjectThatIsNotTheUsersOwnIsRefused) {
    Helper a({"dos_helper"});
    ASSERT_FALSE(Value(a.Ask("alloc \\SHAREMEM\\PRIVATE 4096")).empty());
    std::string prefix = pm::SessionObjectName("shm.").substr(1);
    std::string path;
    if (DIR *d = opendir("/dev/shm")) {
        while (dirent *e = readdir(d))
            if (std::strncmp(e->d_name, prefix.c_str(), prefix.size()) == 0)
                path = std::string("/dev/shm/") + e->d_name;
        closedir(d);
    }
    ASSERT_FALSE(path.empty());
    struct Change {
        const char *name;
        void (*apply)(const std::string &);
        void (*undo)(const std::string &);
    };
    const Change changes[] = {
        {"mode 0666", [](const std::string &p) { chmod(p.c_str(), 0666); },
         [](const std::string &p) { chmod(p.c_str(), 0600); }},
        {"a second link", [](const std::string &p) { link(p.c_str(), (p + ".x").c_str()); },
         [](const std::string &p) { unlink((p + ".x").c_str()); }},
    };
    for (const Change &c : changes) {
        SCOPED_TRACE(c.name);
        c.apply(path);
        Helper b({"dos_helper"});
        EXPECT_EQ(b.Ask("get \\SHAREMEM\\PRIVATE"), "err " + std::to_string(ERROR_ACCESS_DENIED));
        c.undo(path);
        Helper ok({"dos_helper"});
        EXPECT_FALSE(Value(ok.Ask("get \\SHAREMEM\\PRIVATE")).empty());
    }
}

TEST_F(SharedMemTest, KilledProcessMemoryIsRemovedByTheShell) {
    Helper a({"dos_helper"});
    ASSERT_FALSE(Value(a.Ask("alloc \\SHAREMEM\\DOSSHELL 4096")).empty());
    EXPECT_EQ(SharedMemObjects(), 1);
    a.End(SIGKILL);
    EXPECT_TRUE(pm::testing::Desktop::WaitUntil([&] { return SharedMemObjects() == 0; }));
    void *p = nullptr;
    EXPECT_EQ(DosGetNamedSharedMem(&p, "\\SHAREMEM\\DOSSHELL", PAG_READ), ERROR_FILE_NOT_FOUND);
}

}  // namespace

namespace {

TEST_F(SharedMemReleaseTest, ForkedChildUsesItsInheritedMappingWithReferencesOfItsOwn) {
    void *p = nullptr;
    ASSERT_EQ(DosAllocSharedMem(&p, "\\SHAREMEM\\FORKED", 4096, kReadWrite), NO_ERROR);
    std::strcpy(static_cast<char *>(p), "parent");
    pid_t child = fork();
    if (child == 0) {
        // Codes: 10 + the step that went wrong.
        if (DosFreeMem(p) != ERROR_INVALID_ADDRESS) _exit(11);  // the parent's reference
        void *q = nullptr;
        if (DosGetNamedSharedMem(&q, "\\SHAREMEM\\FORKED", PAG_READ | PAG_WRITE) != NO_ERROR)
            _exit(12);
        if (q != p || std::strcmp(static_cast<char *>(q), "parent") != 0) _exit(13);
        std::strcpy(static_cast<char *>(q), "child");
        void *other = nullptr;
        if (DosAllocSharedMem(&other, "\\SHAREMEM\\FROMCHILD", 4096, kReadWrite) != NO_ERROR)
            _exit(14);
        if (DosFreeMem(q) != NO_ERROR) _exit(15);
        _exit(0);  // leaves FROMCHILD behind, as a killed process would
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_STREQ(static_cast<char *>(p), "child");
    void *q = nullptr;
    ASSERT_EQ(DosGetNamedSharedMem(&q, "\\SHAREMEM\\FROMCHILD", PAG_READ), NO_ERROR);
    ASSERT_EQ(DosFreeMem(q), NO_ERROR);
    EXPECT_EQ(SharedMemObjects(), 2);
    pm::DosReleaseProcess(child);  // the child's own reference, not the parent's
    EXPECT_EQ(SharedMemObjects(), 1);
    EXPECT_STREQ(static_cast<char *>(p), "child");
}

}  // namespace

namespace {

// Two sessions one after the other in one process, the first left without DosSessionEnd
// (as when a desktop ends under a program that outlives it).
TEST(SharedMemSessions, RecordsOfAnEndedSessionDoNotLeakIntoTheNext) {
    std::string first = dostest::UniqueSessionName();
    pm::SetSessionName(first);
    std::string error;
    ASSERT_TRUE(pm::SessionCreate(error)) << error;
    void *old = nullptr;
    ASSERT_EQ(DosAllocSharedMem(&old, "\\SHAREMEM\\FIRST", 4096, kReadWrite), NO_ERROR);
    std::strcpy(static_cast<char *>(old), "old");
    HMODULE h = 0;
    ASSERT_EQ(DosLoadModule(nullptr, 0, "DOSTMODA", &h), NO_ERROR);
    pm::SessionDetach(true);

    pm::SetSessionName(dostest::UniqueSessionName());
    ASSERT_TRUE(pm::SessionCreate(error)) << error;
    void *fresh = nullptr;
    ASSERT_EQ(DosAllocSharedMem(&fresh, "\\SHAREMEM\\SECOND", 4096, kReadWrite), NO_ERROR);
    EXPECT_EQ(fresh, old);  // the same arena place, now a new object
    EXPECT_EQ(static_cast<char *>(fresh)[0], 0);
    EXPECT_EQ(pm::ModuleBase(h), nullptr);  // the old handle means nothing here
    PFN pfn = nullptr;
    EXPECT_EQ(DosQueryProcAddr(h, 1, nullptr, &pfn), ERROR_INVALID_HANDLE);
    void *q = nullptr;
    EXPECT_EQ(DosGetNamedSharedMem(&q, "\\SHAREMEM\\FIRST", PAG_READ), ERROR_FILE_NOT_FOUND);
    pm::DosSessionEnd();
    pm::SessionDetach(true);
    pm::SetSessionName(first);
    pm::RemoveSessionObjects();  // what the first session left
}

// A desktop killed outright leaves its objects behind; the next desktop of the same name
// removes them as it starts, and its programs allocate the same names again (the names of
// one instance of a session are not those of another).
TEST(SharedMemSessions, ADesktopKilledWithItsMemoryDoesNotBreakTheNextOfItsName) {
    std::string session = dostest::UniqueSessionName();
    pm::SetSessionName(session);
    setenv("PM_SESSION", session.c_str(), 1);
    auto startShell = [&] {
        pid_t pid = fork();
        if (pid == 0) {
            std::string shell = dostest::BinDir() + "/pmshell";
            execl(shell.c_str(), "pmshell", "--headless", "--session", session.c_str(),
                  static_cast<char *>(nullptr));
            _exit(127);
        }
        return pid;
    };
    // Waits until the session of `shell` (not a segment left by an earlier one) is ready.
    auto waitReady = [](pid_t shell) {
        return pm::testing::Desktop::WaitUntil([&] {
            bool ready = pm::WaitForSessionReady(100) && pm::SessionHead()->shellPid == shell;
            pm::SessionDetach(false);
            return ready;
        });
    };
    pid_t first = startShell();
    ASSERT_TRUE(waitReady(first));
    {
        Helper a({"dos_helper"});
        ASSERT_FALSE(Value(a.Ask("alloc \\SHAREMEM\\KEPT 4096")).empty());
        ASSERT_FALSE(Value(a.Ask("alloc \\SHAREMEM\\TVXTABLE 4096")).empty());
        EXPECT_EQ(dostest::SharedMemObjects(), 2);
        kill(first, SIGKILL);
        waitpid(first, nullptr, 0);
        a.End(SIGKILL);
    }
    EXPECT_EQ(dostest::SharedMemObjects(), 2);  // nobody was left to remove them

    pid_t second = startShell();
    ASSERT_TRUE(waitReady(second));
    EXPECT_EQ(dostest::SharedMemObjects(), 0);
    {
        Helper b({"dos_helper"});
        EXPECT_FALSE(Value(b.Ask("alloc \\SHAREMEM\\KEPT 4096")).empty());
        EXPECT_FALSE(Value(b.Ask("alloc \\SHAREMEM\\TVXTABLE 4096")).empty());
        b.End(SIGKILL);
    }
    kill(second, SIGTERM);
    waitpid(second, nullptr, 0);
    pm::RemoveSessionObjects();
}

}  // namespace

namespace {

TEST_F(SharedMemReleaseTest, NothingIsAllocatedOnceTheSessionsMemoryIsEnded) {
    void *p = nullptr;
    ASSERT_EQ(DosAllocSharedMem(&p, "\\SHAREMEM\\BEFORE", 4096, kReadWrite), NO_ERROR);
    Helper late({"dos_helper"});
    ASSERT_EQ(Value(late.Ask("get \\SHAREMEM\\BEFORE")), dostest::Hex(p));
    pm::DosSessionEnd();
    EXPECT_EQ(SharedMemObjects(), 0);
    EXPECT_EQ(late.Ask("alloc \\SHAREMEM\\LATE 4096"),
              "err " + std::to_string(ERROR_INVALID_FUNCTION));
    EXPECT_EQ(late.Ask("get \\SHAREMEM\\BEFORE"), "err " + std::to_string(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(SharedMemObjects(), 0);
}

}  // namespace
