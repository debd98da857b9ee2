// Reading and writing the text form of settings files. Names and values are written with
// every byte outside printable ASCII, and the characters \ [ ] = # ; as \xHH (\ itself as
// \\), so that a line's structure never depends on its contents.
#include "settings/prf_text.h"

namespace pm {
namespace {

bool NeedsEscape(unsigned char c) {
    return c < 0x20 || c >= 0x7f || c == '\\' || c == '[' || c == ']' || c == '=' || c == '#' ||
           c == ';';
}

void Escape(std::string &out, std::string_view s) {
    static const char hex[] = "0123456789abcdef";
    for (char ch : s) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c == '\\') {
            out += "\\\\";
        } else if (NeedsEscape(c)) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += ch;
        }
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes an escaped name or value; false when it holds a malformed escape.
bool Unescape(std::string_view s, std::string &out) {
    out.clear();
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (i + 1 < s.size() && s[i + 1] == '\\') {
            out += '\\';
            ++i;
        } else if (i + 3 < s.size() && s[i + 1] == 'x' && HexDigit(s[i + 2]) >= 0 &&
                   HexDigit(s[i + 3]) >= 0) {
            out += static_cast<char>(HexDigit(s[i + 2]) * 16 + HexDigit(s[i + 3]));
            i += 3;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

ProfileData ParseProfileText(std::string_view text) {
    ProfileData data;
    ProfileSection *current = nullptr;
    std::string name, value;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line[0] == '#' || line[0] == ';') continue;
        if (line[0] == '[') {
            current = nullptr;
            if (line.size() >= 2 && line.back() == ']' &&
                Unescape(line.substr(1, line.size() - 2), name) && !name.empty())
                current = &data[name];
            continue;
        }
        size_t eq = line.find('=');
        if (!current || eq == std::string_view::npos || eq == 0) continue;
        if (!Unescape(line.substr(0, eq), name) || !Unescape(line.substr(eq + 1), value)) continue;
        (*current)[name] = value;
    }
    // A section without keys does not exist.
    for (auto it = data.begin(); it != data.end();)
        it = it->second.empty() ? data.erase(it) : std::next(it);
    return data;
}

std::string FormatProfileText(const ProfileData &data) {
    std::string out = "# settings file: [section] and key=value lines, bytes escaped as \\xHH\n";
    for (const auto &[section, keys] : data) {
        if (keys.empty()) continue;
        out += '[';
        Escape(out, section);
        out += "]\n";
        for (const auto &[key, value] : keys) {
            Escape(out, key);
            out += '=';
            Escape(out, value);
            out += '\n';
        }
    }
    return out;
}

}  // namespace pm
