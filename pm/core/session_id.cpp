// Session identity: the session name of this process and the names and addresses of the
// shared memory that every process of that session maps.
#include "core/session_id.h"

#include "core/quoted.h"

#include <cstdlib>
#include <mutex>
#include <unistd.h>

namespace pm {

namespace {
std::mutex g_nameMutex;
std::string g_name;
bool g_nameSet = false;
const char *g_nameSource = "the program";
}  // namespace

bool IsValidSessionName(const std::string &name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '-' || c == '_' || c == '.';
        if (!ok) return false;
    }
    return true;
}

const std::string &SessionName() {
    std::lock_guard<std::mutex> lock(g_nameMutex);
    if (!g_nameSet) {
        const char *env = std::getenv("PM_SESSION");
        g_name = env ? env : "default";
        g_nameSource = env ? "PM_SESSION" : "the default";
        g_nameSet = true;
    }
    return g_name;
}

void SetSessionName(const std::string &name) {
    std::lock_guard<std::mutex> lock(g_nameMutex);
    g_name = name;
    g_nameSource = "the program";
    g_nameSet = true;
}

std::string SessionNameProblem(const std::string &name, const char *source) {
    if (IsValidSessionName(name)) return std::string();
    return std::string("invalid session name ") + Quoted(name) + " in " + source +
           ": a name is 1 to 64 letters, digits, '-', '_' and '.'";
}

std::string SessionNameProblem() {
    const std::string &name = SessionName();
    std::lock_guard<std::mutex> lock(g_nameMutex);
    return SessionNameProblem(name, g_nameSource);
}

std::string SessionObjectName(const char *part) {
    return "/pm." + std::to_string(static_cast<unsigned long>(getuid())) + "." + SessionName() +
           "~" + part;
}

uintptr_t SessionBaseAddress() {
    const char *env = std::getenv("PM_SESSION_ADDRESS");
    if (env && *env) {
        char *end = nullptr;
        unsigned long long v = std::strtoull(env, &end, 16);
        if (end && *end == '\0' && v != 0) return static_cast<uintptr_t>(v);
    }
    return kDefaultSessionAddress;
}

}  // namespace pm
