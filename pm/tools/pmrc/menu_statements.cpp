// The MENU statement (items, separators, submenus and cascades with MIS_ styles and MIA_
// attributes) and the ACCELTABLE statement (character and virtual keys with Shift, Ctrl
// and Alt, giving command ids).
#include "script_parser.h"

namespace pmrc {

using namespace pm::resfmt;

namespace {
constexpr uint32_t kTypeMenu = 3, kTypeAccelTable = 8;
constexpr uint16_t kMisText = 0x0001, kMisSeparator = 0x0004, kMisSubmenu = 0x0010;
constexpr uint16_t kAfChar = 0x0001, kAfVirtualKey = 0x0002, kAfScanCode = 0x0004,
                   kAfControl = 0x0010;

struct AccelOption {
    const char *word;
    uint16_t bit;
};
constexpr AccelOption kAccelOptions[] = {
    {"CHAR", 0x0001},  {"VIRTUALKEY", 0x0002}, {"SCANCODE", 0x0004},
    {"SHIFT", 0x0008}, {"CONTROL", 0x0010},    {"ALT", 0x0020},
    {"LONEKEY", 0x0040}, {"SYSCOMMAND", 0x0100}, {"HELP", 0x0200},
};
}  // namespace

void Parser::menu() {
    Token at = lex().peek();
    uint32_t id = resourceId();
    loadOptions();
    MenuForm form;
    menuItems(form.items, 0);
    add(kTypeMenu, id, EncodeMenu(form), at);
}

void Parser::menuItems(std::vector<MenuItemForm> &items, unsigned depth) {
    Token opening = lex().peek();
    if (depth >= kMaxMenuDepth) fail(opening, "menu nested too deeply");
    begin();
    while (!end()) {
        Token t = lex().next();
        bool submenu = t.kind == Tok::Name && t.text == "SUBMENU";
        if (!submenu && !(t.kind == Tok::Name && t.text == "MENUITEM"))
            fail(t, "expected MENUITEM or SUBMENU, found '" + t.text + "'");
        MenuItemForm item;
        if (!submenu && acceptName("SEPARATOR")) {
            item.style = kMisSeparator;
            items.push_back(std::move(item));
            continue;
        }
        item.text = string("item text");
        comma();
        item.id = id16("item id");
        item.style = kMisText;
        if (acceptPunct(",")) {
            item.style = uint16_t(style().apply(kMisText));
            if (acceptPunct(",")) item.attribute = uint16_t(style().apply(0));
        }
        if (submenu) {
            item.style |= kMisSubmenu;
            menuItems(item.submenu, depth + 1);
            if (item.submenu.empty()) fail(t, "submenu \"" + item.text + "\" has no items");
        } else if (item.style & kMisSubmenu) {
            fail(t, "MIS_SUBMENU belongs to SUBMENU");
        }
        items.push_back(std::move(item));
        if (items.size() > 0xffff) fail(t, "too many items in one menu");
    }
}

void Parser::accelTable() {
    Token at = lex().peek();
    uint32_t id = resourceId();
    loadOptions();
    AccelTableForm table;
    table.codepage = codepage_;
    begin();
    while (!end()) {
        Token keyAt = lex().peek();
        AccelForm a;
        bool charKey = false;
        if (keyAt.kind == Tok::String) {
            std::string key = string("key");
            if (key.size() == 2 && key[0] == '^') {
                a.fs |= kAfControl;
                key.erase(0, 1);
            }
            if (key.size() != 1) fail(keyAt, "a key in quotes is one character (or ^ and one)");
            a.key = uint8_t(key[0]);
            charKey = true;
        } else {
            a.key = uint16_t(number("key", 0, 0xffff));
        }
        comma();
        a.cmd = id16("command id");
        while (acceptPunct(",")) {
            Token opt = lex().next();
            bool known = false;
            for (const AccelOption &o : kAccelOptions)
                if (opt.kind == Tok::Name && opt.text == o.word) {
                    a.fs |= o.bit;
                    known = true;
                }
            if (!known) fail(opt, "unknown accelerator option '" + opt.text + "'");
        }
        uint16_t kinds = a.fs & (kAfChar | kAfVirtualKey | kAfScanCode);
        if (kinds == 0) a.fs |= kAfChar;
        if (kinds != 0 && (kinds & (kinds - 1)))
            fail(keyAt, "a key is one of CHAR, VIRTUALKEY and SCANCODE");
        if (charKey && (a.fs & (kAfVirtualKey | kAfScanCode)))
            fail(keyAt, "a key in quotes is a character key");
        table.entries.push_back(a);
        if (table.entries.size() > 0xffff) fail(keyAt, "too many accelerators");
    }
    add(kTypeAccelTable, id, EncodeAccelTable(table), at);
}

}  // namespace pmrc
