// Integer expressions of resource scripts: numbers, names (#define'd or predefined), the
// operators | & + - * ~ and parentheses; style words also take NOT to clear bits.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "script_lexer.h"

namespace pmrc {

// A style value: bits to set and bits that NOT clears from the statement's defaults.
struct StyleValue {
    int64_t set = 0;
    int64_t clear = 0;
    uint32_t apply(uint32_t defaults) const { return uint32_t((defaults | set) & ~clear); }
};

// Parses a decimal or 0x hexadecimal number with optional U/L suffixes.
bool ParseNumber(const std::string &text, int64_t &value);
int64_t ParseExpression(Lexer &lex, const std::map<std::string, int64_t> &defines);
StyleValue ParseStyle(Lexer &lex, const std::map<std::string, int64_t> &defines);
// Whether the next token can begin an expression.
bool StartsExpression(const Token &t);
// Evaluates an expression given as text (a #define's value); false when it is not one.
bool EvaluateText(const std::string &text, const std::map<std::string, int64_t> &defines,
                  int64_t &value);

}  // namespace pmrc
