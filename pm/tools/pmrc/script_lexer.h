// Tokens of a resource script: names, numbers, strings and punctuation, with the file and
// line each comes from. The lexer also handles the #define and #include lines, which feed
// the symbol table that numeric expressions read.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "file_reader.h"

namespace pmrc {

// A script error: stops the compilation, reported as file:line: message.
struct ScriptError {
    std::string file;
    int line;
    std::string message;
};

enum class Tok { Name, Number, String, Punct, End };

struct Token {
    Tok kind = Tok::End;
    std::string text;   // name, decoded string, or the punctuation character
    int64_t value = 0;  // numbers
    std::string file;
    int line = 0;
};

class Lexer {
  public:
    Lexer(std::string file, std::string content, FileReader reader,
          std::vector<std::string> includeDirs, std::map<std::string, int64_t> &defines,
          std::vector<std::string> &dependencies);

    const Token &peek();
    Token next();
    [[noreturn]] void fail(const Token &at, const std::string &message) const;
    const std::string &file() const { return file_; }

  private:
    Token scan();
    void skipSpace();
    void directive();
    void includeHeader(const std::string &from, const std::string &quoted, int line, int depth);
    std::string readString();

    std::string file_;
    std::string src_;
    size_t pos_ = 0;
    int line_ = 1;
    bool lineStart_ = true;
    bool havePeek_ = false;
    Token peeked_;
    FileReader reader_;
    std::vector<std::string> includeDirs_;
    std::map<std::string, int64_t> &defines_;
    std::vector<std::string> &dependencies_;
    // What the #include lines of one compile have cost so far, headers inside headers
    // included: the number of lines and the bytes of the headers they read.
    unsigned includeLines_ = 0;
    size_t includedBytes_ = 0;
};

// The directory part of a path ("" for a bare name).
std::string DirectoryOf(const std::string &path);

}  // namespace pmrc
