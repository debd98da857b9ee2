// Encoders and decoders of the binary resource forms (see resource_formats.h). All words are
// little-endian; texts are a 16-bit length, the bytes and a zero byte not counted in it.
#include "resources/resource_formats.h"

#include <cstring>

namespace pm::resfmt {
namespace {

constexpr uint16_t kMenuSubmenuBit = 0x0010;  // MIS_SUBMENU

class Writer {
  public:
    void u8(uint8_t v) { out_.push_back(v); }
    void u16(uint16_t v) {
        out_.push_back(uint8_t(v));
        out_.push_back(uint8_t(v >> 8));
    }
    void u32(uint32_t v) {
        u16(uint16_t(v));
        u16(uint16_t(v >> 16));
    }
    void text(const std::string &s) {
        size_t n = s.size() > 0xffff ? 0xffff : s.size();
        u16(uint16_t(n));
        out_.insert(out_.end(), s.begin(), s.begin() + long(n));
        out_.push_back(0);
    }
    Bytes take() { return std::move(out_); }

  private:
    Bytes out_;
};

class Reader {
  public:
    Reader(const void *data, size_t size)
        : p_(static_cast<const uint8_t *>(data)), n_(data ? size : 0) {}
    bool ok() const { return ok_; }
    bool atEnd() const { return pos_ == n_; }
    size_t left() const { return n_ - pos_; }
    uint8_t u8() {
        if (!need(1)) return 0;
        return p_[pos_++];
    }
    uint16_t u16() {
        if (!need(2)) return 0;
        uint16_t v = uint16_t(p_[pos_] | (p_[pos_ + 1] << 8));
        pos_ += 2;
        return v;
    }
    uint32_t u32() {
        uint32_t lo = u16();
        return lo | (uint32_t(u16()) << 16);
    }
    std::string text() {
        uint16_t len = u16();
        if (!need(size_t(len) + 1)) return {};
        std::string s(reinterpret_cast<const char *>(p_ + pos_), len);
        if (p_[pos_ + len] != 0) ok_ = false;
        pos_ += size_t(len) + 1;
        return s;
    }
    void fail() { ok_ = false; }

