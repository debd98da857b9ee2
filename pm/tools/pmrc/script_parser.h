// The statement parser of resource scripts, shared by the files that handle the statements
// of each resource kind (strings, menus and accelerators, dialogs, pointers, help tables).
#pragma once

#include <map>
#include <optional>
#include <string>

#include "resources/resource_formats.h"
#include "expression.h"
#include "script_compiler.h"

namespace pmrc {

class Parser {
  public:
    Parser(const std::string &path, const std::string &content, const CompileOptions &options);
    CompileResult run();

    // Token helpers used by every statement.
    Lexer &lex() { return lex_; }
    bool acceptName(const char *word);
    Token expectName(const char *word);
    bool acceptPunct(const char *p);
    void optComma();
    void comma();
    void begin();
    bool end();  // consumes END or } when it comes next
    std::string string(const char *what);
    int64_t number(const char *what, int64_t lo, int64_t hi);
    uint16_t id16(const char *what) { return uint16_t(number(what, 0, 0xffff)); }
    uint32_t resourceId() { return uint32_t(number("resource id", 1, 0xffff)); }
    StyleValue style() { return ParseStyle(lex_, defines_); }
    void loadOptions();
    [[noreturn]] void fail(const Token &at, const std::string &message) { lex_.fail(at, message); }
    // Reads a file named relative to the script.
    std::string readFile(const Token &name);
    void add(uint32_t type, uint32_t id, pm::resfmt::Bytes data, const Token &at, bool raw = false);

    // Statements.
    void stringTable();
    void menu();
    void accelTable();
    void dialogTemplate();
    void pointer(bool icon);
    void helpTable();
    void helpSubtable();
    void rawResource();

  private:
    void menuItems(std::vector<pm::resfmt::MenuItemForm> &items, unsigned depth);
    void dialogFont(std::string &font);
    void flushStrings();

    struct StringEntry {
        std::string text;
        uint16_t codepage;
    };
    struct Placed {
        std::string file;
        int line;
    };

    std::string path_;
    CompileOptions options_;
    std::map<std::string, int64_t> defines_;
    std::vector<std::string> dependencies_;
    Lexer lex_;
    uint16_t codepage_ = pm::resfmt::kDefaultCodepage;
    std::map<uint32_t, StringEntry> strings_;
    std::map<std::pair<uint32_t, uint32_t>, Resource> resources_;
    std::map<std::pair<uint32_t, uint32_t>, Placed> placed_;
};

}  // namespace pmrc
