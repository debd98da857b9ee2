// Reaching the Dos tables of the session: a Dos call that needs session-wide state joins
// the current session first, so programs may use modules and shared memory before (or
// without) WinInitialize.
#include "core/module_table.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

#include "core/session.h"

namespace pm {

DosTable *DosSessionTable() {
    if (!SessionHead()) {
        static std::mutex attachMutex;
        std::lock_guard<std::mutex> lock(attachMutex);
        if (!SessionHead()) {
            std::string error;
            if (!SessionAttach(error)) {
                if (std::getenv("PM_TRACE"))
                    std::fprintf(stderr, "pm: Dos call without a session: %s\n", error.c_str());
                return nullptr;
            }
        }
    }
    return &SessionRegionAs<DosTable, Region::Dos>();
}

}  // namespace pm
