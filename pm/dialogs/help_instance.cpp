// Help instances: WinCreateHelpInstance finds and reads the help file (on HELP or beside the
// program), loads the help table (from a resource or from memory) and starts the help
// window; WinAssociateHelpInstance, WinQueryHelpInstance and WinDestroyHelpInstance keep
// the instances of this process and the windows they serve.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

#include "dialogs/help_manager.h"
#include "resources/resource_formats.h"

namespace pm::help {

namespace {

constexpr char kInstanceClass[] = "PM_HelpInstance";

std::mutex g_lock;
std::map<HWND, std::shared_ptr<Instance>> g_instances;  // by instance window
std::map<HWND, HWND> g_associations;                    // application window -> instance

bool Exists(const std::string &path) {
    return access(path.c_str(), R_OK) == 0;
}

std::string ProgramDirectory() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "";
    std::string s(buf, static_cast<size_t>(n));
    size_t slash = s.rfind('/');
    return slash == std::string::npos ? "" : s.substr(0, slash);
}

// The help file's path: a name with a '/' as it stands, else the first directory of HELP
// (';' or ':' separated) that has it, else the program's directory. Empty when none has it.
std::string FindHelpFile(const std::string &name) {
    if (name.empty()) return "";
    if (name.find('/') != std::string::npos) return Exists(name) ? name : "";
    if (const char *help = std::getenv("HELP")) {
        std::string list = help;
        size_t at = 0;
        while (at <= list.size()) {
            size_t end = list.find_first_of(";:", at);
            if (end == std::string::npos) end = list.size();
            std::string dir = list.substr(at, end - at);
            if (!dir.empty() && Exists(dir + "/" + name)) return dir + "/" + name;
            at = end + 1;
        }
    }
    std::string dir = ProgramDirectory();
    if (!dir.empty() && Exists(dir + "/" + name)) return dir + "/" + name;
    return "";
}

bool Trace() {
    return std::getenv("PM_TRACE") != nullptr;
}

// A subtable resource's items; false when it is missing or damaged.
bool LoadSubtable(HMODULE hmod, uint16_t id, TableEntry &entry) {
    PVOID p = nullptr;
    ULONG size = 0;
    if (DosQueryResourceSize(hmod, RT_HELPSUBTABLE, id, &size) ||
        DosGetResource(hmod, RT_HELPSUBTABLE, id, &p))
        return false;
    resfmt::HelpSubtableForm form;
    bool ok = resfmt::DecodeHelpSubtable(p, size, form);
    DosFreeResource(p);
    if (!ok || form.wordsPerItem < 2) return false;
    for (const auto &item : form.items)
        if (item.size() >= 2) entry.subitems.emplace_back(item[0], item[1]);
    return true;
}

// The help table of HELPINIT: resource form MAKEULONG(id, 0xFFFF), or a table in memory.
ULONG LoadTable(const HELPINIT &init, std::vector<TableEntry> &table) {
    auto raw = reinterpret_cast<uintptr_t>(init.phtHelpTable);
    if (!raw) return 0;
    auto low = static_cast<uint32_t>(raw);
    uint64_t high = static_cast<uint64_t>(raw) >> 32;
    if ((low >> 16) == 0xffff && (high == 0 || high == 0xffffffffu)) {
        auto id = static_cast<uint16_t>(low);
        PVOID p = nullptr;
        ULONG size = 0;
        HMODULE hmod = init.hmodHelpTableModule;
        if (DosQueryResourceSize(hmod, RT_HELPTABLE, id, &size) ||
            DosGetResource(hmod, RT_HELPTABLE, id, &p))
            return HMERR_HELPTABLE_UNDEFINE;
        resfmt::HelpTableForm form;
        bool ok = resfmt::DecodeHelpTable(p, size, form);
        DosFreeResource(p);
        if (!ok) return HMERR_HELPTABLE_UNDEFINE;
        for (const auto &item : form.items) {
            TableEntry e{item.window, item.subtable, item.extendedPanel, {}};
            if (item.subtable && !LoadSubtable(hmod, item.subtable, e))
                return HMERR_INVALID_HELPSUBITEM_SIZE;
            table.push_back(std::move(e));
        }
        return 0;
    }
    for (const HELPTABLE *t = init.phtHelpTable; t->idAppWindow; ++t) {
        TableEntry e{t->idAppWindow, 0, t->idExtPanel, {}};
        if (const USHORT *s = t->phstHelpSubTable) {
            USHORT words = s[0];
            if (words < 2) return HMERR_INVALID_HELPSUBITEM_SIZE;
            for (const USHORT *item = s + 1; *item; item += words)
                e.subitems.emplace_back(item[0], item[1]);
        }
        table.push_back(std::move(e));
    }
    return 0;
}

}  // namespace

const TableEntry *Instance::EntryFor(uint16_t windowId) const {
    for (const TableEntry &e : table)
        if (e.window == windowId) return &e;
    return nullptr;
}

