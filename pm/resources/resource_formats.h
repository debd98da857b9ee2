// Binary forms of the resources that pmrc writes and the layer reads: string bundles, menus,
// accelerator tables, dialog templates, pointers and icons, help tables and subtables.
// Encoders and decoders live side by side; every decoder checks each length against the
// resource size, so a damaged resource decodes to failure instead of being read past its end.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pm::resfmt {

using Bytes = std::vector<uint8_t>;

constexpr uint16_t kFormVersion = 1;
constexpr uint16_t kDefaultCodepage = 850;
constexpr size_t kStringsPerBundle = 16;
constexpr size_t kMaxStringLength = 254;  // the length byte counts the text and its zero
constexpr unsigned kMaxMenuDepth = 16;
constexpr unsigned kMaxPointerSide = 1024;

// RT_STRING: a 2-byte code page, then 16 entries of (length byte, text, zero byte).
Bytes EncodeStringBundle(uint16_t codepage,
                         const std::array<std::optional<std::string>, kStringsPerBundle> &texts);
// The text of entry `index` of a bundle, or nothing when the bundle is malformed.
std::optional<std::string_view> StringBundleText(const void *data, size_t size, unsigned index);

// RT_MENU.
struct MenuItemForm {
    uint16_t style = 0;      // MIS_ bits; MIS_SUBMENU items carry `submenu`
    uint16_t attribute = 0;  // MIA_ bits
    uint16_t id = 0;
    std::string text;  // with its ~ mnemonic marker and any \t accelerator text
    std::vector<MenuItemForm> submenu;
};
struct MenuForm {
    std::vector<MenuItemForm> items;
};
Bytes EncodeMenu(const MenuForm &menu);
bool DecodeMenu(const void *data, size_t size, MenuForm &menu);

// RT_ACCELTABLE: the ACCELTABLE record (count, code page, entries of fs, key, cmd).
struct AccelForm {
    uint16_t fs = 0;
    uint16_t key = 0;
    uint16_t cmd = 0;
};
struct AccelTableForm {
    uint16_t codepage = kDefaultCodepage;
    std::vector<AccelForm> entries;
};
Bytes EncodeAccelTable(const AccelTableForm &table);
bool DecodeAccelTable(const void *data, size_t size, AccelTableForm &table);

// RT_DIALOG: the dialog frame followed by its controls. Positions and sizes are in dialog
// units; a predefined class is given by its 0xFFFF00nn number, any other by its name.
struct DialogItemForm {
    uint32_t style = 0;       // WS_ and class style bits (FS_ for the frame)
    uint32_t frameFlags = 0;  // FCF_ bits (the frame only)
    int16_t x = 0, y = 0, cx = 0, cy = 0;
    uint16_t id = 0;
    uint32_t classNumber = 0;  // 0xFFFF00nn, or 0 when `className` names the class
    std::string className;
    std::string text;
    std::string font;  // "size.face" as PP_FONTNAMESIZE takes it, or empty
};
struct DialogForm {
    DialogItemForm frame;
    std::vector<DialogItemForm> controls;
};
Bytes EncodeDialog(const DialogForm &dialog);
bool DecodeDialog(const void *data, size_t size, DialogForm &dialog);

// RT_POINTER (pointers and icons): one or more images, each with its own hot spot,
// measured in pixels from the image's lower-left corner. Pixels are 0xAARRGGBB, rows from
// the top; alpha below 128 is outside the mask.
struct PointerImageForm {
    uint16_t cx = 0, cy = 0;
    int16_t xHotspot = 0, yHotspot = 0;
    std::vector<uint32_t> pixels;
};
struct PointerForm {
    bool icon = false;
    std::vector<PointerImageForm> images;
};
Bytes EncodePointer(const PointerForm &pointer);
bool DecodePointer(const void *data, size_t size, PointerForm &pointer);
// The image to show at cx x cy: an exact size, else the smallest larger one, else the largest.
const PointerImageForm *PointerBestImage(const PointerForm &pointer, unsigned cx, unsigned cy);

// RT_HELPTABLE: items of (window id, help subtable id, extended help panel id), ended by a
// zero word. RT_HELPSUBTABLE: the number of words per item, then the items (first word a
// window or item id, second a help panel id), ended by a zero word.
struct HelpTableItemForm {
    uint16_t window = 0;
    uint16_t subtable = 0;
    uint16_t extendedPanel = 0;
};
struct HelpTableForm {
    std::vector<HelpTableItemForm> items;
};
struct HelpSubtableForm {
    uint16_t wordsPerItem = 2;
    std::vector<std::vector<uint16_t>> items;
};
Bytes EncodeHelpTable(const HelpTableForm &table);
bool DecodeHelpTable(const void *data, size_t size, HelpTableForm &table);
Bytes EncodeHelpSubtable(const HelpSubtableForm &table);
bool DecodeHelpSubtable(const void *data, size_t size, HelpSubtableForm &table);

}  // namespace pm::resfmt
