// The help file reader: turns the text of a help file into panels and reports each fault
// (bad panel line, duplicate panel, unterminated or empty link, unknown link target, text
// outside a panel) with its line. Links are resolved to panel indices after the whole file
// is read, so a link may lead to a panel further down.
#include "dialogs/help_file.h"

#include <fstream>
#include <sstream>
#include <unordered_map>

namespace pm::help {

namespace {

constexpr size_t kMaxFileSize = 4u << 20;
constexpr size_t kMaxPanels = 4096;
constexpr int kPendingLink = -2;  // a link run until its target is resolved

struct PendingLink {
    size_t panel, block, run;
    std::string target;
    int line;
};

bool IsNameChar(char c, bool first) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           (!first && ((c >= '0' && c <= '9') || c == '-' || c == '.'));
}

bool IsName(std::string_view s) {
    if (s.empty()) return false;
    for (size_t i = 0; i < s.size(); ++i)
        if (!IsNameChar(s[i], i == 0)) return false;
    return true;
}

bool IsNumber(std::string_view s) {
    if (s.empty() || s.size() > 5) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Splits the next word off `s` (separated by blanks).
std::string_view Word(std::string_view &s) {
    s = Trim(s);
    size_t n = 0;
    while (n < s.size() && s[n] != ' ' && s[n] != '\t') ++n;
    std::string_view w = s.substr(0, n);
    s.remove_prefix(n);
    s = Trim(s);
    return w;
}

class Reader {
  public:
    Reader(HelpFile &out, std::vector<Fault> &faults) : out_(out), faults_(faults) {}

    void Line(std::string_view raw, int line) {
        line_ = line;
        std::string_view s = Trim(raw);
        if (!s.empty() && s.front() == ';') return;
        if (s.empty()) {
            open_ = false;
            return;
        }
        if (s.front() == '.') {
            open_ = false;
            Directive(s);
            return;
        }
        if (out_.panels.empty() || skipping_) {
            if (!skipping_) Fail("text outside a panel");
            skipping_ = true;
            return;
        }
        Panel &p = out_.panels.back();
        bool item = s.size() >= 2 && s[0] == '-' && s[1] == ' ';
        bool continuation = open_ && !item && raw.size() && (raw[0] == ' ' || raw[0] == '\t');
        if (item) {
            p.blocks.push_back(Block{Block::kListItem, {}});
            s.remove_prefix(2);
            s = Trim(s);
        } else if (!open_ || (p.blocks.back().kind == Block::kListItem && !continuation)) {
            p.blocks.push_back(Block{Block::kParagraph, {}});
        } else {
            Append(p.blocks.back(), " ", -1);
        }
        open_ = true;
        Text(s);
    }

    void Finish() {
        std::unordered_map<std::string, int> byName;
        std::unordered_map<unsigned, int> byId;
        for (size_t i = 0; i < out_.panels.size(); ++i) {
            byName.emplace(out_.panels[i].name, static_cast<int>(i));
            byId.emplace(out_.panels[i].id, static_cast<int>(i));
        }
        for (const PendingLink &l : links_) {
            int to = -1;
            if (IsNumber(l.target)) {
                unsigned long n = std::stoul(l.target);
                auto it = byId.find(static_cast<unsigned>(n));
                if (n <= 0xffff && it != byId.end()) to = it->second;
            } else {
                auto it = byName.find(l.target);
                if (it != byName.end()) to = it->second;
            }
            if (to < 0) {
                faults_.push_back({l.line, "unknown link target '" + l.target + "'"});
                continue;
            }
            out_.panels[l.panel].blocks[l.block].runs[l.run].link = to;
        }
        if (out_.panels.empty() && faults_.empty()) faults_.push_back({0, "no panels"});
    }

  private:
    void Fail(std::string message) { faults_.push_back({line_, std::move(message)}); }

    void Directive(std::string_view s) {
        std::string_view rest = s;
        std::string_view what = Word(rest);
        if (what != ".panel") {
            Fail("unknown directive '" + std::string(what) + "'");
            skipping_ = true;
            return;
        }
        std::string_view id = Word(rest), name = Word(rest);
        std::string_view title = rest;
        skipping_ = true;
        if (!IsNumber(id) || std::stoul(std::string(id)) == 0 ||
            std::stoul(std::string(id)) > 0xffff) {
            Fail("panel number must be 1 to 65535");
            return;
        }
        if (!IsName(name)) {
            Fail("panel name missing or not a name");
            return;
        }
        if (title.empty()) {
            Fail("panel " + std::string(name) + " has no title");
            return;
        }
        auto num = static_cast<uint16_t>(std::stoul(std::string(id)));
        for (const Panel &p : out_.panels) {
            if (p.id == num) {
                Fail("duplicate panel number " + std::to_string(num) + " (first at line " +
                     std::to_string(p.line) + ")");
                return;
            }
            if (p.name == name) {
                Fail("duplicate panel name '" + std::string(name) + "' (first at line " +
                     std::to_string(p.line) + ")");
                return;
            }
        }
        if (out_.panels.size() >= kMaxPanels) {
            Fail("too many panels");
            return;
        }
        skipping_ = false;
        out_.panels.push_back(Panel{num, std::string(name), std::string(title), line_, {}});
    }

    void Append(Block &b, std::string_view text, int link) {
        if (text.empty()) return;
        if (link == -1 && !b.runs.empty() && b.runs.back().link == -1)
            b.runs.back().text.append(text);
        else
            b.runs.push_back(Run{std::string(text), link});
    }

    // One line of a block's text with its links: [shown text](target).
    void Text(std::string_view s) {
        Panel &p = out_.panels.back();
        Block &b = p.blocks.back();
        std::string plain;
        size_t i = 0;
        while (i < s.size()) {
            char c = s[i];
            if (c == '\\' && i + 1 < s.size()) {
                plain += s[i + 1];
                i += 2;
                continue;
            }
            if (c == ']') {
                Fail("']' outside a link");
                return;
            }
            if (c != '[') {
                plain += c;
                ++i;
                continue;
            }
            size_t close = s.find(']', i + 1);
            size_t open = s.find('[', i + 1);
            if (close == std::string_view::npos ||
                (open != std::string_view::npos && open < close)) {
                Fail("unterminated link: '[' without ']'");
                return;
            }
            std::string_view shown = Trim(s.substr(i + 1, close - i - 1));
            if (close + 1 >= s.size() || s[close + 1] != '(') {
                Fail("link without a target: ']' not followed by '('");
                return;
            }
            size_t end = s.find(')', close + 2);
            if (end == std::string_view::npos) {
                Fail("unterminated link target: '(' without ')'");
                return;
            }
            std::string_view target = Trim(s.substr(close + 2, end - close - 2));
            if (shown.empty()) {
                Fail("link with no text");
                return;
            }
            if (!IsNumber(target) && !IsName(target)) {
                Fail("link target must be a panel number or name");
                return;
            }
            Append(b, plain, -1);
            plain.clear();
            b.runs.push_back(Run{std::string(shown), kPendingLink});
            links_.push_back(PendingLink{out_.panels.size() - 1, p.blocks.size() - 1,
                                         b.runs.size() - 1, std::string(target), line_});
            i = end + 1;
        }
        Append(b, plain, -1);
    }

    HelpFile &out_;
    std::vector<Fault> &faults_;
    std::vector<PendingLink> links_;
    int line_ = 0;
    bool open_ = false;      // a block takes the next text line
    bool skipping_ = false;  // inside a panel that was refused
};

}  // namespace

int HelpFile::FindId(uint16_t id) const {
    for (size_t i = 0; i < panels.size(); ++i)
        if (panels[i].id == id) return static_cast<int>(i);
    return -1;
}

int HelpFile::FindName(std::string_view name) const {
    for (size_t i = 0; i < panels.size(); ++i)
        if (panels[i].name == name) return static_cast<int>(i);
    return -1;
}

bool ReadHelpFile(std::string_view text, HelpFile &out, std::vector<Fault> &faults) {
    out = HelpFile{};
    size_t before = faults.size();
    if (text.size() > kMaxFileSize) {
        faults.push_back({0, "file larger than 4 MiB"});
        return false;
    }
    Reader r(out, faults);
    int line = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t nl = text.find('\n', start);
        if (nl == std::string_view::npos) nl = text.size();
        std::string_view l = text.substr(start, nl - start);
        ++line;
        bool control = false;
        for (char c : l)
            control |= (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\r');
        if (control)
            faults.push_back({line, "control character in text"});
        else
            r.Line(l, line);
        start = nl + 1;
    }
    r.Finish();
    return faults.size() == before;
}

bool ReadHelpFileAt(const std::string &path, HelpFile &out, std::vector<Fault> &faults) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        out = HelpFile{};
        faults.push_back({0, "cannot open the file"});
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    return ReadHelpFile(s.str(), out, faults);
}

}  // namespace pm::help
