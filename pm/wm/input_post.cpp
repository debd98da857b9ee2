// Posting of device input: pointer moves combined in the queue while they wait, never across
// other input; everything else posted as WinPostMsg posts it.
#include "wm/input_post.h"

#include "core/process_info.h"
#include "wm/process.h"
#include "wm/queue_table.h"
#include "wm/window_table.h"

namespace pm {

bool IsInputMessage(ULONG msg) {
    return (msg >= WM_MOUSEMOVE && msg <= WM_VIOCHAR) || (msg >= WM_CHORD && msg <= WM_ENDSELECT);
}

namespace {

// The last queued input message of a thread (a node index), 0 when it has none.
uint32_t LastInputLocked(const ThreadEntry &e) {
    const QueueTable &q = Queues();
    uint32_t last = 0;
    for (uint32_t n = e.msgHead; n; n = q.posted[n].next)
        if (IsInputMessage(q.posted[n].qmsg.msg)) last = n;
    return last;
}

}  // namespace

BOOL PostInput(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
    if (msg != WM_MOUSEMOVE || !InSession()) return WinPostMsg(hwnd, msg, mp1, mp2);
    {
        SessionLock lock;
        uint32_t i = WindowIndexOf(hwnd);
        uint32_t thread = i ? QueueIndexOf(Windows().windows[i].hmq) : 0;
        if (thread) {
            ThreadEntry &e = Queues().threads[thread];
            hwnd = WindowHandle(Windows(), i);
            if (uint32_t n = LastInputLocked(e)) {
                QMSG &m = Queues().posted[n].qmsg;
                if (m.msg == WM_MOUSEMOVE && m.hwnd == hwnd) {
                    m.mp1 = mp1;
                    m.mp2 = mp2;
                    m.time = MonotonicMs();
                    m.ptl = Windows().pointer;
                    return TRUE;
                }
            }
        }
    }
    return WinPostMsg(hwnd, msg, mp1, mp2);
}

}  // namespace pm