  private:
    bool need(size_t k) {
        if (!ok_ || n_ - pos_ < k) {
            ok_ = false;
            return false;
        }
        return true;
    }
    const uint8_t *p_;
    size_t n_;
    size_t pos_ = 0;
    bool ok_ = true;
};

void WriteMenuItems(Writer &w, const std::vector<MenuItemForm> &items) {
    w.u16(uint16_t(items.size()));
    for (const MenuItemForm &item : items) {
        uint16_t style = item.style;
        if (!item.submenu.empty()) style |= kMenuSubmenuBit;
        w.u16(style);
        w.u16(item.attribute);
        w.u16(item.id);
        w.text(item.text);
        if (style & kMenuSubmenuBit) WriteMenuItems(w, item.submenu);
    }
}

bool ReadMenuItems(Reader &r, std::vector<MenuItemForm> &items, unsigned depth) {
    if (depth > kMaxMenuDepth) return false;
    uint16_t count = r.u16();
    // Each item needs at least 9 bytes; a count beyond that cannot be genuine.
    if (!r.ok() || size_t(count) * 9 > r.left()) return false;
    items.resize(count);
    for (MenuItemForm &item : items) {
        item.style = r.u16();
        item.attribute = r.u16();
        item.id = r.u16();
        item.text = r.text();
        if (!r.ok()) return false;
        if ((item.style & kMenuSubmenuBit) && !ReadMenuItems(r, item.submenu, depth + 1))
            return false;
    }
    return r.ok();
}

void WriteDialogItem(Writer &w, const DialogItemForm &item) {
    w.u32(item.style);
    w.u32(item.frameFlags);
    w.u16(uint16_t(item.x));
    w.u16(uint16_t(item.y));
    w.u16(uint16_t(item.cx));
    w.u16(uint16_t(item.cy));
    w.u16(item.id);
    w.u32(item.classNumber);
    w.text(item.className);
    w.text(item.text);
    w.text(item.font);
}

bool ReadDialogItem(Reader &r, DialogItemForm &item) {
    item.style = r.u32();
    item.frameFlags = r.u32();
    item.x = int16_t(r.u16());
    item.y = int16_t(r.u16());
    item.cx = int16_t(r.u16());
    item.cy = int16_t(r.u16());
    item.id = r.u16();
    item.classNumber = r.u32();
    item.className = r.text();
    item.text = r.text();
    item.font = r.text();
    return r.ok();
}

}  // namespace

Bytes EncodeStringBundle(uint16_t codepage,
                         const std::array<std::optional<std::string>, kStringsPerBundle> &texts) {
    Writer w;
    w.u16(codepage);
    for (const auto &t : texts) {
        std::string s = t ? t->substr(0, kMaxStringLength) : std::string();
        w.u8(uint8_t(s.size() + 1));
        for (char c : s) w.u8(uint8_t(c));
        w.u8(0);
    }
    return w.take();
}

std::optional<std::string_view> StringBundleText(const void *data, size_t size, unsigned index) {
    if (!data || index >= kStringsPerBundle || size < 2) return std::nullopt;
    const auto *p = static_cast<const uint8_t *>(data);
    size_t pos = 2;
    for (unsigned i = 0;; ++i) {
        if (pos >= size) return std::nullopt;
        size_t len = p[pos];
        if (len == 0 || size - pos - 1 < len || p[pos + len] != 0) return std::nullopt;
        if (i == index)
            return std::string_view(reinterpret_cast<const char *>(p + pos + 1), len - 1);
        pos += 1 + len;
    }
}

Bytes EncodeMenu(const MenuForm &menu) {
    Writer w;
    w.u16(kFormVersion);
    WriteMenuItems(w, menu.items);
    return w.take();
}

bool DecodeMenu(const void *data, size_t size, MenuForm &menu) {
    Reader r(data, size);
    menu = {};
    if (r.u16() != kFormVersion || !ReadMenuItems(r, menu.items, 0) || !r.atEnd()) {
        menu = {};
        return false;
    }
    return true;
}

Bytes EncodeAccelTable(const AccelTableForm &table) {
    Writer w;
    w.u16(uint16_t(table.entries.size()));
    w.u16(table.codepage);
    for (const AccelForm &a : table.entries) {
        w.u16(a.fs);
        w.u16(a.key);
        w.u16(a.cmd);
    }
    return w.take();
}

bool DecodeAccelTable(const void *data, size_t size, AccelTableForm &table) {
    Reader r(data, size);
    table = {};
    uint16_t count = r.u16();
    table.codepage = r.u16();
    if (!r.ok() || r.left() != size_t(count) * 6) {
        table = {};
        return false;
    }
    table.entries.resize(count);
    for (AccelForm &a : table.entries) {
        a.fs = r.u16();
        a.key = r.u16();
        a.cmd = r.u16();
    }
    return r.ok();
}

Bytes EncodeDialog(const DialogForm &dialog) {
    Writer w;
    w.u16(kFormVersion);
    w.u16(uint16_t(dialog.controls.size()));
    WriteDialogItem(w, dialog.frame);
    for (const DialogItemForm &c : dialog.controls) WriteDialogItem(w, c);
    return w.take();
}

bool DecodeDialog(const void *data, size_t size, DialogForm &dialog) {
    Reader r(data, size);
    dialog = {};
    bool ok = r.u16() == kFormVersion;
    uint16_t count = r.u16();
    // A window record takes at least 31 bytes: 22 of fixed fields and three empty texts.
    constexpr size_t kMinItemSize = 22 + 3 * 3;
    ok = ok && r.ok() && size_t(count + 1) * kMinItemSize <= r.left() &&
         ReadDialogItem(r, dialog.frame);
    if (ok) {
        dialog.controls.resize(count);
        for (DialogItemForm &c : dialog.controls) ok = ok && ReadDialogItem(r, c);
    }
    if (!ok || !r.atEnd()) {
        dialog = {};
        return false;
    }
    return true;
}

Bytes EncodePointer(const PointerForm &pointer) {
    Writer w;
    w.u16(kFormVersion);
    w.u16(pointer.icon ? 1 : 0);
    w.u16(uint16_t(pointer.images.size()));
    for (const PointerImageForm &img : pointer.images) {
        w.u16(img.cx);
        w.u16(img.cy);
        w.u16(uint16_t(img.xHotspot));
        w.u16(uint16_t(img.yHotspot));
        for (size_t i = 0; i < size_t(img.cx) * img.cy; ++i)
            w.u32(i < img.pixels.size() ? img.pixels[i] : 0);
    }
    return w.take();
}

bool DecodePointer(const void *data, size_t size, PointerForm &pointer) {
    Reader r(data, size);
    pointer = {};
    bool ok = r.u16() == kFormVersion;
    pointer.icon = (r.u16() & 1) != 0;
    uint16_t count = r.u16();
    ok = ok && r.ok() && count > 0;
    for (uint16_t k = 0; ok && k < count; ++k) {
        PointerImageForm img;
        img.cx = r.u16();
        img.cy = r.u16();
        img.xHotspot = int16_t(r.u16());
        img.yHotspot = int16_t(r.u16());
        size_t n = size_t(img.cx) * img.cy;
        ok = r.ok() && img.cx > 0 && img.cy > 0 && img.cx <= kMaxPointerSide &&
             img.cy <= kMaxPointerSide && r.left() / 4 >= n;
        if (!ok) break;
        img.pixels.resize(n);
        for (uint32_t &px : img.pixels) px = r.u32();
        pointer.images.push_back(std::move(img));
    }
    if (!ok || !r.ok() || !r.atEnd()) {
        pointer = {};
        return false;
    }
    return true;
}

const PointerImageForm *PointerBestImage(const PointerForm &pointer, unsigned cx, unsigned cy) {
    const PointerImageForm *larger = nullptr, *largest = nullptr;
    for (const PointerImageForm &img : pointer.images) {
        if (img.cx == cx && img.cy == cy) return &img;
        if (img.cx >= cx && img.cy >= cy &&
            (!larger || unsigned(img.cx) * img.cy < unsigned(larger->cx) * larger->cy))
            larger = &img;
        if (!largest || unsigned(img.cx) * img.cy > unsigned(largest->cx) * largest->cy)
            largest = &img;
    }
    return larger ? larger : largest;
}

Bytes EncodeHelpTable(const HelpTableForm &table) {
    Writer w;
    for (const HelpTableItemForm &item : table.items) {
        w.u16(item.window);
        w.u16(item.subtable);
        w.u16(item.extendedPanel);
    }
    w.u16(0);
    return w.take();
}

bool DecodeHelpTable(const void *data, size_t size, HelpTableForm &table) {
    Reader r(data, size);
    table = {};
    for (;;) {
        uint16_t window = r.u16();
        if (!r.ok()) break;
        if (window == 0) {
            if (r.atEnd()) return true;
            break;
        }
        HelpTableItemForm item{window, r.u16(), r.u16()};
        if (!r.ok()) break;
        table.items.push_back(item);
    }
    table = {};
    return false;
}

Bytes EncodeHelpSubtable(const HelpSubtableForm &table) {
    Writer w;
    w.u16(table.wordsPerItem);
    for (const auto &item : table.items)
        for (uint16_t k = 0; k < table.wordsPerItem; ++k) w.u16(k < item.size() ? item[k] : 0);
    w.u16(0);
    return w.take();
}

bool DecodeHelpSubtable(const void *data, size_t size, HelpSubtableForm &table) {
    Reader r(data, size);
    table = {};
    table.wordsPerItem = r.u16();
    bool ok = r.ok() && table.wordsPerItem >= 2;
    while (ok) {
        uint16_t first = r.u16();
        if (!r.ok()) break;
        if (first == 0) {
            if (r.atEnd()) return true;
            break;
        }
        std::vector<uint16_t> item{first};
        for (uint16_t k = 1; k < table.wordsPerItem; ++k) item.push_back(r.u16());
        if (!r.ok()) break;
        table.items.push_back(std::move(item));
    }
    table = {};
    return false;
}

}  // namespace pm::resfmt
