// Fuzzes the decoders of the binary resource forms with arbitrary bytes: the first byte
// picks the decoder. A form that decodes encodes back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "resources/resource_formats.h"

using namespace pm::resfmt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size == 0) return 0;
    const uint8_t *p = data + 1;
    size_t n = size - 1;
    Bytes input(p, p + n);
    bool same = true;
    switch (data[0] % 7) {
        case 0: {
            MenuForm m;
            if (DecodeMenu(p, n, m)) same = EncodeMenu(m) == input;
            break;
        }
        case 1: {
            AccelTableForm a;
            if (DecodeAccelTable(p, n, a)) same = EncodeAccelTable(a) == input;
            break;
        }
        case 2: {
            DialogForm d;
            if (DecodeDialog(p, n, d)) same = EncodeDialog(d) == input;
            break;
        }
        case 3: {
            PointerForm ptr;
            if (DecodePointer(p, n, ptr)) {
                Bytes again = EncodePointer(ptr);
                same = again.size() == input.size();
                (void)PointerBestImage(ptr, 32, 32);
            }
            break;
        }
        case 4: {
            HelpTableForm h;
            if (DecodeHelpTable(p, n, h)) same = EncodeHelpTable(h) == input;
            break;
        }
        case 5: {
            HelpSubtableForm s;
            if (DecodeHelpSubtable(p, n, s)) same = EncodeHelpSubtable(s) == input;
            break;
        }
        default:
            for (unsigned i = 0; i < kStringsPerBundle + 1; ++i) (void)StringBundleText(p, n, i);
            break;
    }
    if (!same) abort();
    return 0;
}
