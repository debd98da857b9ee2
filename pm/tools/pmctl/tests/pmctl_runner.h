// Running pmctl in the tests: the build's pmctl on the session of a test desktop, with its
// standard output, standard error and exit status captured and its run bounded in time.
#pragma once

#include <string>

#include <sys/types.h>

#include "pm/testing/desktop.h"

namespace pmctltest {

// How long a run may take before pmctl is stopped; longer than any wait a test asks for.
constexpr int kRunTimeoutMs = 60000;

// What one run of pmctl gave: status is its exit status, or -1 when it could not be
// started, ended by a signal or was stopped at the time bound (err then says which).
struct PmctlRun {
    int status = -1;
    std::string out, err;
};

// pmctl started with --session of `desk` and `args` in shell syntax (quotes keep a word
// together, as on a command line); Finish waits for its end. One that is not finished is
// killed with the object.
class PmctlProcess {
  public:
    PmctlProcess(const pm::testing::Desktop &desk, const std::string &args);
    ~PmctlProcess();
    PmctlProcess(const PmctlProcess &) = delete;
    PmctlProcess &operator=(const PmctlProcess &) = delete;

    // Collects the output until pmctl ends, or kills it after timeoutMs.
    PmctlRun Finish(int timeoutMs = kRunTimeoutMs);

  private:
    void Stop();

    pid_t pid_ = -1;
    int out_ = -1, err_ = -1;
    std::string startError_;
};

// Runs pmctl to its end: PmctlProcess(desk, args).Finish(timeoutMs).
PmctlRun Pmctl(const pm::testing::Desktop &desk, const std::string &args,
               int timeoutMs = kRunTimeoutMs);

}  // namespace pmctltest
