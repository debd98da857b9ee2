// The settings-file calls: strings, integers and data of any bytes, the deletions by NULL
// key and NULL value, the lists of applications and keys, where bare names lead, several
// processes writing one file at once, damaged files, and FIFOs, devices and folders in a
// profile's place.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#define INCL_WINSHELLDATA
#include <os2.h>

namespace {

std::string Slurp(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

class Prf : public testing::Test {
  protected:
    void SetUp() override {
        const testing::TestInfo *info = testing::UnitTest::GetInstance()->current_test_info();
        dir_ = testing::TempDir() + "prf_" + std::to_string(getpid()) + "_" + info->name();
        std::string cmd = "rm -rf '" + dir_ + "'";
        ASSERT_EQ(system(cmd.c_str()), 0);
        ASSERT_EQ(mkdir(dir_.c_str(), 0700), 0);
        setenv("PM_PROFILE_DIR", (dir_ + "/profiles").c_str(), 1);
    }
    void TearDown() override {
        std::string cmd = "rm -rf '" + dir_ + "'";
        (void)system(cmd.c_str());
    }
    std::string file(const char *name) const { return dir_ + "/profiles/" + name; }
    // Puts a file of the given bytes into the profile directory.
    void place(const std::string &name, const std::string &bytes) {
        mkdir((dir_ + "/profiles").c_str(), 0700);
        std::ofstream out(file(name.c_str()), std::ios::binary);
        out << bytes;
        ASSERT_TRUE(out.good());
    }
    std::string dir_;
};

}  // namespace

TEST_F(Prf, BareNameOpensInTheProfileDirectoryCreatedWhenMissing) {
    ASSERT_NE(access((dir_ + "/profiles").c_str(), F_OK), 0);
    HINI h = PrfOpenProfile(0, "TRAVEX.INI");
    ASSERT_NE(h, NULLHANDLE);
    struct stat st;
    EXPECT_EQ(stat(file("TRAVEX.INI").c_str(), &st), 0);
    EXPECT_TRUE(PrfWriteProfileString(h, "TRAVEX 1", "FONT", "10.System Monospaced"));
    EXPECT_NE(Slurp(file("TRAVEX.INI")).find("FONT=10.System Monospaced"), std::string::npos);
    EXPECT_TRUE(PrfCloseProfile(h));
    EXPECT_FALSE(PrfCloseProfile(h));
}

TEST_F(Prf, WithoutProfileDirTheConfigHomeAndThenHomeAreUsed) {
    unsetenv("PM_PROFILE_DIR");
    setenv("XDG_CONFIG_HOME", (dir_ + "/xdg").c_str(), 1);
    HINI h = PrfOpenProfile(0, "A.INI");
    ASSERT_NE(h, NULLHANDLE);
    EXPECT_EQ(access((dir_ + "/xdg/pm/A.INI").c_str(), F_OK), 0);
    PrfCloseProfile(h);
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", (dir_ + "/home").c_str(), 1);
    h = PrfOpenProfile(0, "B.INI");
    ASSERT_NE(h, NULLHANDLE);
    EXPECT_EQ(access((dir_ + "/home/.config/pm/B.INI").c_str(), F_OK), 0);
    PrfCloseProfile(h);
    // A name with a directory part is taken as it stands.
    std::string path = dir_ + "/home/explicit.ini";
    h = PrfOpenProfile(0, path.c_str());
    ASSERT_NE(h, NULLHANDLE);
    EXPECT_EQ(access(path.c_str(), F_OK), 0);
    PrfCloseProfile(h);
}

TEST_F(Prf, StringsAndIntegersReadBackAsWritten) {
    HINI h = PrfOpenProfile(0, "S.INI");
    ASSERT_NE(h, NULLHANDLE);
    ASSERT_TRUE(PrfWriteProfileString(h, "App", "LOG", "C:\\LOGS\\TRAVEX.LOG"));
    ASSERT_TRUE(PrfWriteProfileString(h, "App", "POS_X", "-12"));
    char buf[64];
    EXPECT_EQ(PrfQueryProfileString(h, "App", "LOG", "*.LOG", buf, sizeof buf), 19u);
    EXPECT_STREQ(buf, "C:\\LOGS\\TRAVEX.LOG");
    ULONG size = 0;
    EXPECT_TRUE(PrfQueryProfileSize(h, "App", "LOG", &size));
    EXPECT_EQ(size, 19u);  // the text and its zero byte
    EXPECT_EQ(PrfQueryProfileInt(h, "App", "POS_X", 99), -12);
    EXPECT_EQ(PrfQueryProfileInt(h, "App", "LOG", 99), 0);  // present but not a number
    EXPECT_EQ(PrfQueryProfileInt(h, "App", "NONE", 99), 99);
    // Missing keys give the default; a short buffer gets a cut, terminated text.
    EXPECT_EQ(PrfQueryProfileString(h, "App", "NONE", "*.LOG", buf, sizeof buf), 6u);
    EXPECT_STREQ(buf, "*.LOG");
    EXPECT_EQ(PrfQueryProfileString(h, "App", "LOG", nullptr, buf, 5), 5u);
    EXPECT_STREQ(buf, "C:\\L");
    EXPECT_FALSE(PrfQueryProfileSize(h, "App", "NONE", &size));
    EXPECT_EQ(size, 0u);
    PrfCloseProfile(h);
}

TEST_F(Prf, DataOfEveryByteRoundTripsThroughTheFile) {
    HINI h = PrfOpenProfile(0, "D.INI");
    ASSERT_NE(h, NULLHANDLE);
    std::string bytes;
    for (int i = 0; i < 512; ++i) bytes += char(i * 7);
    std::string app = "app [x] = \\ #;\n\x01\xfe";
    ASSERT_TRUE(PrfWriteProfileData(h, app.c_str(), "k=\n", bytes.data(), ULONG(bytes.size())));
    ASSERT_TRUE(PrfWriteProfileData(h, "empty", "zero", bytes.data(), 0));
    PrfCloseProfile(h);
    h = PrfOpenProfile(0, "D.INI");
    std::string back(600, '\0');
    ULONG len = ULONG(back.size());
    EXPECT_TRUE(PrfQueryProfileData(h, app.c_str(), "k=\n", back.data(), &len));
    ASSERT_EQ(len, bytes.size());
    back.resize(len);
    EXPECT_EQ(back, bytes);
    len = 10;
    EXPECT_FALSE(PrfQueryProfileData(h, app.c_str(), "k=\n", back.data(), &len));  // too small
    EXPECT_EQ(len, 10u);
    EXPECT_EQ(back.substr(0, 10), bytes.substr(0, 10));
    ULONG size = 1;
    EXPECT_TRUE(PrfQueryProfileSize(h, "empty", "zero", &size));
    EXPECT_EQ(size, 0u);
    PrfCloseProfile(h);
}

TEST_F(Prf, NullKeyDeletesTheApplicationAndNullValueTheKey) {
    HINI h = PrfOpenProfile(0, "X.INI");
    ASSERT_NE(h, NULLHANDLE);
    PrfWriteProfileString(h, "A", "k1", "1");
    PrfWriteProfileString(h, "A", "k2", "2");
    PrfWriteProfileString(h, "B", "k1", "1");
    EXPECT_TRUE(PrfWriteProfileString(h, "A", "k1", nullptr));
    EXPECT_EQ(PrfQueryProfileInt(h, "A", "k1", -1), -1);
    EXPECT_EQ(PrfQueryProfileInt(h, "A", "k2", -1), 2);
    EXPECT_TRUE(PrfWriteProfileData(h, "A", "k2", nullptr, 5));
    ULONG size = 0;
    EXPECT_FALSE(PrfQueryProfileSize(h, "A", nullptr, &size));  // its last key gone: A is gone
    EXPECT_TRUE(PrfWriteProfileString(h, "B", nullptr, "ignored"));
    EXPECT_FALSE(PrfQueryProfileSize(h, nullptr, nullptr, &size) && size > 1);
    PrfWriteProfileString(h, "C", "k", "v");
    EXPECT_TRUE(PrfWriteProfileData(h, "C", nullptr, nullptr, 0));
    EXPECT_EQ(PrfQueryProfileInt(h, "C", "k", 7), 7);
    EXPECT_FALSE(PrfWriteProfileString(h, nullptr, "k", "v"));
    PrfCloseProfile(h);
}

TEST_F(Prf, NullApplicationAndNullKeyListNames) {
    HINI h = PrfOpenProfile(0, "L.INI");
    PrfWriteProfileString(h, "Beta", "y", "1");
    PrfWriteProfileString(h, "Alpha", "x", "1");
    PrfWriteProfileString(h, "Alpha", "w", "1");
    char buf[64];
    ULONG n = PrfQueryProfileString(h, nullptr, nullptr, "", buf, sizeof buf);
    EXPECT_EQ(std::string(buf, n), std::string("Alpha\0Beta\0\0", 12));
    ULONG size = 0;
    EXPECT_TRUE(PrfQueryProfileSize(h, nullptr, nullptr, &size));
    EXPECT_EQ(size, 12u);
    n = PrfQueryProfileString(h, "Alpha", nullptr, "", buf, sizeof buf);
    EXPECT_EQ(std::string(buf, n), std::string("w\0x\0\0", 5));
    PrfCloseProfile(h);
}

TEST_F(Prf, PredefinedProfilesAndStaleHandles) {
    EXPECT_TRUE(PrfWriteProfileString(HINI_USERPROFILE, "U", "k", "user"));
    EXPECT_TRUE(PrfWriteProfileString(HINI_SYSTEMPROFILE, "U", "k", "system"));
    EXPECT_TRUE(PrfWriteProfileString(HINI_SYSTEMPROFILE, "S", "k", "only system"));
    char buf[32];
    PrfQueryProfileString(HINI_PROFILE, "U", "k", "", buf, sizeof buf);
    EXPECT_STREQ(buf, "user");
    PrfQueryProfileString(HINI_PROFILE, "S", "k", "", buf, sizeof buf);
    EXPECT_STREQ(buf, "only system");
    EXPECT_NE(Slurp(file("USER.INI")).find("k=user"), std::string::npos);
    EXPECT_FALSE(PrfCloseProfile(HINI_USERPROFILE));
    HINI h = PrfOpenProfile(0, "P.INI");
    ASSERT_TRUE(PrfCloseProfile(h));
    EXPECT_FALSE(PrfWriteProfileString(h, "A", "k", "v"));
    EXPECT_EQ(PrfQueryProfileInt(h, "A", "k", 5), 5);
    EXPECT_EQ(PrfOpenProfile(0, ""), NULLHANDLE);
    EXPECT_EQ(PrfOpenProfile(0, nullptr), NULLHANDLE);
}

TEST_F(Prf, ProcessesWritingDifferentSectionsAtOnceLoseNothing) {
    constexpr int kProcesses = 6, kWrites = 200;
    ASSERT_NE(PrfOpenProfile(0, "SHARED.INI"), NULLHANDLE);
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            HINI h = PrfOpenProfile(0, "SHARED.INI");
            bool ok = h != NULLHANDLE;
            std::string app = "process " + std::to_string(p);
            for (int i = 0; ok && i < kWrites; ++i) {
                std::string key = "key" + std::to_string(i), value = std::to_string(p * 100000 + i);
                ok = PrfWriteProfileString(h, app.c_str(), key.c_str(), value.c_str());
                // Rewriting the section's counter keeps one key under constant change.
                ok = ok &&
                     PrfWriteProfileString(h, app.c_str(), "count", std::to_string(i + 1).c_str());
            }
            _exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    HINI h = PrfOpenProfile(0, "SHARED.INI");
    for (int p = 0; p < kProcesses; ++p) {
        std::string app = "process " + std::to_string(p);
        EXPECT_EQ(PrfQueryProfileInt(h, app.c_str(), "count", -1), kWrites) << app;
        for (int i = 0; i < kWrites; ++i) {
            std::string key = "key" + std::to_string(i);
            ASSERT_EQ(PrfQueryProfileInt(h, app.c_str(), key.c_str(), -1), p * 100000 + i)
                << app << key;
        }
    }
    PrfCloseProfile(h);
}

TEST_F(Prf, ReadersDuringWritesAlwaysSeeACompleteFile) {
    HINI h = PrfOpenProfile(0, "BUSY.INI");
    ASSERT_NE(h, NULLHANDLE);
    ASSERT_TRUE(PrfWriteProfileString(h, "stable", "k", "always here"));
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        HINI w = PrfOpenProfile(0, "BUSY.INI");
        bool ok = w != NULLHANDLE;
        std::string filler(2000, 'f');
        for (int i = 0; ok && i < 300; ++i)
            ok = PrfWriteProfileString(w, "busy", ("k" + std::to_string(i % 20)).c_str(),
                                       (filler + std::to_string(i)).c_str());
        _exit(ok ? 0 : 1);
    }
    int misses = 0, reads = 0;
    for (;;) {
        char buf[32];
        PrfQueryProfileString(h, "stable", "k", "", buf, sizeof buf);
        ++reads;
        if (std::string(buf) != "always here") ++misses;
        int status = 0;
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            break;
        }
    }
    EXPECT_EQ(misses, 0) << "of " << reads << " reads";
    // Nothing is left behind but the file and its lock file.
    std::string cmd = "ls '" + dir_ + "/profiles' | grep -c tmp > /dev/null";
    EXPECT_NE(system(cmd.c_str()), 0);
    PrfCloseProfile(h);
}

