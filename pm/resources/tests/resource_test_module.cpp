// A module that holds nothing but resources, for the resource tests.
#define INCL_DOS
#include <os2.h>

PM_MODULE_DESCRIPTION("resource test module");
