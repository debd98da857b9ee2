// A process of the test session driven line by line over stdin/stdout by the Dos tests:
// it loads modules, calls their procedures, and uses named shared memory.
#define INCL_DOS
#include <os2.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "dos/module.h"

namespace {

void *Address(const std::string &hex) {
    return reinterpret_cast<void *>(std::stoull(hex, nullptr, 16));
}

std::string Rc(APIRET rc) {
    return "err " + std::to_string(rc);
}

// Handles one command and gives the reply line.
std::string Handle(const std::string &line) {
    std::istringstream in(line);
    std::string cmd;
    in >> cmd;
    if (cmd == "pid") return "ok " + std::to_string(getpid());
    if (cmd == "load") {
        std::string name;
        in >> name;
        HMODULE h = 0;
        APIRET rc = DosLoadModule(nullptr, 0, name.c_str(), &h);
        return rc ? Rc(rc) : "ok " + std::to_string(h);
    }
    if (cmd == "free") {
        HMODULE h = 0;
        in >> h;
        APIRET rc = DosFreeModule(h);
        return rc ? Rc(rc) : "ok";
    }
    if (cmd == "call") {  // call HMOD ORDINAL NAME|- ARG
        HMODULE h = 0;
        ULONG ordinal = 0;
        std::string name;
        int arg = 0;
        in >> h >> ordinal >> name >> arg;
        PFN pfn = nullptr;
        APIRET rc = DosQueryProcAddr(h, ordinal, name == "-" ? nullptr : name.c_str(), &pfn);
        if (rc) return Rc(rc);
        return "ok " + std::to_string(
                           reinterpret_cast<int (*)(int)>(reinterpret_cast<void (*)()>(pfn))(arg));
    }
    if (cmd == "hookcall") {  // hookcall HMOD OFFSET ARG: the way a hook reaches its procedure
        HMODULE h = 0;
        unsigned long long offset = 0;
        int arg = 0;
        in >> h >> offset >> arg;
        char *base = static_cast<char *>(pm::ModuleLoadForHook(h));
        if (!base) return "err null";
        int r = reinterpret_cast<int (*)(int)>(base + offset)(arg);
        pm::ModuleReleaseHookRef(h);
        return "ok " + std::to_string(r);
    }
    if (cmd == "alloc") {
        std::string name;
        ULONG size = 0;
        in >> name >> size;
        void *p = nullptr;
        APIRET rc = DosAllocSharedMem(&p, name.c_str(), size, PAG_READ | PAG_WRITE | PAG_COMMIT);
        if (rc) return Rc(rc);
        char buf[32];
        std::snprintf(buf, sizeof buf, "ok %llx",
                      static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(p)));
        return buf;
    }
    if (cmd == "get") {
        std::string name;
        in >> name;
        void *p = nullptr;
        APIRET rc = DosGetNamedSharedMem(&p, name.c_str(), PAG_READ | PAG_WRITE);
        if (rc) return Rc(rc);
        char buf[32];
        std::snprintf(buf, sizeof buf, "ok %llx",
                      static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(p)));
        return buf;
    }
    if (cmd == "freemem") {
        std::string a;
        in >> a;
        APIRET rc = DosFreeMem(Address(a));
        return rc ? Rc(rc) : "ok";
    }
    if (cmd == "write") {
        std::string a, text;
        in >> a >> text;
        std::memcpy(Address(a), text.c_str(), text.size() + 1);
        return "ok";
    }
    if (cmd == "read") {
        std::string a;
        in >> a;
        return std::string("ok ") + static_cast<const char *>(Address(a));
    }
    return "err unknown";
}

}  // namespace

int main() {
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line == "quit") return 0;
        std::cout << Handle(line) << std::endl;
    }
    return 0;
}
