// String tables. A bundle is a 2-byte code page followed by its 16 entries, each a length
// byte (text and zero byte) and the zero-terminated text; the table points at the texts
// inside the loaded bundles, so the first string of each bundle lies 3 bytes behind the
// bundle's start, which is how the bundle is found again to release it.
#include "shell/strings.h"

BOOL LoadStringTable(HMODULE hmod, ULONG count, PSZ *table)
{
    BOOL fResult = TRUE;
    PBYTE pb = NULL;
    for (ULONG i = 0; i < count; i++)
        table[i] = NULL;
    for (ULONG i = 0; i < count; i++) {
        if (i % STRINGS_PER_BUNDLE == 0) {
            PVOID pv = NULL;
            if (DosGetResource(hmod, RT_STRING, i / STRINGS_PER_BUNDLE + 1, &pv) != NO_ERROR) {
                fResult = FALSE;
                break;
            }
            pb = (PBYTE)pv + 2;
        }
        table[i] = (PSZ)(pb + 1);
        pb += 1 + pb[0];
    }
    return fResult;
}

BOOL FreeStringTable(ULONG count, PSZ *table)
{
    BOOL fResult = TRUE;
    for (ULONG i = 0; i < count; i += STRINGS_PER_BUNDLE) {
        if (table[i] == NULL)
            continue;  // this bundle was never obtained
        if (DosFreeResource((PBYTE)table[i] - 3) != NO_ERROR)
            fResult = FALSE;
    }
    for (ULONG i = 0; i < count; i++)
        table[i] = NULL;
    return fResult;
}