TEST_F(Prf, DamagedFilesAreReadAsFarAsPossibleAndKeptByTheNextWrite) {
    struct Case {
        std::string text;
        const char *readable;  // a section that must survive, or nullptr
    };
    std::string noise;
    for (int i = 0; i < 4096; ++i) noise += char((i * 131 + 7) & 0xff);
    const Case cases[] = {
        {noise, nullptr},
        {"[good]\nk=v\n" + noise + "\n[also]\nk=w\n", "also"},
        {"[good]\nk=\\x4", nullptr},
        {"[good]\nk=v\n[broken\\q]\nk=v\n", "good"},
        {std::string(1 << 20, '['), nullptr},
        {"[good]\nk=v\n" + std::string(200000, 'x') + "\n", "good"},
    };
    int n = 0;
    for (const Case &c : cases) {
        std::string name = "DAMAGED" + std::to_string(n++) + ".INI";
        place(name, c.text);
        HINI h = PrfOpenProfile(0, name.c_str());
        ASSERT_NE(h, NULLHANDLE) << name;
        char buf[16];
        if (c.readable) {
            EXPECT_GT(PrfQueryProfileString(h, c.readable, "k", "", buf, sizeof buf), 1u) << name;
        }
        ULONG size = 0;
        PrfQueryProfileSize(h, nullptr, nullptr, &size);
        ASSERT_TRUE(PrfWriteProfileString(h, "new", "k", "v")) << name;
        if (c.readable) {
            EXPECT_GT(PrfQueryProfileString(h, c.readable, "k", "", buf, sizeof buf), 1u) << name;
        }
        EXPECT_EQ(PrfQueryProfileString(h, "new", "k", "", buf, sizeof buf), 2u);
        PrfCloseProfile(h);
    }
}

