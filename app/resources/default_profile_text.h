// The built-in default profile text, as the generator writes it into default.pro.
#ifndef TRAVEX_RESOURCES_DEFAULT_PROFILE_TEXT_H
#define TRAVEX_RESOURCES_DEFAULT_PROFILE_TEXT_H

#include <stdio.h>

// Writes the whole text: 521 lines ended by CR LF, then a Ctrl-Z.
void WriteDefaultProfileText(FILE *pFile);

#endif
