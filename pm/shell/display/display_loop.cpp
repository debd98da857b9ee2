// The display thread of pmshell: opens the display in the thread that pumps it (SDL wants
// one thread for its window), routes every input event, handles the messages of its own
// windows (the window list, shown on request), and asks for the end of the session when
// the display window is closed.
#include <atomic>
#include <cstdio>

#define INCL_WIN
#include <os2.h>

#include "display.h"
#include "gpi/screen.h"

namespace pm::display {

bool RunDisplay(const std::string &kind, const std::atomic<bool> &stop, void (*onQuit)(),
                std::string &error) {
    std::unique_ptr<Display> d = OpenDisplay(kind, error);
    if (!d) return false;
    // Routing may send (focus, activation), which wants a queue of this thread.
    HAB hab = WinInitialize(0);
    HMQ hmq = hab ? WinCreateMsgQueue(hab, 0) : 0;
    ScreenState *screen = Screen();
    uint32_t listSeen = 0;
    if (screen) {
        listSeen = __atomic_load_n(&screen->windowListSeq, __ATOMIC_ACQUIRE);
        __atomic_store_n(&screen->displayRunning, 1u, __ATOMIC_RELEASE);
    }
    bool quit = false;
    while (!stop.load() && !quit) {
        d->Pump(10, [&](const InputEvent &e) {
            if (e.kind == EventKind::Quit) quit = true;
            else RouteInput(e);
        });
        if (!hmq) continue;
        QMSG q;
        while (WinPeekMsg(hab, &q, 0, 0, 0, PM_REMOVE)) WinDispatchMsg(hab, &q);
        uint32_t seq = screen ? __atomic_load_n(&screen->windowListSeq, __ATOMIC_ACQUIRE) : 0;
        if (seq != listSeen) {
            listSeen = seq;
            ShowWindowList(hab);
        }
    }
    if (screen) __atomic_store_n(&screen->displayRunning, 0u, __ATOMIC_RELEASE);
    if (WindowListWindow()) WinDestroyWindow(WindowListWindow());
    d.reset();
    if (hmq) WinDestroyMsgQueue(hmq);
    if (hab) WinTerminate(hab);
    if (quit && onQuit) onQuit();
    return true;
}

}  // namespace pm::display