TEST_F(Prf, AFileThatCannotBeReadIsNeverReplaced) {
    place("OTHER", "");
    ASSERT_EQ(mkdir(file("DIR.INI").c_str(), 0700), 0);
    EXPECT_EQ(PrfOpenProfile(0, "DIR.INI"), NULLHANDLE);
    struct stat st;
    ASSERT_EQ(stat(file("DIR.INI").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // A write through a name whose file cannot be read fails and leaves it alone.
    ASSERT_EQ(mkdir(file("USER.INI").c_str(), 0700), 0);
    EXPECT_FALSE(PrfWriteProfileString(HINI_USERPROFILE, "A", "k", "v"));
    ASSERT_EQ(stat(file("USER.INI").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}

namespace {

// The kind of what stands at `path` (not following a link), 0 when nothing does.
mode_t KindAt(const std::string &path) {
    struct stat st;
    return lstat(path.c_str(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

// Whether a replacement of the profile directory's files was left behind.
bool TemporaryFilesLeft(const std::string &dir) {
    std::string cmd = "ls -a '" + dir + "' | grep -q tmp";
    return system(cmd.c_str()) == 0;
}

}  // namespace

TEST_F(Prf, FifosDevicesAndLinksToThemAreRefusedWithoutBlockingAndLeftAlone) {
    std::string fifo = dir_ + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    place("OTHER", "");
    struct Case {
        std::string profile;  // the name given to PrfOpenProfile
        std::string placed;   // what is put in the profile directory: the file or its lock
        const char *target;   // the link's target, or nullptr for a FIFO of its own
    };
    const Case cases[] = {
        {"FIFO.INI", "FIFO.INI", nullptr},
        {"LINK.INI", "LINK.INI", "../fifo"},
        {"ZERO.INI", "ZERO.INI", "/dev/zero"},
        {"LOCKFIFO.INI", "LOCKFIFO.INI.lock", nullptr},
        {"LOCKNULL.INI", "LOCKNULL.INI.lock", "/dev/null"},
        {fifo, "", nullptr},
    };
    for (const Case &c : cases) {
        std::string placed = c.placed.empty() ? fifo : file(c.placed.c_str());
        if (!c.placed.empty()) {
            if (c.target)
                ASSERT_EQ(symlink(c.target, placed.c_str()), 0) << placed;
            else
                ASSERT_EQ(mkfifo(placed.c_str(), 0600), 0) << placed;
        }
        mode_t kind = KindAt(placed);
        EXPECT_EQ(PrfOpenProfile(0, c.profile.c_str()), NULLHANDLE) << c.profile;
        EXPECT_EQ(KindAt(placed), kind) << c.profile;
        if (c.placed != c.profile && !c.placed.empty()) {  // refused at the lock: nothing made
            EXPECT_EQ(KindAt(file(c.profile.c_str())), 0u) << c.profile;
        }
    }
    EXPECT_EQ(KindAt(fifo), mode_t(S_IFIFO));
    EXPECT_FALSE(TemporaryFilesLeft(dir_ + "/profiles"));
}

TEST_F(Prf, ProfilesThatBecomeFifosAreNeitherReadNorReplaced) {
    // The user profile is a FIFO: writes to it fail, queries go on to the system profile.
    place("USER.INI", "");
    ASSERT_EQ(unlink(file("USER.INI").c_str()), 0);
    ASSERT_EQ(mkfifo(file("USER.INI").c_str(), 0600), 0);
    EXPECT_FALSE(PrfWriteProfileString(HINI_USERPROFILE, "A", "k", "user"));
    ASSERT_TRUE(PrfWriteProfileString(HINI_SYSTEMPROFILE, "A", "k", "system"));
    char buf[16];
    EXPECT_EQ(PrfQueryProfileString(HINI_PROFILE, "A", "k", "", buf, sizeof buf), 7u);
    EXPECT_STREQ(buf, "system");
    EXPECT_EQ(PrfQueryProfileInt(HINI_USERPROFILE, "A", "k", 5), 5);
    EXPECT_EQ(KindAt(file("USER.INI")), mode_t(S_IFIFO));
    // An open profile whose file is replaced by a FIFO: reads find nothing, writes fail.
    HINI h = PrfOpenProfile(0, "LATER.INI");
    ASSERT_NE(h, NULLHANDLE);
    ASSERT_TRUE(PrfWriteProfileString(h, "A", "k", "v"));
    ASSERT_EQ(unlink(file("LATER.INI").c_str()), 0);
    ASSERT_EQ(mkfifo(file("LATER.INI").c_str(), 0600), 0);
    EXPECT_EQ(PrfQueryProfileString(h, "A", "k", "none", buf, sizeof buf), 5u);
    EXPECT_STREQ(buf, "none");
    ULONG size = 1;
    EXPECT_FALSE(PrfQueryProfileSize(h, nullptr, nullptr, &size));
    EXPECT_FALSE(PrfWriteProfileString(h, "A", "k", "w"));
    EXPECT_FALSE(PrfWriteProfileString(h, "A", nullptr, nullptr));
    EXPECT_EQ(KindAt(file("LATER.INI")), mode_t(S_IFIFO));
    EXPECT_FALSE(TemporaryFilesLeft(dir_ + "/profiles"));
    PrfCloseProfile(h);
    // A missing file is still created.
    ASSERT_EQ(unlink(file("LATER.INI").c_str()), 0);
    h = PrfOpenProfile(0, "LATER.INI");
    ASSERT_NE(h, NULLHANDLE);
    EXPECT_EQ(KindAt(file("LATER.INI")), mode_t(S_IFREG));
    EXPECT_TRUE(PrfWriteProfileString(h, "A", "k", "x"));
    PrfCloseProfile(h);
}