HWND AssociatedWindow(HWND hwnd, HWND *instance) {
    for (int depth = 0; hwnd && WinIsWindow(0, hwnd) && depth < 1024; ++depth) {
        {
            std::lock_guard<std::mutex> hold(g_lock);
            auto it = g_associations.find(hwnd);
            if (it != g_associations.end()) {
                if (instance) *instance = it->second;
                return hwnd;
            }
        }
        HWND parent = WinQueryWindow(hwnd, QW_PARENT);
        if (parent == WinQueryDesktopWindow(0, 0) || parent == WinQueryObjectWindow(0)) parent = 0;
        hwnd = parent ? parent : WinQueryWindow(hwnd, QW_OWNER);
    }
    if (instance) *instance = 0;
    return 0;
}

std::shared_ptr<Instance> FindInstance(HWND hwndInstance) {
    std::lock_guard<std::mutex> hold(g_lock);
    auto it = g_instances.find(hwndInstance);
    return it == g_instances.end() ? nullptr : it->second;
}

}  // namespace pm::help

using namespace pm::help;

PM_EXTERN_C PMAPI HWND APIENTRY WinCreateHelpInstance(HAB hab, PHELPINIT init) {
    if (!init) return 0;
    init->ulReturnCode = 0;
    auto inst = std::make_shared<Instance>();
    std::string name = init->pszHelpLibraryName ? init->pszHelpLibraryName : "";
    std::string path = FindHelpFile(name);
    if (path.empty()) {
        init->ulReturnCode = HMERR_OPEN_LIB_FILE;
        return 0;
    }
    auto file = std::make_shared<HelpFile>();
    std::vector<Fault> faults;
    if (!ReadHelpFileAt(path, *file, faults)) {
        if (Trace())
            for (const Fault &f : faults)
                std::fprintf(stderr, "pm: help: %s:%d: %s\n", path.c_str(), f.line,
                             f.message.c_str());
        init->ulReturnCode = HMERR_INVALID_LIB_FILE;
        return 0;
    }
    inst->file = file;
    if (ULONG rc = LoadTable(*init, inst->table)) {
        init->ulReturnCode = rc;
        return 0;
    }
    WinRegisterClass(hab, kInstanceClass, InstanceProc, 0, 0);
    HWND hwnd = WinCreateWindow(HWND_OBJECT, kInstanceClass, "", 0, 0, 0, 0, 0, 0, HWND_BOTTOM, 0,
                                nullptr, nullptr);
    if (!hwnd) {
        init->ulReturnCode = HMERR_NO_MEMORY;
        return 0;
    }
    inst->hwnd = hwnd;
    inst->showIds = (init->fShowPanelId & CMIC_SHOW_PANEL_ID) != 0;
    inst->window =
        HelpWindow::Start(file, init->pszHelpWindowTitle ? init->pszHelpWindowTitle : "Help",
                          (init->fShowPanelId & CMIC_SHOW_PANEL_ID) != 0);
    if (!inst->window) {
        WinDestroyWindow(hwnd);
        init->ulReturnCode = HMERR_NO_MEMORY;
        return 0;
    }
    std::lock_guard<std::mutex> hold(g_lock);
    g_instances[hwnd] = std::move(inst);
    return hwnd;
}

PM_EXTERN_C PMAPI BOOL APIENTRY WinDestroyHelpInstance(HWND hwndHelpInstance) {
    std::shared_ptr<Instance> inst;
    {
        std::lock_guard<std::mutex> hold(g_lock);
        auto it = g_instances.find(hwndHelpInstance);
        if (it == g_instances.end()) return FALSE;
        inst = std::move(it->second);
        g_instances.erase(it);
        for (auto a = g_associations.begin(); a != g_associations.end();)
            a = a->second == hwndHelpInstance ? g_associations.erase(a) : std::next(a);
    }
    inst->window.reset();  // ends the help window's thread
    WinDestroyWindow(inst->hwnd);
    return TRUE;
}

PM_EXTERN_C PMAPI BOOL APIENTRY WinAssociateHelpInstance(HWND hwndHelpInstance, HWND hwndApp) {
    if (!WinIsWindow(0, hwndApp)) return FALSE;
    std::lock_guard<std::mutex> hold(g_lock);
    if (!hwndHelpInstance) return g_associations.erase(hwndApp) ? TRUE : FALSE;
    auto it = g_instances.find(hwndHelpInstance);
    if (it == g_instances.end()) return FALSE;
    g_associations[hwndApp] = hwndHelpInstance;
    it->second->lastApp = hwndApp;
    return TRUE;
}

PM_EXTERN_C PMAPI HWND APIENTRY WinQueryHelpInstance(HWND hwndApp) {
    HWND instance = 0;
    AssociatedWindow(hwndApp, &instance);
    return instance;
}
