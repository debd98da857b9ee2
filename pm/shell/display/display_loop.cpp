// The display thread of pmshell: opens the display in the thread that pumps it (SDL wants
// one thread for its window), hands every input event on (pmshell: to its input window)
// and asks for the end of the session when the display window is closed.
#include <atomic>
#include <cstdio>

#define INCL_WIN
#include <os2.h>

#include "input/routing.h"
#include "shell/display/display.h"

namespace pm::display {

bool RunDisplay(const std::string &kind, const std::atomic<bool> &stop, void (*onQuit)(),
                std::string &error, void (*onInput)(const InputEvent &)) {
    std::unique_ptr<Display> d = OpenDisplay(kind, error);
    if (!d) return false;
    // Routing may send (focus, activation), which wants a queue of this thread.
    HAB hab = WinInitialize(0);
    HMQ hmq = hab ? WinCreateMsgQueue(hab, 0) : 0;
    bool quit = false;
    while (!stop.load() && !quit) {
        d->Pump(10, [&](const InputEvent &e) {
            if (e.kind == InputKind::Quit) {
                quit = true;
            } else if (onInput) {
                onInput(e);
            } else {
                InputEvent routed = e;
                routed.time = 0;  // the display's clock is not the routing's
                RouteInput(routed);
            }
        });
    }
    d.reset();
    if (hmq) WinDestroyMsgQueue(hmq);
    if (hab) WinTerminate(hab);
    if (quit && onQuit) onQuit();
    return true;
}

}  // namespace pm::display
