// The resource module TRAVEX: no code of its own, only the resources compiled from its
// scripts (strings, menu, accelerator table, icon and dialog templates).
#define INCL_DOS
#include <os2.h>

PM_MODULE_DESCRIPTION("TRAVEX Resources - Version 1.10");
