// Hook procedures for the message traffic tests: each appends what it sees to the log file
// named by PM_TRAFFIC_LOG, one line per call:
//   sendhook HWND MSG MP1 MP2 INTERTASK MODEL
//   inputhook HWND MSG MP1 MP2 TIME X Y FS
// Handles and numbers are hexadecimal; the log also names the windows (traffic_logger.cpp).
#include <cstdio>
#include <cstdlib>

#define INCL_WIN
#define INCL_DOS
#include <os2.h>

namespace {

FILE *Log() {
    static FILE *log = [] {
        const char *path = std::getenv("PM_TRAFFIC_LOG");
        return path ? std::fopen(path, "a") : nullptr;
    }();
    return log;
}

unsigned long Bits(MPARAM mp) {
    return static_cast<unsigned long>(reinterpret_cast<uintptr_t>(mp));
}

}  // namespace

extern "C" BOOL EXPENTRY TrafficInputHook(HAB, PQMSG q, ULONG fs) {
    if (FILE *f = Log()) {
        std::fprintf(f, "inputhook %08lx %lx %lx %lx %lu %ld %ld %lx\n",
                     static_cast<unsigned long>(q->hwnd), static_cast<unsigned long>(q->msg),
                     Bits(q->mp1), Bits(q->mp2), static_cast<unsigned long>(q->time),
                     static_cast<long>(q->ptl.x), static_cast<long>(q->ptl.y),
                     static_cast<unsigned long>(fs));
        std::fflush(f);
    }
    return FALSE;
}

extern "C" VOID EXPENTRY TrafficSendHook(HAB, PSMHSTRUCT s, BOOL fInterTask) {
    if (FILE *f = Log()) {
        std::fprintf(f, "sendhook %08lx %lx %lx %lx %d %lx\n", static_cast<unsigned long>(s->hwnd),
                     static_cast<unsigned long>(s->msg), Bits(s->mp1), Bits(s->mp2),
                     fInterTask ? 1 : 0, static_cast<unsigned long>(s->model));
        std::fflush(f);
    }
}

#define AS_PFN(f) reinterpret_cast<PFN>(reinterpret_cast<void (*)(void)>(f))
PM_MODULE_EXPORTS({1, "TrafficInputHook", AS_PFN(TrafficInputHook)},
                  {2, "TrafficSendHook", AS_PFN(TrafficSendHook)});
PM_MODULE_DESCRIPTION("message traffic test hooks");
