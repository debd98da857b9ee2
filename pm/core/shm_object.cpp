// Creating and opening the layer's shared memory objects with the ownership checks.
#include "core/shm_object.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pm {

int CreateOwnObject(const std::string &name) {
    return shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
}

bool IsOwnObject(int fd, std::string &why) {
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        why = "it cannot be examined";
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        why = "it is not a shared memory object";
    } else if (st.st_uid != geteuid()) {
        why = "it belongs to another user (uid " + std::to_string(st.st_uid) + ")";
    } else if ((st.st_mode & 07777) != 0600) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
        why = std::string("its mode is ") + mode + ", not 0600";
    } else if (st.st_nlink != 1) {
        why = "it has " + std::to_string(st.st_nlink) + " links";
    } else {
        return true;
    }
    return false;
}

int OpenOwnObject(const std::string &name, bool readOnly, std::string &why) {
    int fd = shm_open(name.c_str(), (readOnly ? O_RDONLY : O_RDWR) | O_NOFOLLOW, 0);
    if (fd < 0) return -1;
    if (!IsOwnObject(fd, why)) {
        close(fd);
        errno = EACCES;
        return -1;
    }
    return fd;
}

}  // namespace pm
