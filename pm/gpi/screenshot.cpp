// Screenshots with libpng: a copy of the framebuffer's rows, then the file.
#include "gpi/screenshot.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <png.h>
#include <vector>

#include "gpi/region.h"
#include "gpi/screen.h"

namespace pm {

bool PngWrite(const char *path, int cx, int cy, const uint32_t *pels, size_t stride,
              std::string &error) {
    if (!path || cx <= 0 || cy <= 0 || !pels) {
        error = "nothing to write";
        return false;
    }
    FILE *f = std::fopen(path, "wb");
    if (!f) {
        error = std::string("cannot create ") + path + ": " + std::strerror(errno);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<png_byte> row(static_cast<size_t>(cx) * 3);
    bool ok = false;
    if (png && info && !setjmp(png_jmpbuf(png))) {
        png_init_io(png, f);
        png_set_IHDR(png, info, static_cast<png_uint_32>(cx), static_cast<png_uint_32>(cy), 8,
                     PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_set_compression_level(png, 3);
        png_write_info(png, info);
        for (int y = 0; y < cy; ++y) {
            const uint32_t *src = pels + static_cast<size_t>(y) * stride;
            for (int x = 0; x < cx; ++x) {
                row[static_cast<size_t>(x) * 3] = static_cast<png_byte>(src[x] >> 16);
                row[static_cast<size_t>(x) * 3 + 1] = static_cast<png_byte>(src[x] >> 8);
                row[static_cast<size_t>(x) * 3 + 2] = static_cast<png_byte>(src[x]);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    if (std::fclose(f) != 0) ok = false;
    if (!ok) {
        error = std::string("cannot write ") + path;
        std::remove(path);
    }
    return ok;
}

bool ScreenshotWrite(const char *path, const RECTL *rect, std::string &error) {
    ScreenState *s = Screen();
    if (!s) {
        error = "no screen: the session is not running";
        return false;
    }
    RECTL r{0, 0, s->cx, s->cy};
    if (rect) r = RectIntersect(*rect, r);
    if (RectEmpty(r)) {
        error = "the rectangle lies outside the screen";
        return false;
    }
    int cx = r.xRight - r.xLeft, cy = r.yTop - r.yBottom;
    std::vector<uint32_t> copy(static_cast<size_t>(cx) * cy);
    for (int y = 0; y < cy; ++y)  // framebuffer rows run from the top
        std::memcpy(&copy[static_cast<size_t>(y) * cx],
                    &s->framebuffer[static_cast<size_t>(s->cy - r.yTop + y) * s->cx + r.xLeft],
                    sizeof(uint32_t) * cx);
    return PngWrite(path, cx, cy, copy.data(), static_cast<size_t>(cx), error);
}

}  // namespace pm
