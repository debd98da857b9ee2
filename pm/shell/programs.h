// The programs of a desktop as pmshell sees them: those it starts for --run, the reaping
// of the processes that end, and ending all of them when the session ends.
#pragma once

#include <atomic>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace pm::shell {

// Starts a command line with /bin/sh in the session; its pid, or -1 (reported). The
// programs started are remembered for EndPrograms and ForceEnd.
pid_t StartProgram(const std::string &cmd);

// Every 10 ms, releases what processes that ended without leaving the session left in
// it, and waits for pmshell's own children that ended.
class Reaper {
  public:
    Reaper();
    ~Reaper();  // stops the thread
    Reaper(const Reaper &) = delete;
    Reaper &operator=(const Reaper &) = delete;

  private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Ends the programs of the session and the ones pmshell started: politely (SIGTERM)
// first, then for good (SIGKILL) after two seconds, releasing what they leave.
void EndPrograms();
// Ends everything at once, from any thread, when the session could not end in time: every
// program is killed, the session's shared memory objects are removed, pmshell exits with
// status 1 after saying so.
[[noreturn]] void ForceEnd(const char *why);

}  // namespace pm::shell
