// Evaluation of the integer expressions and style words of resource scripts.
#include "expression.h"

#include <cctype>

#include "symbols.h"

namespace pmrc {
namespace {

constexpr int kMaxNesting = 64;

class Evaluator {
public:
    Evaluator(Lexer &lex, const std::map<std::string, int64_t> &defines) : lex_(lex), defines_(defines) {}

    int64_t orExpr() {
        int64_t v = andExpr();
        while (isPunct("|")) {
            lex_.next();
            v |= andExpr();
        }
        return v;
    }
    int64_t andExpr() {
        int64_t v = addExpr();
        while (isPunct("&")) {
            lex_.next();
            v &= addExpr();
        }
        return v;
    }
    int64_t addExpr() {
        int64_t v = mulExpr();
        while (isPunct("+") || isPunct("-")) {
            bool plus = lex_.next().text == "+";
            int64_t r = mulExpr();
            v = int64_t(plus ? uint64_t(v) + uint64_t(r) : uint64_t(v) - uint64_t(r));
        }
        return v;
    }
    int64_t mulExpr() {
        int64_t v = unary();
        while (isPunct("*")) {
            lex_.next();
            v = int64_t(uint64_t(v) * uint64_t(unary()));
        }
        return v;
    }
    int64_t unary() {
        if (++depth_ > kMaxNesting) lex_.fail(lex_.peek(), "expression nested too deeply");
        int64_t v = 0;
        Token t = lex_.next();
        if (t.kind == Tok::Punct && t.text == "-") {
            v = int64_t(0 - uint64_t(unary()));
        } else if (t.kind == Tok::Punct && t.text == "~") {
            v = ~unary();
        } else if (t.kind == Tok::Punct && t.text == "(") {
            v = orExpr();
            Token close = lex_.next();
            if (close.kind != Tok::Punct || close.text != ")") lex_.fail(close, "expected )");
        } else if (t.kind == Tok::Number) {
            v = t.value;
        } else if (t.kind == Tok::Name) {
            auto it = defines_.find(t.text);
            if (it != defines_.end()) {
                v = it->second;
            } else if (auto b = BuiltinSymbol(t.text)) {
                v = *b;
            } else {
                lex_.fail(t, "unknown name " + t.text);
            }
        } else {
            lex_.fail(t, t.kind == Tok::End ? "expected a number at end of file"
                                            : "expected a number, found '" + t.text + "'");
        }
        --depth_;
        return v;
    }
    bool isPunct(const char *p) {
        const Token &t = lex_.peek();
        return t.kind == Tok::Punct && t.text == p;
    }

private:
    Lexer &lex_;
    const std::map<std::string, int64_t> &defines_;
    int depth_ = 0;
};

}  // namespace

bool ParseNumber(const std::string &text, int64_t &value) {
    size_t i = 0;
    uint64_t v = 0;
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        i = 2;
    }
    size_t digits = 0;
    for (; i < text.size(); ++i, ++digits) {
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
        int d;
        if (c >= '0' && c <= '9') d = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
        else break;
        if (v > (UINT64_C(1) << 40)) return false;  // far beyond any 32-bit value
        v = v * uint64_t(base) + uint64_t(d);
    }
    if (digits == 0) return false;
    for (; i < text.size(); ++i)
        if (std::string("uUlL").find(text[i]) == std::string::npos) return false;
    value = int64_t(v);
    return true;
}

int64_t ParseExpression(Lexer &lex, const std::map<std::string, int64_t> &defines) {
    return Evaluator(lex, defines).orExpr();
}

StyleValue ParseStyle(Lexer &lex, const std::map<std::string, int64_t> &defines) {
    Evaluator ev(lex, defines);
    StyleValue s;
    for (;;) {
        const Token &t = lex.peek();
        if (t.kind == Tok::Name && t.text == "NOT") {
            lex.next();
            s.clear |= ev.unary();
        } else {
            s.set |= ev.andExpr();
        }
        if (!ev.isPunct("|")) return s;
        lex.next();
    }
}

bool StartsExpression(const Token &t) {
    if (t.kind == Tok::Number) return true;
    if (t.kind == Tok::Punct) return t.text == "(" || t.text == "-" || t.text == "~";
    return t.kind == Tok::Name && t.text != "BEGIN" && t.text != "END";
}

bool EvaluateText(const std::string &text, const std::map<std::string, int64_t> &defines,
                  int64_t &value) {
    if (text.empty()) return false;
    std::map<std::string, int64_t> scratch;
    std::vector<std::string> deps;
    try {
        Lexer lex("", " " + text, nullptr, {}, scratch, deps);
        value = ParseExpression(lex, defines);
        return lex.peek().kind == Tok::End;
    } catch (const ScriptError &) {
        return false;
    }
}

}  // namespace pmrc
