// Fuzzes the resource script compiler: any input either compiles or stops with a script
// error, and what compiles decodes again and turns into a source. Included headers and
// images come from memory: a header that includes itself, two that fan out (fan.h includes
// fan2.h forty times, which includes d.bin forty times), a data file and a small PNG image.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "resources/resource_formats.h"
#include "script_compiler.h"
#include "source_writer.h"

namespace {

const unsigned char kPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x04, 0x08, 0x00, 0x00, 0x00, 0x00, 0x8c,
    0x9a, 0xc1, 0xa2, 0x00, 0x00, 0x00, 0x1c, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x60,
    0x10, 0x50, 0x30, 0x60, 0x60, 0x14, 0x54, 0x34, 0x64, 0x60, 0x12, 0x52, 0x32, 0x62, 0x60,
    0x16, 0x56, 0x36, 0x06, 0x00, 0x0e, 0x60, 0x01, 0x99, 0x65, 0x0a, 0x7c, 0x0b, 0x00, 0x00,
    0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// Forty lines that include `name`.
std::string IncludeLines(const char *name) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += std::string("#include \"") + name + "\"\n";
    return text;
}

pmrc::ReadStatus Reader(const std::string &path, std::string &content) {
    if (path == "a.png")
        content.assign(reinterpret_cast<const char *>(kPng), sizeof kPng);
    else if (path == "h.h")
        content = "#define ONE 1\n#define TWO (ONE + 1)\n#include \"h.h\"\n";
    else if (path == "fan.h")
        content = IncludeLines("fan2.h");
    else if (path == "fan2.h")
        content = IncludeLines("d.bin");
    else if (path == "d.bin")
        content = "data";
    else
        return pmrc::ReadStatus::Missing;
    return pmrc::ReadStatus::Read;
}

void Check(bool ok) {
    if (!ok) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    pmrc::CompileOptions options;
    options.reader = Reader;
    pmrc::CompileResult result;
    try {
        result = pmrc::CompileScript(
            "f.rc", std::string(reinterpret_cast<const char *>(data), size), options);
    } catch (const pmrc::ScriptError &e) {
        Check(e.line > 0 && !e.message.empty());
        return 0;
    }
    using namespace pm::resfmt;
    for (const pmrc::Resource &r : result.resources) {
        // A raw resource holds a file's bytes as they are, whatever type it is given.
        if (r.raw) continue;
        const void *p = r.data.data();
        size_t n = r.data.size();
        MenuForm m;
        AccelTableForm a;
        DialogForm d;
        PointerForm ptr;
        HelpTableForm h;
        HelpSubtableForm s;
        switch (r.type) {
            case 1:
                Check(DecodePointer(p, n, ptr));
                break;
            case 3:
                Check(DecodeMenu(p, n, m) && EncodeMenu(m) == r.data);
                break;
            case 4:
                Check(DecodeDialog(p, n, d) && EncodeDialog(d) == r.data);
                break;
            case 5:
                for (unsigned i = 0; i < kStringsPerBundle; ++i)
                    Check(StringBundleText(p, n, i).has_value());
                break;
            case 8:
                Check(DecodeAccelTable(p, n, a) && EncodeAccelTable(a) == r.data);
                break;
            case 18:
                Check(DecodeHelpTable(p, n, h) && EncodeHelpTable(h) == r.data);
                break;
            case 19:
                Check(DecodeHelpSubtable(p, n, s) && EncodeHelpSubtable(s) == r.data);
                break;
            default:
                break;
        }
    }
    Check(!pmrc::WriteSource("f.rc", result).empty());
    return 0;
}
