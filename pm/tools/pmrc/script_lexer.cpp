// The lexer of resource scripts, with the #define and #include lines. A script includes
// C headers only for their #define lines of integer constants; anything else in a header
// is passed over, so the headers that programs share with their scripts can be used as
// they are.
#include "script_lexer.h"

#include <cctype>

#include "expression.h"

namespace pmrc {
namespace {

constexpr int kMaxIncludeDepth = 8;
// The budget of one compile's #include lines (the script's and its headers') and of the
// bytes of the headers they read.
constexpr unsigned kMaxIncludeLines = 1000;
constexpr size_t kMaxIncludedBytes = size_t(64) << 20;

bool IsNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

std::string Trim(const std::string &s) {
    size_t b = s.find_first_not_of(" \t\r\f\v");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\f\v");
    return s.substr(b, e - b + 1);
}

// Removes // and /* */ comments from one line of a directive.
std::string StripComments(const std::string &s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '/' && i + 1 < s.size() && s[i + 1] == '/') break;
        if (s[i] == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            size_t end = s.find("*/", i + 2);
            if (end == std::string::npos) break;
            i = end + 1;
            out += ' ';
            continue;
        }
        out += s[i];
    }
    return out;
}

}  // namespace

std::string DirectoryOf(const std::string &path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

Lexer::Lexer(std::string file, std::string content, FileReader reader,
             std::vector<std::string> includeDirs, std::map<std::string, int64_t> &defines,
             std::vector<std::string> &dependencies)
    : file_(std::move(file)),
      src_(std::move(content)),
      reader_(std::move(reader)),
      includeDirs_(std::move(includeDirs)),
      defines_(defines),
      dependencies_(dependencies) {
    if (src_.compare(0, 3, "\xEF\xBB\xBF") == 0) pos_ = 3;  // a UTF-8 byte order mark
}

void Lexer::fail(const Token &at, const std::string &message) const {
    throw ScriptError{at.file.empty() ? file_ : at.file, at.line ? at.line : line_, message};
}

const Token &Lexer::peek() {
    if (!havePeek_) {
        peeked_ = scan();
        havePeek_ = true;
    }
    return peeked_;
}

Token Lexer::next() {
    peek();
    havePeek_ = false;
    return std::move(peeked_);
}

void Lexer::skipSpace() {
    while (pos_ < src_.size()) {
        char c = src_[pos_];
        if (c == '\n') {
            ++line_;
            ++pos_;
            lineStart_ = true;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++pos_;
        } else if (c == '/' && pos_ + 1 < src_.size() && src_[pos_ + 1] == '/') {
            while (pos_ < src_.size() && src_[pos_] != '\n') ++pos_;
        } else if (c == '/' && pos_ + 1 < src_.size() && src_[pos_ + 1] == '*') {
            int startLine = line_;
            size_t end = src_.find("*/", pos_ + 2);
            if (end == std::string::npos) throw ScriptError{file_, startLine, "comment not closed"};
            for (size_t i = pos_; i < end; ++i)
                if (src_[i] == '\n') ++line_;
            pos_ = end + 2;
        } else if (c == '#' && lineStart_) {
            directive();
        } else {
            return;
        }
    }
}

void Lexer::directive() {
    int line = line_;
    size_t end = src_.find('\n', pos_);
    if (end == std::string::npos) end = src_.size();
    std::string text = Trim(StripComments(src_.substr(pos_ + 1, end - pos_ - 1)));
    pos_ = end;
    size_t n = 0;
    while (n < text.size() && IsNameChar(text[n])) ++n;
    std::string word = text.substr(0, n);
    std::string rest = Trim(text.substr(n));
    if (word == "define") {
        size_t k = 0;
        while (k < rest.size() && IsNameChar(rest[k])) ++k;
        std::string name = rest.substr(0, k);
        int64_t value = 0;
        if (name.empty() || !IsNameStart(name[0]))
            throw ScriptError{file_, line, "#define needs a name"};
        if (!EvaluateText(Trim(rest.substr(k)), defines_, value))
            throw ScriptError{file_, line, "#define " + name + " needs an integer value"};
        defines_[name] = value;
    } else if (word == "include") {
        includeHeader(file_, rest, line, 0);
    } else {
        throw ScriptError{file_, line, "unknown directive #" + word};
    }
}

// Reads the header named by an #include line of `from` (at `depth` includes below the
// script) for its #define lines. The whole compile shares one budget of #include lines and
// header bytes, so headers that include each other many times over still end soon.
void Lexer::includeHeader(const std::string &from, const std::string &quoted, int line, int depth) {
    if (quoted.size() < 2 || !((quoted.front() == '"' && quoted.back() == '"') ||
                               (quoted.front() == '<' && quoted.back() == '>')))
        throw ScriptError{from, line, "#include needs \"file\" or <file>"};
    bool system = quoted.front() == '<';
    std::string name = quoted.substr(1, quoted.size() - 2);
    if (depth >= kMaxIncludeDepth) throw ScriptError{from, line, "#include nested too deeply"};
    if (++includeLines_ > kMaxIncludeLines)
        throw ScriptError{from, line,
                          "too many #include lines (at most " + std::to_string(kMaxIncludeLines) +
                              " in one compile)"};
    std::vector<std::string> candidates;
    if (!name.empty() && name[0] == '/') {
        candidates.push_back(name);
    } else {
        if (!system) candidates.push_back(DirectoryOf(from) + name);
        for (const std::string &dir : includeDirs_) candidates.push_back(dir + "/" + name);
    }
    std::string content, found;
    for (const std::string &c : candidates) {
        ReadStatus status = ReadThrough(reader_, c, content);
        if (status == ReadStatus::Read) {
            found = c;
            break;
        }
        // A file that is there but is no header to read stops the search.
        if (status == ReadStatus::NotRegular || status == ReadStatus::TooLarge)
            throw ScriptError{from, line, ReadFailureMessage(status, name)};
    }
    if (found.empty()) {
        if (system) return;  // the layer's own headers: their names are predefined
        throw ScriptError{from, line, "cannot read file " + name};
    }
    includedBytes_ += content.size();
    if (includedBytes_ > kMaxIncludedBytes)
        throw ScriptError{from, line,
                          "too much included text (at most " +
                              std::to_string(kMaxIncludedBytes >> 20) + " MiB in one compile)"};
    dependencies_.push_back(found);
    // A header contributes its #define lines of integer constants and nothing else.
    size_t pos = 0;
    int headerLine = 0;
    while (pos <= content.size()) {
        ++headerLine;
        size_t end = content.find('\n', pos);
        if (end == std::string::npos) end = content.size();
        std::string l = Trim(StripComments(content.substr(pos, end - pos)));
        pos = end + 1;
        if (l.empty() || l[0] != '#') continue;
        l = Trim(l.substr(1));
        if (l.compare(0, 6, "define") == 0 && l.size() > 6 && std::isspace((unsigned char)l[6])) {
            std::string r = Trim(l.substr(6));
            size_t k = 0;
            while (k < r.size() && IsNameChar(r[k])) ++k;
            int64_t value = 0;
            if (k > 0 && IsNameStart(r[0]) && (k == r.size() || r[k] != '(') &&
                EvaluateText(Trim(r.substr(k)), defines_, value))
                defines_[r.substr(0, k)] = value;
        } else if (l.compare(0, 7, "include") == 0) {
            includeHeader(found, Trim(l.substr(7)), headerLine, depth + 1);
        }
    }
}

std::string Lexer::readString() {
    int startLine = line_;
    ++pos_;  // opening quote
    std::string out;
    for (;;) {
        if (pos_ >= src_.size() || src_[pos_] == '\n')
            throw ScriptError{file_, startLine, "string not closed"};
        char c = src_[pos_++];
        if (c == '"') return out;
        if (c == '\0') throw ScriptError{file_, line_, "a string cannot hold a zero byte"};
        if (c != '\\') {
            out += c;
            continue;
        }
        if (pos_ >= src_.size()) throw ScriptError{file_, startLine, "string not closed"};
        char e = src_[pos_++];
        int value = -1;
        switch (e) {
            case 'n':
                value = '\n';
                break;
            case 't':
                value = '\t';
                break;
            case 'r':
                value = '\r';
                break;
            case 'a':
                value = '\a';
                break;
            case '\\':
                value = '\\';
                break;
            case '"':
                value = '"';
                break;
            case '\'':
                value = '\'';
                break;
            case 'x': {
                int digits = 0;
                value = 0;
                while (digits < 2 && pos_ < src_.size() &&
                       std::isxdigit((unsigned char)src_[pos_])) {
                    char h = src_[pos_++];
                    value =
                        value * 16 +
                        (std::isdigit((unsigned char)h) ? h - '0' : (std::tolower(h) - 'a' + 10));
                    ++digits;
                }
                if (digits == 0) throw ScriptError{file_, line_, "\\x needs hex digits"};
                break;
            }
            default:
                if (e >= '0' && e <= '7') {
                    value = e - '0';
                    for (int d = 1;
                         d < 3 && pos_ < src_.size() && src_[pos_] >= '0' && src_[pos_] <= '7'; ++d)
                        value = value * 8 + (src_[pos_++] - '0');
                    value &= 0xff;
                } else {
                    throw ScriptError{file_, line_, std::string("unknown escape \\") + e};
                }
        }
        if (value == 0) throw ScriptError{file_, line_, "a string cannot hold a zero byte"};
        out += static_cast<char>(value);
    }
}

Token Lexer::scan() {
    skipSpace();
    Token t;
    t.file = file_;
    t.line = line_;
    if (pos_ >= src_.size()) return t;
    lineStart_ = false;
    char c = src_[pos_];
    if (IsNameStart(c)) {
        size_t b = pos_;
        while (pos_ < src_.size() && IsNameChar(src_[pos_])) ++pos_;
        t.kind = Tok::Name;
        t.text = src_.substr(b, pos_ - b);
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
        size_t b = pos_;
        while (pos_ < src_.size() && IsNameChar(src_[pos_])) ++pos_;
        t.kind = Tok::Number;
        t.text = src_.substr(b, pos_ - b);
        if (!ParseNumber(t.text, t.value)) fail(t, "bad number " + t.text);
    } else if (c == '"') {
        t.kind = Tok::String;
        t.text = readString();
    } else if (std::string(",|+-()~&{}*").find(c) != std::string::npos) {
        t.kind = Tok::Punct;
        t.text = std::string(1, c);
        ++pos_;
    } else {
        fail(t, std::string("unexpected character '") +
                    (std::isprint(static_cast<unsigned char>(c)) ? std::string(1, c) : "?") + "'");
    }
    return t;
}

}  // namespace pmrc
