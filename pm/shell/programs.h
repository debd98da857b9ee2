// The programs of a desktop as pmshell sees them: those it starts for --run, the reaping
// of the processes that end, and ending all of them when the session ends.
#pragma once

#include <atomic>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace pm::shell {

// Starts a command line with /bin/sh in the session; its pid, or -1 (reported).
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
// first, then for good (SIGKILL), releasing what they leave.
void EndPrograms(const std::vector<pid_t> &started);

}  // namespace pm::shell
