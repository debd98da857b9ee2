// The settings-file calls. A profile handle names a file; every query reads the file as it
// stands and every write is a locked read-modify-write of it, so handles held by several
// processes (or threads) always agree. No desktop session is needed.
#include <algorithm>
#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

#define INCL_WINSHELLDATA
#include <os2.h>

#include "core/handles.h"
#include "settings/prf_store.h"

namespace pm {
namespace {

constexpr const char *kUserProfile = "USER.INI";
constexpr const char *kSystemProfile = "SYSTEM.INI";
constexpr unsigned kMaxOpen = 4096;

// The process's open profiles. A handle is MakeHandle(HandleKind::Settings, generation,
// slot); it never equals HINI_PROFILE, HINI_USERPROFILE or HINI_SYSTEMPROFILE.
struct OpenProfiles {
    std::mutex lock;
    struct Slot {
        bool used = false;
        uint32_t generation = 1;  // advanced when the profile is closed
        std::string path;
    };
    std::vector<Slot> slots;

    // The open slot of a handle (lock held), or nullptr for a stale or foreign one.
    Slot *Live(HINI hini) {
        int slot = SlotOfHandle(HandleKind::Settings, hini, static_cast<uint32_t>(slots.size()));
        if (slot < 0) return nullptr;
        Slot &s = slots[slot];
        return s.used && HandleMatches(HandleKind::Settings, hini, s.generation) ? &s : nullptr;
    }
};

OpenProfiles &Profiles() {
    static OpenProfiles *open = new OpenProfiles;
    return *open;
}

// The files a handle stands for, in query order; empty for an invalid handle.
std::vector<std::string> FilesOf(HINI hini) {
    std::vector<std::string> files;
    std::string path;
    if (hini == HINI_PROFILE || hini == HINI_USERPROFILE || hini == HINI_SYSTEMPROFILE) {
        if (hini != HINI_SYSTEMPROFILE && ProfilePath(kUserProfile, path)) files.push_back(path);
        if (hini != HINI_USERPROFILE && ProfilePath(kSystemProfile, path)) files.push_back(path);
        return files;
    }
    OpenProfiles &open = Profiles();
    std::lock_guard<std::mutex> hold(open.lock);
    if (const OpenProfiles::Slot *s = open.Live(hini)) files.push_back(s->path);
    return files;
}

// The file a write through `hini` changes.
std::optional<std::string> WriteTarget(HINI hini) {
    std::vector<std::string> files = FilesOf(hini);
    if (files.empty()) return std::nullopt;
    return files.front();
}

std::string NameList(const std::vector<std::string> &names) {
    std::string list;
    for (const std::string &n : names) {
        list += n;
        list += '\0';
    }
    list += '\0';
    return list;
}

// What a query asks for: a value, the application list or the key list; nothing when absent.
std::optional<std::string> Lookup(HINI hini, PCSZ pszApp, PCSZ pszKey) {
    std::vector<std::string> files = FilesOf(hini);
    if (files.empty()) return std::nullopt;
    std::vector<std::string> names;
    bool listed = false;
    for (const std::string &file : files) {
        ProfileData data;
        if (!ProfileRead(file, data)) continue;
        if (!pszApp) {
            for (const auto &section : data) names.push_back(section.first);
            listed = true;
            continue;
        }
        auto app = data.find(pszApp);
        if (app == data.end()) continue;
        if (!pszKey) {
            for (const auto &key : app->second) names.push_back(key.first);
            listed = true;
            continue;
        }
        auto key = app->second.find(pszKey);
        if (key != app->second.end()) return key->second;
    }
    if (!listed) return std::nullopt;
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return NameList(names);
}

bool Write(HINI hini, PCSZ pszApp, PCSZ pszKey, const char *data, size_t size, bool remove) {
    if (!pszApp || !*pszApp || (pszKey && !*pszKey)) return FALSE;
    std::optional<std::string> file = WriteTarget(hini);
    if (!file) return FALSE;
    std::string app(pszApp);
    std::optional<std::string> key;
    if (pszKey) key = pszKey;
    std::string value = data ? std::string(data, size) : std::string();
    return ProfileUpdate(*file,
                         [&](ProfileData &d) {
                             if (!key)
                                 return d.erase(app) > 0;  // a NULL key deletes the application
                             if (remove) {
                                 auto it = d.find(app);
                                 if (it == d.end() || it->second.erase(*key) == 0) return false;
                                 if (it->second.empty()) d.erase(it);
                                 return true;
                             }
                             ProfileSection &section = d[app];
                             auto it = section.find(*key);
                             if (it != section.end() && it->second == value)
                                 return false;  // already so
                             section[*key] = value;
                             return true;
                         })
               ? TRUE
               : FALSE;
}

}  // namespace
}  // namespace pm

using namespace pm;

