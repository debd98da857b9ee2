// The file dialog's paths: the start of a FILEDLG, resolving typed names, listing a directory.
#include "dialogs/filedlg_paths.h"

#include <dirent.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>

namespace pm::dialogs {
namespace {

bool IsDirectory(const std::string &path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

bool HasWildcards(const std::string &text) {
    return text.find_first_of("*?") != std::string::npos;
}

std::string Resolve(const std::string &directory, const std::string &path) {
    std::string whole;
    if (path.empty() || path[0] != '/') {
        whole = directory;
        whole += '/';
    }
    whole += path;
    std::vector<std::string> parts;
    size_t at = 0;
    while (at <= whole.size()) {
        size_t end = whole.find('/', at);
        if (end == std::string::npos) end = whole.size();
        std::string part = whole.substr(at, end - at);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        at = end + 1;
    }
    std::string out;
    for (const std::string &p : parts) {
        out += '/';
        out += p;
    }
    return out.empty() ? "/" : out;
}

FileDlgStart StartOf(const std::string &fullFile, const std::string &cwd) {
    FileDlgStart s;
    s.directory = Resolve(cwd, ".");
    if (fullFile.empty()) return s;
    std::string whole = Resolve(cwd, fullFile);
    if (!HasWildcards(fullFile) && IsDirectory(whole)) {
        s.directory = whole;
        return s;
    }
    size_t slash = whole.rfind('/');
    s.directory = slash == 0 ? "/" : whole.substr(0, slash);
    std::string last = whole.substr(slash + 1);
    if (HasWildcards(last))
        s.mask = last;
    else
        s.name = last;
    return s;
}

DirectoryListing ListDirectory(const std::string &directory, const std::string &mask) {
    DirectoryListing out;
    DIR *d = opendir(directory.c_str());
    if (!d) return out;
    while (dirent *e = readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        std::string path = directory;
        if (path != "/") path += '/';
        path += name;
        if (IsDirectory(path)) {
            out.directories.push_back(name);
        } else if (fnmatch(mask.c_str(), name.c_str(), FNM_CASEFOLD) == 0) {
            out.files.push_back(name);
        }
    }
    closedir(d);
    std::sort(out.directories.begin(), out.directories.end());
    std::sort(out.files.begin(), out.files.end());
    if (directory != "/") out.directories.insert(out.directories.begin(), "..");
    return out;
}

}  // namespace pm::dialogs
