// Generator of the built-in default profile text: make_default_profile FILE writes it.
#include "resources/default_profile_text.h"

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: make_default_profile FILE\n");
        return 2;
    }
    FILE *pFile = fopen(argv[1], "wb");
    if (pFile == NULL) {
        perror(argv[1]);
        return 1;
    }
    WriteDefaultProfileText(pFile);
    return fclose(pFile) == 0 ? 0 : 1;
}
