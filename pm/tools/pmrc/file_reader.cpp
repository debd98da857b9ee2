// The one reader of files for pmrc: regular files only, opened without blocking and read
// no further than one byte past the size limit, whatever the file claims or keeps giving.
#include "file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace pmrc {
namespace {

class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) close(fd_);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

ReadStatus ReadFileFromDisk(const std::string &path, std::string &content) {
    content.clear();
    // No file has a name with a zero byte; the system call would see a shorter name.
    if (path.empty() || path.find('\0') != std::string::npos) return ReadStatus::Missing;
    Descriptor fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0)
        return errno == ENOENT || errno == ENOTDIR ? ReadStatus::Missing : ReadStatus::Failed;
    struct stat st;
    if (fstat(fd.get(), &st) != 0) return ReadStatus::Failed;
    if (!S_ISREG(st.st_mode)) return ReadStatus::NotRegular;
    constexpr size_t kBound = kMaxFileSize + 1;  // one byte more tells a file that is too large
    std::string data;
    data.reserve(std::min<size_t>(st.st_size > 0 ? size_t(st.st_size) + 1 : 0, kBound));
    char buf[65536];
    while (data.size() < kBound) {
        ssize_t n = read(fd.get(), buf, std::min(sizeof buf, kBound - data.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return ReadStatus::Failed;
        if (n == 0) break;
        data.append(buf, size_t(n));
    }
    if (data.size() > kMaxFileSize) return ReadStatus::TooLarge;
    content = std::move(data);
    return ReadStatus::Read;
}

ReadStatus ReadThrough(const FileReader &reader, const std::string &path, std::string &content) {
    if (!reader) return ReadStatus::Missing;
    ReadStatus status = reader(path, content);
    if (status == ReadStatus::Read && content.size() > kMaxFileSize) return ReadStatus::TooLarge;
    return status;
}

std::string ReadFailureReason(ReadStatus status) {
    if (status == ReadStatus::NotRegular) return "not a regular file";
    if (status == ReadStatus::TooLarge)
        return "larger than " + std::to_string(kMaxFileSize >> 20) + " MiB";
    return {};
}

std::string ReadFailureMessage(ReadStatus status, const std::string &name) {
    std::string reason = ReadFailureReason(status);
    return "cannot read file " + name + (reason.empty() ? "" : ": " + reason);
}

}  // namespace pmrc
