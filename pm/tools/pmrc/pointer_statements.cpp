// The POINTER and ICON statements: one or more PNG images per resource, each with its hot
// spot, read with libpng and stored as 0xAARRGGBB pixels.
#include <png.h>

#include <cstring>

#include "script_parser.h"

namespace pmrc {

using namespace pm::resfmt;

namespace {

constexpr uint32_t kTypePointer = 1;

// Decodes a PNG held in memory; an empty message means success.
std::string DecodePng(const std::string &bytes, PointerImageForm &img) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
        return std::string("not a readable PNG image (") + png.message + ")";
    if (png.width == 0 || png.height == 0 || png.width > kMaxPointerSide || png.height > kMaxPointerSide) {
        png_image_free(&png);
        return "image size " + std::to_string(png.width) + "x" + std::to_string(png.height) +
               " out of range (1 to " + std::to_string(kMaxPointerSide) + ")";
    }
    png.format = PNG_FORMAT_BGRA;  // little-endian words 0xAARRGGBB
    std::vector<uint8_t> buf(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, buf.data(), 0, nullptr)) {
        std::string m = std::string("damaged PNG image (") + png.message + ")";
        png_image_free(&png);
        return m;
    }
    img.cx = uint16_t(png.width);
    img.cy = uint16_t(png.height);
    img.pixels.resize(size_t(img.cx) * img.cy);
    for (size_t i = 0; i < img.pixels.size(); ++i)
        img.pixels[i] = uint32_t(buf[4 * i]) | uint32_t(buf[4 * i + 1]) << 8 |
                        uint32_t(buf[4 * i + 2]) << 16 | uint32_t(buf[4 * i + 3]) << 24;
    png_image_free(&png);
    return {};
}

}  // namespace

void Parser::pointer(bool icon) {
    Token at = lex().peek();
    uint32_t id = resourceId();
    loadOptions();
    PointerForm form;
    form.icon = icon;
    do {
        Token name = lex().peek();
        name.text = string("image file name");
        std::string bytes = readFile(name);
        PointerImageForm img;
        std::string error = DecodePng(bytes, img);
        if (!error.empty()) fail(name, name.text + ": " + error);
        img.xHotspot = int16_t(img.cx / 2);
        img.yHotspot = int16_t(img.cy / 2);
        if (acceptName("HOTSPOT")) {
            img.xHotspot = int16_t(number("hot spot x", 0, img.cx - 1));
            comma();
            img.yHotspot = int16_t(number("hot spot y", 0, img.cy - 1));
        }
        for (const PointerImageForm &other : form.images)
            if (other.cx == img.cx && other.cy == img.cy)
                fail(name, "two images of size " + std::to_string(img.cx) + "x" + std::to_string(img.cy));
        form.images.push_back(std::move(img));
        if (form.images.size() > 0xffff) fail(name, "too many images");
    } while (acceptPunct(","));
    add(kTypePointer, id, EncodePointer(form), at);
}

}  // namespace pmrc
