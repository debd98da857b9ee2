// Screenshots: the PNG written for the screen or a rectangle of it reads back, with
// libpng, as exactly the pels of the framebuffer.
#define INCL_WIN
#define INCL_GPI
#include <os2.h>

#include <cstdio>
#include <png.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "gpi/font_catalog.h"
#include "gpi/screenshot.h"
#include "screen_fixture.h"

namespace {

struct Image {
    int cx = 0, cy = 0;
    std::vector<uint32_t> pels;  // rows from the top
};

bool ReadPng(const std::string &path, Image &img) {
    FILE *f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    bool ok = false;
    if (!setjmp(png_jmpbuf(png))) {
        png_init_io(png, f);
        png_read_info(png, info);
        if (png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB &&
            png_get_bit_depth(png, info) == 8) {
            img.cx = static_cast<int>(png_get_image_width(png, info));
            img.cy = static_cast<int>(png_get_image_height(png, info));
            std::vector<png_byte> row(static_cast<size_t>(img.cx) * 3);
            img.pels.resize(static_cast<size_t>(img.cx) * img.cy);
            for (int y = 0; y < img.cy; ++y) {
                png_read_row(png, row.data(), nullptr);
                for (int x = 0; x < img.cx; ++x)
                    img.pels[static_cast<size_t>(y) * img.cx + x] =
                        (uint32_t(row[x * 3]) << 16) | (uint32_t(row[x * 3 + 1]) << 8) |
                        row[x * 3 + 2];
            }
            ok = true;
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return ok;
}

class ScreenshotTest : public ScreenTest {
  protected:
    std::string Path(const char *name) {
        return ::testing::TempDir() + "pm-shot-" + std::to_string(getpid()) + "-" + name + ".png";
    }
    void Scene() {
        HPS hps = ScreenPs();
        RECTL all{0, 0, cx, cy};
        WinFillRect(hps, &all, SYSCLR_BACKGROUND);
        RECTL win{40, 40, 400, 300};
        WinDrawBorder(hps, &win, 2, 2, SYSCLR_WINDOWFRAME, SYSCLR_WINDOW, DB_INTERIOR);
        pm::PsSetFontNameSize(hps, "10.System Monospaced");
        RECTL line{50, 260, 390, 290};
        WinDrawText(hps, -1, const_cast<PCH>("WM_PAINT   0x0023 sent"), &line, CLR_DARKBLUE,
                    SYSCLR_ENTRYFIELD, DT_ERASERECT | DT_VCENTER);
        WinDrawPointer(hps, 300, 100, WinQuerySysPointer(HWND_DESKTOP, SPTR_ICONWARNING, FALSE), 0);
        WinReleasePS(hps);
    }
};

TEST_F(ScreenshotTest, WholeScreenReadsBackPelForPel) {
    Scene();
    std::string path = Path("whole"), error;
    ASSERT_TRUE(pm::ScreenshotWrite(path.c_str(), nullptr, error)) << error;
    Image img;
    ASSERT_TRUE(ReadPng(path, img));
    ASSERT_EQ(img.cx, cx);
    ASSERT_EQ(img.cy, cy);
    long diff = 0;
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) diff += img.pels[size_t(cy - 1 - y) * cx + x] != Pel(x, y);
    EXPECT_EQ(diff, 0);
    std::remove(path.c_str());
}

TEST_F(ScreenshotTest, RectangleIsCutFromTheScreenAndClippedToIt) {
    Scene();
    std::string path = Path("part"), error;
    RECTL r{30, 20, 430, 320};
    ASSERT_TRUE(pm::ScreenshotWrite(path.c_str(), &r, error)) << error;
    Image img;
    ASSERT_TRUE(ReadPng(path, img));
    ASSERT_EQ(img.cx, 400);
    ASSERT_EQ(img.cy, 300);
    // The image's bottom-left pel is the rectangle's bottom-left pel.
    EXPECT_EQ(img.pels[size_t(299) * 400], Pel(30, 20));
    EXPECT_EQ(img.pels[0], Pel(30, 319));
    EXPECT_EQ(img.pels[size_t(299 - 30) * 400 + 20], Pel(50, 50));
    RECTL over{cx - 10, cy - 10, cx + 50, cy + 50};
    ASSERT_TRUE(pm::ScreenshotWrite(path.c_str(), &over, error)) << error;
    ASSERT_TRUE(ReadPng(path, img));
    EXPECT_EQ(img.cx, 10);
    EXPECT_EQ(img.cy, 10);
    std::remove(path.c_str());
}

TEST_F(ScreenshotTest, FailuresAreReportedAndLeaveNoFile) {
    std::string error;
    RECTL outside{cx + 1, 0, cx + 10, 10};
    std::string path = Path("none");
    EXPECT_FALSE(pm::ScreenshotWrite(path.c_str(), &outside, error));
    EXPECT_FALSE(error.empty());
    EXPECT_NE(access(path.c_str(), F_OK), 0);
    error.clear();
    EXPECT_FALSE(pm::ScreenshotWrite("/nonexistent-dir/x.png", nullptr, error));
    EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);
}

}  // namespace