PMAPI HINI APIENTRY PrfOpenProfile(HAB, PCSZ pszFileName) {
    if (!pszFileName || !*pszFileName) return NULLHANDLE;
    std::string path;
    if (!ProfilePath(pszFileName, path)) return NULLHANDLE;
    // The file must be readable, and is created (empty) when missing.
    ProfileData data;
    if (!ProfileRead(path, data)) return NULLHANDLE;
    if (!ProfileUpdate(path, [](ProfileData &) { return false; })) return NULLHANDLE;
    OpenProfiles &open = Profiles();
    std::lock_guard<std::mutex> hold(open.lock);
    size_t slot = 0;
    while (slot < open.slots.size() && open.slots[slot].used) ++slot;
    if (slot >= kMaxOpen) return NULLHANDLE;
    if (slot == open.slots.size()) open.slots.emplace_back();
    OpenProfiles::Slot &s = open.slots[slot];
    s.used = true;
    s.path = path;
    return MakeHandle(HandleKind::Settings, s.generation, static_cast<uint32_t>(slot));
}

PMAPI BOOL APIENTRY PrfCloseProfile(HINI hini) {
    if (hini == HINI_PROFILE || hini == HINI_USERPROFILE || hini == HINI_SYSTEMPROFILE)
        return FALSE;
    OpenProfiles &open = Profiles();
    std::lock_guard<std::mutex> hold(open.lock);
    OpenProfiles::Slot *s = open.Live(hini);
    if (!s) return FALSE;
    s->used = false;
    s->generation = NextGen(HandleKind::Settings, s->generation);
    s->path.clear();
    return TRUE;
}

PMAPI ULONG APIENTRY PrfQueryProfileString(HINI hini, PCSZ pszApp, PCSZ pszKey, PCSZ pszDefault,
                                           PVOID pBuffer, ULONG cchBufferMax) {
    if (!pBuffer || cchBufferMax == 0) return 0;
    char *out = static_cast<char *>(pBuffer);
    std::optional<std::string> value = Lookup(hini, pszApp, pszKey);
    if (!value) {
        if (!pszDefault) {
            out[0] = '\0';
            return 0;
        }
        value = std::string(pszDefault) + '\0';
    }
    // A stored string ends with its zero byte; data without one is given one.
    if (value->empty() || value->back() != '\0') *value += '\0';
    size_t n = std::min<size_t>(value->size(), cchBufferMax);
    std::memcpy(out, value->data(), n);
    out[n - 1] = '\0';
    return ULONG(n);
}

PMAPI LONG APIENTRY PrfQueryProfileInt(HINI hini, PCSZ pszApp, PCSZ pszKey, LONG sDefault) {
    if (!pszApp || !pszKey) return sDefault;
    std::optional<std::string> value = Lookup(hini, pszApp, pszKey);
    if (!value) return sDefault;
    const char *p = value->c_str();
    while (*p == ' ' || *p == '\t') ++p;
    bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    int64_t v = 0;
    while (*p >= '0' && *p <= '9') {
        v = v * 10 + (*p++ - '0');
        if (v > (int64_t(1) << 32)) break;
    }
    return LONG(uint32_t(negative ? -v : v));
}

PMAPI BOOL APIENTRY PrfQueryProfileSize(HINI hini, PCSZ pszApp, PCSZ pszKey, PULONG pulReqLen) {
    if (!pulReqLen) return FALSE;
    std::optional<std::string> value = Lookup(hini, pszApp, pszKey);
    *pulReqLen = value ? ULONG(value->size()) : 0;
    return value ? TRUE : FALSE;
}

PMAPI BOOL APIENTRY PrfQueryProfileData(HINI hini, PCSZ pszApp, PCSZ pszKey, PVOID pBuffer,
                                        PULONG pulBufferLength) {
    if (!pulBufferLength) return FALSE;
    std::optional<std::string> value = Lookup(hini, pszApp, pszKey);
    if (!value || (!pBuffer && *pulBufferLength > 0)) {
        *pulBufferLength = 0;
        return FALSE;
    }
    size_t n = std::min<size_t>(value->size(), *pulBufferLength);
    if (n) std::memcpy(pBuffer, value->data(), n);
    *pulBufferLength = ULONG(n);
    return n == value->size() ? TRUE : FALSE;  // FALSE when the buffer was too small
}

PMAPI BOOL APIENTRY PrfWriteProfileString(HINI hini, PCSZ pszApp, PCSZ pszKey, PCSZ pszData) {
    return Write(hini, pszApp, pszKey, pszData, pszData ? std::strlen(pszData) + 1 : 0, !pszData);
}

PMAPI BOOL APIENTRY PrfWriteProfileData(HINI hini, PCSZ pszApp, PCSZ pszKey, PVOID pData,
                                        ULONG cchDataLen) {
    return Write(hini, pszApp, pszKey, static_cast<const char *>(pData), pData ? cchDataLen : 0,
                 !pData);
}
