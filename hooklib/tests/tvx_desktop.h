// A private headless desktop for one test or benchmark run: its own session name, joined
// by this process and the helpers it starts, ended with it.
#pragma once

#define INCL_WIN
#include <os2.h>

#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

extern char **environ;

namespace tvxtest {

class Desktop {
public:
    // Starts pmshell for a session named after `name` and this process, and makes it the
    // session of this process and of every program it starts.
    bool Start(const std::string &name)
    {
        session_ = name + "-" + std::to_string(getpid());
        for (char &c : session_) {
            if (!isalnum(static_cast<unsigned char>(c)) && c != '-') c = '-';
        }
        setenv("PM_SESSION", session_.c_str(), 1);
        std::string shell = BinDir() + "/pmshell";
        char *argv[] = {const_cast<char *>("pmshell"), const_cast<char *>("--headless"),
                        const_cast<char *>("--session"), const_cast<char *>(session_.c_str()),
                        NULL};
        if (posix_spawn(&pid_, shell.c_str(), NULL, NULL, argv, environ) != 0) return false;
        for (int attempt = 0; attempt < 3000; attempt++) {
            HAB hab = WinInitialize(0);
            if (hab != 0) {
                WinTerminate(hab);
                return true;
            }
            usleep(10000);
        }
        return false;
    }

    void Stop()
    {
        if (pid_ == 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, NULL, 0);
        pid_ = 0;
    }

    ~Desktop() { Stop(); }

private:
    std::string session_;
    pid_t pid_ = 0;

    static std::string BinDir()
    {
        const char *pszBin = getenv("PM_BIN");
        if (pszBin != NULL) return pszBin;
        char szExe[512];
        ssize_t cch = readlink("/proc/self/exe", szExe, sizeof(szExe) - 1);
        szExe[cch > 0 ? cch : 0] = 0;
        std::string exe = szExe;
        return exe.substr(0, exe.rfind('/'));
    }
};

}  // namespace tvxtest
