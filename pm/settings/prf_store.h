// Settings files on disk: where a profile name leads, reading a file as it stands, and the
// locked read-modify-write that every change goes through.
#pragma once

#include <functional>
#include <string>

#include "settings/prf_text.h"

namespace pm {

// The file of a profile name: a bare name lies in the profile directory (created when
// missing), a name with a '/' is used as given. False when no directory can be found.
bool ProfilePath(const std::string &name, std::string &path);
// Reads and parses the file; a missing file is empty. False when it exists but cannot be
// read or is not a regular file. `exists`, when given, tells whether there was a file.
bool ProfileRead(const std::string &path, ProfileData &data, bool *exists = nullptr);
// Applies `change` to the file's contents while holding the file's lock (flock on
// path.lock), then replaces the file atomically. `change` returns false to leave it as it is.
bool ProfileUpdate(const std::string &path, const std::function<bool(ProfileData &)> &change);

}  // namespace pm
