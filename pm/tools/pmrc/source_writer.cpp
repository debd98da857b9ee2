// The generated source: one byte array per resource, the directory over them, and a static
// object whose constructor registers the directory (and whose destructor withdraws it when
// a module is unloaded).
#include "source_writer.h"

#include <cstdio>

namespace pmrc {
namespace {

std::string EscapeDepPath(const std::string &p) {
    std::string out;
    for (char c : p) {
        if (c == ' ' || c == '#' || c == '\\') out += '\\';
        if (c == '$') out += '$';
        out += c;
    }
    return out;
}

}  // namespace

std::string WriteSource(const std::string &scriptName, const CompileResult &result) {
    std::string out;
    std::string shownName;
    for (char c : scriptName) shownName += (c == '\n' || c == '\r') ? ' ' : c;
    out += "// Written by pmrc from " + shownName + ": the resource directory of the program or\n";
    out += "// module this source is compiled into. Edit the script, not this file.\n";
    out += "#include <pm/resources.h>\n\nnamespace {\n\n";
    char buf[64];
    for (size_t i = 0; i < result.resources.size(); ++i) {
        const Resource &r = result.resources[i];
        std::snprintf(buf, sizeof buf, "alignas(8) const unsigned char kData%zu[] = {", i);
        out += buf;
        if (r.data.empty()) out += "0";
        for (size_t k = 0; k < r.data.size(); ++k) {
            if (k % 16 == 0) out += "\n    ";
            std::snprintf(buf, sizeof buf, "0x%02x,", r.data[k]);
            out += buf;
        }
        out += "\n};\n";
    }
    if (result.resources.empty()) {
        out += "const PMRESENTRY *const kEntries = nullptr;\n";
    } else {
        out += "\nconst PMRESENTRY kEntries[] = {\n";
        for (size_t i = 0; i < result.resources.size(); ++i) {
            const Resource &r = result.resources[i];
            std::snprintf(buf, sizeof buf, "    {%uu, %uu, %zuu, kData%zu},\n", unsigned(r.type),
                          unsigned(r.id), r.data.size(), i);
            out += buf;
        }
        out += "};\n";
    }
    std::snprintf(buf, sizeof buf, "%zuu", result.resources.size());
    out += "\nconst PMRESDIRECTORY kDirectory = {PMRES_MAGIC, PMRES_VERSION, " + std::string(buf) +
           ", kEntries};\n\n";
    out += "struct Registration {\n"
           "    Registration() { PmRegisterResources(&kDirectory); }\n"
           "    ~Registration() { PmUnregisterResources(&kDirectory); }\n"
           "} registration;\n\n}  // namespace\n";
    return out;
}

std::string WriteDepfile(const std::string &output, const std::string &script,
                         const CompileResult &result) {
    std::string out = EscapeDepPath(output) + ": " + EscapeDepPath(script);
    for (const std::string &d : result.dependencies) out += " \\\n  " + EscapeDepPath(d);
    return out + "\n";
}

}  // namespace pmrc
