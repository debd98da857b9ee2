// pmshell's session: created with its screen, joined with a queue on the main thread,
// given its desktop, object and input windows, and removed at the end.
#include "shell/desktop_setup.h"

#include "core/session.h"
#include "dos/sharedmem.h"
#include "gpi/screen.h"
#include "shell/input_window.h"
#include "wm/layer_tools.h"

namespace pm::shell {

HAB SetUpDesktop(int cx, int cy, std::string &error) {
    if (!SessionCreate(error)) return 0;
    CoreSessionInit(cx, cy);
    if (!ScreenSessionInit(cx, cy)) {
        error = "cannot set the screen up";
        SessionDetach(true);
        return 0;
    }
    HAB hab = WinInitialize(0);
    HMQ hmq = hab ? WinCreateMsgQueue(hab, 0) : 0;
    if (!hmq || !CreateSystemWindows()) {
        error = "cannot set the desktop up";
        SessionDetach(true);
        return 0;
    }
    if (!InputStart(hab, error)) {
        SessionDetach(true);
        return 0;
    }
    MarkSessionReady();
    return hab;
}

void TakeDownDesktop() {
    DosReapEndedProcesses();
    LeaveSession();
    DosSessionEnd();
    SessionDetach(true);
}

}  // namespace pm::shell
