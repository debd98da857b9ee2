// Reading the files a resource script names: the script itself, its headers, images and
// data files all come through one reader, which takes only regular files and reads at most
// kMaxFileSize + 1 bytes of one, so no file can make pmrc read without end.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace pmrc {

// The largest file pmrc reads (script, header, image or data file).
constexpr size_t kMaxFileSize = size_t(64) << 20;

enum class ReadStatus {
    Read,        // content holds the whole file
    Missing,     // no such file: a search may go on to its next place
    NotRegular,  // a directory, device, FIFO or socket
    TooLarge,    // more than kMaxFileSize bytes
    Failed,      // it exists but cannot be read (permissions, an I/O error)
};

// Reads a whole file into content.
using FileReader = std::function<ReadStatus(const std::string &path, std::string &content)>;

// The reader pmrc uses: opens without blocking (a FIFO cannot hold it up), refuses what is
// not a regular file, and stops after kMaxFileSize + 1 bytes.
ReadStatus ReadFileFromDisk(const std::string &path, std::string &content);

// Reads through `reader` (none reads nothing), holding whatever reader it is to the limit.
ReadStatus ReadThrough(const FileReader &reader, const std::string &path, std::string &content);

// Why a file could not be read, for the statuses that say more than "cannot read" ("" for
// the others).
std::string ReadFailureReason(ReadStatus status);
// The script error for a file named `name` that could not be read.
std::string ReadFailureMessage(ReadStatus status, const std::string &name);

}  // namespace pmrc
