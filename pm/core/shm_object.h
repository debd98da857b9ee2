// The POSIX shared memory objects of the layer (the session segment, named shared memory,
// and through it the hook library's table): created exclusively, private to the user, and
// opened only when they are. Another user can make an object of any name in the shared
// directory, or hard-link one of theirs under a name of ours; such an object is refused,
// never joined, since whoever owns it could then reach into this user's programs.
#pragma once

#include <string>

namespace pm {

// Creates object `name` (mode 0600) that must not exist yet; the descriptor, or -1 with
// errno (EEXIST when the name is taken).
int CreateOwnObject(const std::string &name);
// Opens object `name` read-write (or read-only) if it is this user's own: a regular
// object owned by the calling user, of mode exactly 0600, with one link. -1 with errno
// ENOENT when there is none, EACCES with `why` set when it is refused.
int OpenOwnObject(const std::string &name, bool readOnly, std::string &why);
// Whether the object behind `fd` is this user's own as OpenOwnObject requires; else `why`.
bool IsOwnObject(int fd, std::string &why);

}  // namespace pm
