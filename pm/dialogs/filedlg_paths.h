// The file dialog's view of the file system: where a FILEDLG's szFullFile starts the dialog
// (directory, mask, name), what a directory lists, and the absolute name a typed text means.
#pragma once

#include <string>
#include <vector>

namespace pm::dialogs {

struct FileDlgStart {
    std::string directory;  // absolute, without a trailing '/' (but "/" itself)
    std::string mask{"*"};  // "*" when none was given
    std::string name;       // a file name given without a mask, or empty
};
// Splits szFullFile ("*.LOG", "/a/b/*.PRO", "/a/b/file.txt", "sub/x", "") against `cwd`.
FileDlgStart StartOf(const std::string &fullFile, const std::string &cwd);

// `path` made absolute against `directory`, with "." and ".." resolved.
std::string Resolve(const std::string &directory, const std::string &path);
bool HasWildcards(const std::string &text);

struct DirectoryListing {
    std::vector<std::string> directories;  // ".." first unless at "/", then sorted
    std::vector<std::string> files;        // matching the mask (case blind), sorted
};
DirectoryListing ListDirectory(const std::string &directory, const std::string &mask);

}  // namespace pm::dialogs
