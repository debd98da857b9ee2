// The statement loop of resource scripts and the statements of plain data: CODEPAGE,
// STRINGTABLE, HELPTABLE, HELPSUBTABLE and RESOURCE (a raw resource from a file).
#include "script_parser.h"

namespace pmrc {

using namespace pm::resfmt;

namespace {
constexpr uint32_t kTypeString = 5, kTypeHelpTable = 18, kTypeHelpSubtable = 19;
}  // namespace

CompileResult CompileScript(const std::string &path, const std::string &content,
                            const CompileOptions &options) {
    Parser parser(path, content, options);
    return parser.run();
}

Parser::Parser(const std::string &path, const std::string &content, const CompileOptions &options)
    : path_(path),
      options_(options),
      lex_(path, content, options.reader, options.includeDirs, defines_, dependencies_) {}

CompileResult Parser::run() {
    for (;;) {
        Token t = lex_.next();
        if (t.kind == Tok::End) break;
        if (t.kind != Tok::Name) fail(t, "expected a statement, found '" + t.text + "'");
        const std::string &w = t.text;
        if (w == "STRINGTABLE")
            stringTable();
        else if (w == "MENU")
            menu();
        else if (w == "ACCELTABLE")
            accelTable();
        else if (w == "DLGTEMPLATE")
            dialogTemplate();
        else if (w == "POINTER")
            pointer(false);
        else if (w == "ICON")
            pointer(true);
        else if (w == "HELPTABLE")
            helpTable();
        else if (w == "HELPSUBTABLE")
            helpSubtable();
        else if (w == "RESOURCE")
            rawResource();
        else if (w == "CODEPAGE")
            codepage_ = uint16_t(number("code page", 1, 0xffff));
        else
            fail(t, "unknown statement " + w);
    }
    flushStrings();
    CompileResult result;
    for (auto &[key, res] : resources_) result.resources.push_back(std::move(res));
    result.dependencies = dependencies_;
    return result;
}

bool Parser::acceptName(const char *word) {
    const Token &t = lex_.peek();
    if (t.kind == Tok::Name && t.text == word) {
        lex_.next();
        return true;
    }
    return false;
}

Token Parser::expectName(const char *word) {
    Token t = lex_.next();
    if (t.kind != Tok::Name || t.text != word)
        fail(t, std::string("expected ") + word +
                    (t.kind == Tok::End ? " at end of file" : ", found '" + t.text + "'"));
    return t;
}

bool Parser::acceptPunct(const char *p) {
    const Token &t = lex_.peek();
    if (t.kind == Tok::Punct && t.text == p) {
        lex_.next();
        return true;
    }
    return false;
}

void Parser::optComma() {
    acceptPunct(",");
}

void Parser::comma() {
    Token t = lex_.next();
    if (t.kind != Tok::Punct || t.text != ",")
        fail(t, t.kind == Tok::End ? "expected , at end of file"
                                   : "expected , found '" + t.text + "'");
}

void Parser::begin() {
    if (acceptName("BEGIN") || acceptPunct("{")) return;
    const Token &t = lex_.peek();
    fail(t, t.kind == Tok::End ? "expected BEGIN at end of file"
                               : "expected BEGIN, found '" + t.text + "'");
}

bool Parser::end() {
    if (lex_.peek().kind == Tok::End) fail(lex_.peek(), "END missing at end of file");
    return acceptName("END") || acceptPunct("}");
}

std::string Parser::string(const char *what) {
    Token t = lex_.next();
    if (t.kind != Tok::String)
        fail(t, std::string("expected ") + what + " in quotes" +
                    (t.kind == Tok::End ? " at end of file" : ", found '" + t.text + "'"));
    std::string s = t.text;
    while (lex_.peek().kind == Tok::String) s += lex_.next().text;  // adjacent strings join
    if (s.size() > 0xffff) fail(t, std::string(what) + " is too long");
    return s;
}

int64_t Parser::number(const char *what, int64_t lo, int64_t hi) {
    Token at = lex_.peek();
    if (!StartsExpression(at))
        fail(at, std::string("expected ") + what +
                     (at.kind == Tok::End ? " at end of file" : ", found '" + at.text + "'"));
    int64_t v = ParseExpression(lex_, defines_);
    if (v < lo || v > hi)
        fail(at, std::string(what) + " " + std::to_string(v) + " out of range " +
                     std::to_string(lo) + " to " + std::to_string(hi));
    return v;
}

void Parser::loadOptions() {
    static const char *const words[] = {"PRELOAD",     "LOADONCALL", "FIXED",  "MOVEABLE",
                                        "DISCARDABLE", "PURE",       "IMPURE", "SEGALIGN"};
    for (bool more = true; more;) {
        more = false;
        for (const char *w : words)
            if (acceptName(w)) more = true;
    }
}

std::string Parser::readFile(const Token &name) {
    std::string file = name.text;
    std::string full = (!file.empty() && file[0] == '/') ? file : DirectoryOf(path_) + file;
    std::string content;
    ReadStatus status =
        file.empty() ? ReadStatus::Missing : ReadThrough(options_.reader, full, content);
    if (status != ReadStatus::Read) fail(name, ReadFailureMessage(status, file));
    dependencies_.push_back(full);
    return content;
}

void Parser::add(uint32_t type, uint32_t id, Bytes data, const Token &at, bool raw) {
    auto key = std::make_pair(type, id);
    auto it = placed_.find(key);
    if (it != placed_.end())
        fail(at, "duplicate resource type " + std::to_string(type) + " id " + std::to_string(id) +
                     " (first at " + it->second.file + ":" + std::to_string(it->second.line) + ")");
    placed_[key] = Placed{at.file, at.line};
    resources_[key] = Resource{type, id, std::move(data), raw};
}

void Parser::stringTable() {
    loadOptions();
    begin();
    while (!end()) {
        Token at = lex_.peek();
        uint32_t id = uint32_t(number("string id", 0, 0xffff));
        optComma();
        Token textAt = lex_.peek();
        std::string text = string("string text");
        if (strings_.count(id)) fail(at, "duplicate string id " + std::to_string(id));
        if (text.size() > kMaxStringLength)
            fail(textAt, "string " + std::to_string(id) + " is too long (" +
                             std::to_string(text.size()) + " bytes, at most " +
                             std::to_string(kMaxStringLength) + ")");
        strings_[id] = StringEntry{text, codepage_};
    }
}

// Every bundle that holds a string is written complete: 16 entries, absent ones empty.
void Parser::flushStrings() {
    std::map<uint32_t, std::array<std::optional<std::string>, kStringsPerBundle>> bundles;
    std::map<uint32_t, uint16_t> codepages;
    for (const auto &[id, entry] : strings_) {
        uint32_t bundle = id / kStringsPerBundle + 1;
        bundles[bundle][id % kStringsPerBundle] = entry.text;
        codepages.emplace(bundle, entry.codepage);
    }
    for (const auto &[bundle, texts] : bundles)
        resources_[{kTypeString, bundle}] =
            Resource{kTypeString, bundle, EncodeStringBundle(codepages[bundle], texts)};
}

void Parser::helpTable() {
    Token at = lex_.peek();
    uint32_t id = resourceId();
    loadOptions();
    HelpTableForm table;
    begin();
    while (!end()) {
        expectName("HELPITEM");
        HelpTableItemForm item;
        Token w = lex_.peek();
        item.window = uint16_t(number("window id", 0, 0xffff));
        if (item.window == 0) fail(w, "a help item's window id cannot be 0");
        comma();
        item.subtable = id16("help subtable id");
        comma();
        item.extendedPanel = id16("extended help panel id");
        table.items.push_back(item);
    }
    add(kTypeHelpTable, id, EncodeHelpTable(table), at);
}

void Parser::helpSubtable() {
    Token at = lex_.peek();
    uint32_t id = resourceId();
    loadOptions();
    HelpSubtableForm table;
    if (acceptName("SUBITEMSIZE")) table.wordsPerItem = uint16_t(number("SUBITEMSIZE", 2, 64));
    begin();
    while (!end()) {
        Token item = expectName("HELPSUBITEM");
        std::vector<uint16_t> words;
        Token first = lex_.peek();
        words.push_back(id16("item id"));
        if (words[0] == 0) fail(first, "a help subitem's id cannot be 0");
        while (acceptPunct(",")) words.push_back(id16("help panel id"));
        if (words.size() != table.wordsPerItem)
            fail(item, "HELPSUBITEM needs " + std::to_string(table.wordsPerItem) + " numbers");
        table.items.push_back(std::move(words));
    }
    add(kTypeHelpSubtable, id, EncodeHelpSubtable(table), at);
}

void Parser::rawResource() {
    Token at = lex_.peek();
    uint32_t type = uint32_t(number("resource type", 1, 0xffff));
    if (type == kTypeString) fail(at, "string bundles come from STRINGTABLE");
    optComma();
    uint32_t id = resourceId();
    loadOptions();
    optComma();
    Token name = lex_.peek();
    name.text = string("file name");
    std::string content = readFile(name);
    add(type, id, Bytes(content.begin(), content.end()), at, true);
}

}  // namespace pmrc
