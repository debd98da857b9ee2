// Resource access: the directories that pmrc-generated sources register from their images,
// and DosGetResource / DosFreeResource / DosQueryResourceSize over them. hmod 0 is the
// program file; a module is found through the base address of its loaded image.
#include <dlfcn.h>
#include <link.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <vector>

#define INCL_DOS
#include <os2.h>

#include "dos/module.h"

namespace pm {
namespace {

// One registered directory and the image it lies in.
struct Registered {
    const PMRESDIRECTORY *directory;
    const void *linkMap;   // the image's link map entry
    const void *fileBase;  // dladdr's base of the image
    uintptr_t loadBias;    // the image's l_addr
};

struct ResourceRegistry {
    std::mutex lock;
    std::vector<Registered> directories;
    std::map<const void *, unsigned> handedOut;  // resource address -> references
};

ResourceRegistry &Registry() {
    static ResourceRegistry *registry = new ResourceRegistry;  // outlives every image
    return *registry;
}

const void *MainProgramLinkMap() {
    static const void *main = [] {
        void *self = dlopen(nullptr, RTLD_NOW | RTLD_NOLOAD);
        struct link_map *lm = nullptr;
        if (self) {
            dlinfo(self, RTLD_DI_LINKMAP, &lm);
            dlclose(self);
        }
        return static_cast<const void *>(lm);
    }();
    return main;
}

// Whether a registered directory belongs to the image whose base is `base`.
bool InImage(const Registered &r, const void *base) {
    if (base == r.fileBase || reinterpret_cast<uintptr_t>(base) == r.loadBias) return true;
    Dl_info info;
    struct link_map *lm = nullptr;
    return dladdr1(base, &info, reinterpret_cast<void **>(&lm), RTLD_DL_LINKMAP) && lm == r.linkMap;
}

// Finds a resource; ERROR_INVALID_HANDLE when the module is not loaded in this process.
APIRET FindResource(HMODULE hmod, ULONG type, ULONG id, const PMRESENTRY *&found) {
    found = nullptr;
    const void *linkMap = nullptr;
    const void *base = nullptr;
    if (hmod == 0) {
        linkMap = MainProgramLinkMap();
    } else {
        base = ModuleBase(hmod);
        if (!base) return ERROR_INVALID_HANDLE;
    }
    ResourceRegistry &reg = Registry();
    std::lock_guard<std::mutex> hold(reg.lock);
    for (const Registered &r : reg.directories) {
        if (hmod == 0 ? r.linkMap != linkMap : !InImage(r, base)) continue;
        for (ULONG i = 0; i < r.directory->cEntries; ++i) {
            const PMRESENTRY &e = r.directory->paEntries[i];
            if (e.idType == type && e.idName == id) {
                found = &e;
                return NO_ERROR;
            }
        }
    }
    if (std::getenv("PM_TRACE"))
        std::fprintf(stderr, "pm: no resource of type %lu id %lu in module %lu\n",
                     static_cast<unsigned long>(type), static_cast<unsigned long>(id),
                     static_cast<unsigned long>(hmod));
    return ERROR_INVALID_PARAMETER;
}

}  // namespace
}  // namespace pm

using namespace pm;

PMAPI VOID APIENTRY PmRegisterResources(const PMRESDIRECTORY *pDirectory) {
    if (!pDirectory || pDirectory->ulMagic != PMRES_MAGIC || pDirectory->ulVersion != PMRES_VERSION)
        return;
    Registered r{pDirectory, nullptr, nullptr, 0};
    Dl_info info;
    struct link_map *lm = nullptr;
    if (dladdr1(pDirectory, &info, reinterpret_cast<void **>(&lm), RTLD_DL_LINKMAP)) {
        r.linkMap = lm;
        r.fileBase = info.dli_fbase;
        r.loadBias = lm ? lm->l_addr : 0;
    }
    ResourceRegistry &reg = Registry();
    std::lock_guard<std::mutex> hold(reg.lock);
    reg.directories.push_back(r);
}

PMAPI VOID APIENTRY PmUnregisterResources(const PMRESDIRECTORY *pDirectory) {
    ResourceRegistry &reg = Registry();
    std::lock_guard<std::mutex> hold(reg.lock);
    for (auto it = reg.directories.begin(); it != reg.directories.end(); ++it) {
        if (it->directory != pDirectory) continue;
        for (ULONG i = 0; i < pDirectory->cEntries; ++i)
            reg.handedOut.erase(pDirectory->paEntries[i].pData);
        reg.directories.erase(it);
        return;
    }
}

PMAPI APIRET APIENTRY DosGetResource(HMODULE hmod, ULONG idType, ULONG idName, PPVOID ppb) {
    if (!ppb) return ERROR_INVALID_PARAMETER;
    *ppb = nullptr;
    const PMRESENTRY *e = nullptr;
    APIRET rc = FindResource(hmod, idType, idName, e);
    if (rc != NO_ERROR) return rc;
    ResourceRegistry &reg = Registry();
    std::lock_guard<std::mutex> hold(reg.lock);
    ++reg.handedOut[e->pData];
    *ppb = const_cast<void *>(e->pData);
    return NO_ERROR;
}

PMAPI APIRET APIENTRY DosFreeResource(PVOID pb) {
    ResourceRegistry &reg = Registry();
    std::lock_guard<std::mutex> hold(reg.lock);
    auto it = reg.handedOut.find(pb);
    if (!pb || it == reg.handedOut.end()) return ERROR_INVALID_ACCESS;
    if (--it->second == 0) reg.handedOut.erase(it);
    return NO_ERROR;
}

PMAPI APIRET APIENTRY DosQueryResourceSize(HMODULE hmod, ULONG idType, ULONG idName,
                                           PULONG pulSize) {
    if (!pulSize) return ERROR_INVALID_PARAMETER;
    *pulSize = 0;
    const PMRESENTRY *e = nullptr;
    APIRET rc = FindResource(hmod, idType, idName, e);
    if (rc == NO_ERROR) *pulSize = e->cb;
    return rc;
}
