// Help files: the text format of the help manager's panels (docs/help.md) and its reader.
// A file holds panels, each with a resource number, a name, a title and blocks of text
// (paragraphs and list items) whose runs may link to other panels. The reader collects
// every fault with its line instead of stopping at the first.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pm::help {

// A piece of a block's text; a link run names the panel it leads to (an index into
// HelpFile::panels once the file is resolved, -1 for plain text).
struct Run {
    std::string text;
    int link = -1;
};

struct Block {
    enum Kind { kParagraph, kListItem } kind = kParagraph;
    std::vector<Run> runs;
};

struct Panel {
    uint16_t id = 0;
    std::string name;
    std::string title;
    int line = 0;
    std::vector<Block> blocks;
};

struct Fault {
    int line = 0;
    std::string message;
};

struct HelpFile {
    std::vector<Panel> panels;
    // The panel of a resource number or a name, -1 when there is none.
    int FindId(uint16_t id) const;
    int FindName(std::string_view name) const;
};

// Reads a help file's text into `out`; every fault goes to `faults`. True when there were
// none (a file that reads with faults is never used).
bool ReadHelpFile(std::string_view text, HelpFile &out, std::vector<Fault> &faults);

// Reads the file at `path`; a file that cannot be read is one fault at line 0.
bool ReadHelpFileAt(const std::string &path, HelpFile &out, std::vector<Fault> &faults);

}  // namespace pm::help
