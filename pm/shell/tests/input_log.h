// Reading the log of pm_input_helper in tests: one entry per message a helper window got,
// in the order a message monitor sees them, posted ones with the QMSG time and pointer
// position.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#define INCL_WIN
#include <os2.h>

#include "pm/testing/desktop.h"

namespace inputtest {

struct LogEntry {
    std::string kind;  // "post", "send" or "got"
    bool posted = false;
    std::string window;
    ULONG msg = 0;
    uintptr_t mp1 = 0, mp2 = 0;
    ULONG time = 0;
    LONG x = 0, y = 0;
    SHORT px() const { return static_cast<SHORT>(mp1 & 0xffff); }
    SHORT py() const { return static_cast<SHORT>((mp1 >> 16) & 0xffff); }
};

// A log file of its own for one test, removed at the end.
class HelperLog {
  public:
    HelperLog() {
        char tmpl[] = "/tmp/pm_input_log_XXXXXX";
        int fd = mkstemp(tmpl);
        if (fd >= 0) close(fd);
        path_ = tmpl;
    }
    ~HelperLog() { unlink(path_.c_str()); }
    const std::string &path() const { return path_; }

    std::vector<LogEntry> Read() const {
        std::vector<LogEntry> out;
        FILE *f = std::fopen(path_.c_str(), "r");
        if (!f) return out;
        char line[512];
        while (std::fgets(line, sizeof line, f)) {
            char kind[8], name[200];
            unsigned long msg, mp1, mp2, time = 0;
            long x = 0, y = 0;
            int n = std::sscanf(line, "%7s %199s %lx %lx %lx %lu %ld %ld", kind, name, &msg, &mp1,
                                &mp2, &time, &x, &y);
            if (n < 5) continue;
            LogEntry e;
            e.kind = kind;
            e.posted = e.kind == "post";
            e.window = name;
            e.msg = static_cast<ULONG>(msg);
            e.mp1 = mp1;
            e.mp2 = mp2;
            e.time = static_cast<ULONG>(time);
            e.x = static_cast<LONG>(x);
            e.y = static_cast<LONG>(y);
            out.push_back(e);
        }
        std::fclose(f);
        return out;
    }

    // The entries of one window (all windows when empty), optionally only these messages.
    std::vector<LogEntry> Of(const std::string &window, std::vector<ULONG> msgs = {}) const {
        std::vector<LogEntry> out;
        for (const LogEntry &e : Read()) {
            if (!window.empty() && e.window != window) continue;
            bool want = msgs.empty();
            for (ULONG m : msgs) want |= e.msg == m;
            if (want) out.push_back(e);
        }
        return out;
    }

    // Waits until `window` has got message `msg` `count` times.
    bool WaitFor(const std::string &window, ULONG msg, size_t count = 1) const {
        return pm::testing::Desktop::WaitUntil([&] { return Of(window, {msg}).size() >= count; });
    }

  private:
    std::string path_;
};

}  // namespace inputtest
