// The one ListState of the program: running, auto-scroll on, both undefined-message toggles
// off, no log file; the limits are read from the program's own strings at WM_CREATE.
#include "list/liststate.h"

ListState listState = {0, 400, 20, 0, 0, TRUE, FALSE, FALSE, FALSE, FALSE, NULL};
