// Settings files on disk. Readers take no lock: a file is only ever replaced by rename, so
// a reader sees the old or the new contents, never a half-written file. Writers serialise
// on an flock of a lock file beside it and re-read the file under that lock, so processes
// that change different sections never lose each other's changes. Only regular files are
// used: a FIFO, device or directory in a profile's place (or its lock file's) is refused
// without blocking on it, and never replaced.
#include "settings/prf_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

namespace pm {
namespace {

// Creates a directory and its missing parents (mode 0700).
bool MakeDirectories(const std::string &dir) {
    if (dir.empty()) return false;
    struct stat st;
    if (stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    size_t slash = dir.find_last_of('/', dir.size() > 1 ? dir.size() - 2 : 0);
    if (slash != std::string::npos && slash > 0 && !MakeDirectories(dir.substr(0, slash)))
        return false;
    return mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST;
}

std::string ProfileDirectory() {
    const char *dir = getenv("PM_PROFILE_DIR");
    if (dir && *dir) return dir;
    const char *xdg = getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg == '/') return std::string(xdg) + "/pm";
    const char *home = getenv("HOME");
    if (!home || !*home) {
        struct passwd *pw = getpwuid(getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    if (!home || !*home) return {};
    return std::string(home) + "/.config/pm";
}

bool WriteAll(int fd, const std::string &s) {
    size_t done = 0;
    while (done < s.size()) {
        ssize_t n = write(fd, s.data() + done, s.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// Opens a file without waiting on it (a FIFO with no writer, a terminal) and keeps the
// descriptor only when it is a regular file; -1 otherwise, errno ENOENT when missing.
int OpenRegular(const std::string &path, int flags) {
    int fd = open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

class FileLock {
  public:
    explicit FileLock(const std::string &path) {
        fd_ = OpenRegular(path, O_RDWR | O_CREAT);
        if (fd_ < 0) return;
        while (flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                close(fd_);
                fd_ = -1;
                return;
            }
        }
    }
    ~FileLock() {
        if (fd_ >= 0) close(fd_);  // closing releases the lock
    }
    bool held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

}  // namespace

bool ProfilePath(const std::string &name, std::string &path) {
    if (name.empty()) return false;
    if (name.find('/') != std::string::npos) {
        path = name;
        return true;
    }
    std::string dir = ProfileDirectory();
    if (!MakeDirectories(dir)) return false;
    path = dir + "/" + name;
    return true;
}

bool ProfileRead(const std::string &path, ProfileData &data, bool *exists) {
    data.clear();
    if (exists) *exists = false;
    int fd = OpenRegular(path, O_RDONLY);
    if (fd < 0) return errno == ENOENT;
    if (exists) *exists = true;
    std::string text;
    char buf[65536];
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            close(fd);
            return false;
        }
        if (n == 0) break;
        text.append(buf, size_t(n));
    }
    close(fd);
    data = ParseProfileText(text);
    return true;
}

bool ProfileUpdate(const std::string &path, const std::function<bool(ProfileData &)> &change) {
    FileLock lock(path + ".lock");
    if (!lock.held()) return false;
    ProfileData data;
    bool exists = false;
    if (!ProfileRead(path, data, &exists)) return false;  // never replace what could not be read
    if (!change(data) && exists) return true;
    static std::atomic<unsigned> counter{0};
    std::string tmp = path + ".tmp." + std::to_string(getpid()) + "." + std::to_string(++counter);
    int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, FormatProfileText(data)) && fdatasync(fd) == 0;
    ok = close(fd) == 0 && ok;
    // What stands in the file's place now must still be a regular file (or nothing).
    struct stat st;
    if (ok && stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) ok = false;
    if (ok) ok = rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) unlink(tmp.c_str());
    return ok;
}

}  // namespace pm
