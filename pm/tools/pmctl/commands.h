// The automation commands of pmctl beyond tree, send, post and text: input, finding and
// waiting for windows, list boxes, alarms, the window list, starting programs and
// screenshots. Each returns pmctl's exit status.
#pragma once

#include <string>
#include <vector>

namespace pmctl {

// Runs command `cmd` if it is one of these (the caller has joined the session with a
// queue); false when the command is not one of them.
bool RunAutomationCommand(const std::string &cmd, const std::vector<const char *> &args, int &rc);
// pmctl run CMD...: starts a program in the session, prints its pid (needs no join).
int RunProgram(const std::vector<const char *> &args);
// Tells the frames' clients to save (WM_SAVEAPPLICATION) before the session ends.
void SaveApplicationsBeforeShutdown();
// The usage lines of these commands.
const char *AutomationUsage();

}  // namespace pmctl
