// The one ListState of the program.
#include "list/liststate.h"

ListState listState;
