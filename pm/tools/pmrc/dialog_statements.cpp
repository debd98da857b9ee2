// The DLGTEMPLATE statement: a dialog frame (title, id, position and size in dialog units,
// FS_ style, FCF_ flags, font) and its controls, either as CONTROL with a class or by the
// kind words that give a class and its usual styles.
#include "script_parser.h"

namespace pmrc {

using namespace pm::resfmt;

namespace {

constexpr uint32_t kTypeDialog = 4;
constexpr uint32_t kWsVisible = 0x80000000u, kWsGroup = 0x00010000u, kWsTabstop = 0x00020000u,
                   kWsClipSiblings = 0x10000000u, kWsSaveBits = 0x04000000u;
constexpr uint32_t kFsNoByteAlign = 0x10, kFsDlgBorder = 0x80;
constexpr uint32_t kWcFrame = 0xffff0001u, kWcButton = 0xffff0003u, kWcStatic = 0xffff0005u,
                   kWcEntryField = 0xffff0006u, kWcListBox = 0xffff0007u;
constexpr uint32_t kBsCheckBox = 1, kBsAutoCheckBox = 2, kBsRadioButton = 3,
                   kBsAutoRadioButton = 4, kBsDefault = 0x0400;
constexpr uint32_t kSsText = 1, kSsGroupBox = 2, kSsIcon = 3;
constexpr uint32_t kDtCenter = 0x0100, kDtRight = 0x0200;
constexpr uint32_t kEsAutoScroll = 4, kEsMargin = 8;

// What a kind word stands for: its class, its default style and the shape of its line.
enum class Shape { Text, NoText, Icon };
struct ControlKind {
    const char *word;
    uint32_t classNumber;
    uint32_t style;
    Shape shape;
};
constexpr ControlKind kKinds[] = {
    {"PUSHBUTTON", kWcButton, kWsTabstop | kWsVisible, Shape::Text},
    {"DEFPUSHBUTTON", kWcButton, kBsDefault | kWsTabstop | kWsVisible, Shape::Text},
    {"CHECKBOX", kWcButton, kBsCheckBox | kWsTabstop | kWsVisible, Shape::Text},
    {"AUTOCHECKBOX", kWcButton, kBsAutoCheckBox | kWsTabstop | kWsVisible, Shape::Text},
    {"RADIOBUTTON", kWcButton, kBsRadioButton | kWsTabstop | kWsVisible, Shape::Text},
    {"AUTORADIOBUTTON", kWcButton, kBsAutoRadioButton | kWsTabstop | kWsVisible, Shape::Text},
    {"LTEXT", kWcStatic, kSsText | kWsGroup | kWsVisible, Shape::Text},
    {"CTEXT", kWcStatic, kSsText | kDtCenter | kWsGroup | kWsVisible, Shape::Text},
    {"RTEXT", kWcStatic, kSsText | kDtRight | kWsGroup | kWsVisible, Shape::Text},
    {"GROUPBOX", kWcStatic, kSsGroupBox | kWsGroup | kWsVisible, Shape::Text},
    {"ENTRYFIELD", kWcEntryField, kEsAutoScroll | kEsMargin | kWsTabstop | kWsVisible, Shape::Text},
    {"LISTBOX", kWcListBox, kWsTabstop | kWsVisible, Shape::NoText},
    {"ICON", kWcStatic, kSsIcon | kWsVisible, Shape::Icon},
};

}  // namespace

void Parser::dialogFont(std::string &font) {
    if (acceptName("FONT")) {
        font = string("font name");
    } else if (acceptName("PRESPARAMS")) {
        Token pp = lex().next();
        if (pp.kind != Tok::Name || pp.text != "PP_FONTNAMESIZE")
            fail(pp, "PRESPARAMS takes PP_FONTNAMESIZE");
        comma();
        font = string("font name");
    }
}

void Parser::dialogTemplate() {
    Token at = lex().peek();
    uint32_t id = resourceId();
    loadOptions();
    DialogForm form;
    begin();
    Token head = expectName("DIALOG");
    DialogItemForm &frame = form.frame;
    frame.classNumber = kWcFrame;
    frame.text = string("dialog title");
    comma();
    frame.id = id16("dialog id");
    comma();
    auto coords = [this](DialogItemForm &w) {
        w.x = int16_t(number("x", -32768, 32767));
        comma();
        w.y = int16_t(number("y", -32768, 32767));
        comma();
        w.cx = int16_t(number("width", 0, 32767));
        comma();
        w.cy = int16_t(number("height", 0, 32767));
    };
    coords(frame);
    frame.style = kFsNoByteAlign | kFsDlgBorder | kWsClipSiblings | kWsSaveBits;
    if (acceptPunct(",")) {
        frame.style = style().apply(frame.style);
        if (acceptPunct(",")) frame.frameFlags = style().apply(0);
    }
    dialogFont(frame.font);
    begin();
    while (!end()) {
        Token t = lex().next();
        if (t.kind != Tok::Name) fail(t, "expected a control, found '" + t.text + "'");
        DialogItemForm c;
        if (t.text == "CONTROL") {
            c.text = string("control text");
            comma();
            c.id = id16("control id");
            comma();
            coords(c);
            comma();
            Token cls = lex().peek();
            if (cls.kind == Tok::String) {
                c.className = string("class name");
                if (c.className.empty()) fail(cls, "empty class name");
            } else {
                int64_t v = number("class", 0, 0xffffffffLL);
                if ((v & 0xffff0000LL) != 0xffff0000LL) fail(cls, "class must be a WC_ name or a name in quotes");
                c.classNumber = uint32_t(v);
            }
            if (acceptPunct(",")) c.style = style().apply(0);
        } else {
            const ControlKind *kind = nullptr;
            for (const ControlKind &k : kKinds)
                if (t.text == k.word) kind = &k;
            if (!kind) fail(t, "unknown control " + t.text);
            c.classNumber = kind->classNumber;
            if (kind->shape == Shape::Text) {
                c.text = string("control text");
                comma();
            } else if (kind->shape == Shape::Icon) {
                c.text = "#" + std::to_string(number("icon id", 1, 0xffff));
                comma();
            }
            c.id = id16("control id");
            comma();
            coords(c);
            c.style = kind->style;
            if (acceptPunct(",")) c.style = style().apply(kind->style);
        }
        dialogFont(c.font);
        form.controls.push_back(std::move(c));
        if (form.controls.size() > 0xffff) fail(t, "too many controls");
    }
    if (!end()) fail(lex().peek(), "expected END of DLGTEMPLATE after the dialog");
    (void)head;
    add(kTypeDialog, id, EncodeDialog(form), at);
}

}  // namespace pmrc
