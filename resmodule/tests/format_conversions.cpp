// Reading the conversions of a formatted-print text.
#include "format_conversions.h"

#include <cstring>

namespace travextest {

bool ParseConversions(const std::string &text, std::vector<Conversion> &out) {
    out.clear();
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '%') {
            ++i;
            continue;
        }
        ++i;
        if (i < text.size() && text[i] == '%') {
            ++i;
            continue;
        }
        while (i < text.size() && std::strchr("-+ #0'", text[i])) ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        if (i < text.size() && text[i] == '.') {
            ++i;
            while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        }
        if (i < text.size() && text[i] == '*') return false;
        Conversion c;
        while (i < text.size() && std::strchr("hlLqjzt", text[i])) c.length += text[i++];
        if (i >= text.size()) return false;
        if (!std::strchr("diouxXcspeEfFgGaA", text[i])) return false;
        c.type = text[i++];
        out.push_back(c);
    }
    return true;
}

bool IsIntegerConversion(const Conversion &c) {
    return c.type != 0 && std::strchr("diouxX", c.type) != nullptr;
}

}  // namespace travextest
