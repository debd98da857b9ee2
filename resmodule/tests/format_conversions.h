// The conversions of a formatted-print text, read the way the standard formatted print
// reads them, so a test can tell which arguments a template text takes.
#pragma once

#include <string>
#include <vector>

namespace travextest {

struct Conversion {
    std::string length;  // "", "l", "h", "hh", "ll", ...
    char type = 0;       // 'd', 's', 'u', ...
};

// The conversions of `text` in order ("%%" is none); false when a conversion is cut off,
// has no known type, or takes its width or precision from an argument ('*').
bool ParseConversions(const std::string &text, std::vector<Conversion> &out);

// Whether a conversion prints an integer argument of the width that `length` names.
bool IsIntegerConversion(const Conversion &c);

}  // namespace travextest
