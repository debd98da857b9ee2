// The images of the system pointers and message-box icons, drawn from shapes laid out on
// a 32 x 32 design grid (y downwards) and scaled to the pointer size: filled shapes with a
// contrasting outline, hard-edged like the platform's pointer masks.
#include <cmath>
#include <functional>
#include <vector>

#define INCL_WIN
#include <os2.h>

#include "gpi/pointers.h"

namespace pm {

namespace {

using Shape = std::function<bool(double x, double y)>;
struct Pt {
    double x, y;
};

constexpr uint32_t kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu;

Shape Polygon(std::vector<Pt> pts) {
    return [pts](double x, double y) {
        bool in = false;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            if ((pts[i].y > y) != (pts[j].y > y) &&
                x < (pts[j].x - pts[i].x) * (y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                in = !in;
        }
        return in;
    };
}
Shape Rect(double x0, double y0, double x1, double y1) {
    return [=](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; };
}
Shape Circle(double cx, double cy, double r) {
    return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}
Shape Ring(double cx, double cy, double r0, double r1) {
    return [=](double x, double y) {
        double d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d <= r1 * r1 && d >= r0 * r0;
    };
}
Shape Union(std::vector<Shape> parts) {
    return [parts](double x, double y) {
        for (const Shape &p : parts)
            if (p(x, y)) return true;
        return false;
    };
}
Shape Minus(Shape a, Shape b) {
    return [a, b](double x, double y) { return a(x, y) && !b(x, y); };
}
Shape And(Shape a, Shape b) {
    return [a, b](double x, double y) { return a(x, y) && b(x, y); };
}
// `s` turned by `deg` degrees about the centre of the grid.
Shape Rotate(Shape s, double deg) {
    double c = std::cos(deg * M_PI / 180), n = std::sin(deg * M_PI / 180);
    return [s, c, n](double x, double y) {
        double dx = x - 16, dy = y - 16;
        return s(16 + dx * c + dy * n, 16 - dx * n + dy * c);
    };
}
// A bar of width `w` through the centre of the grid, of length `len`, turned by `deg`.
Shape Bar(double len, double w, double deg) {
    return Rotate(Rect(16 - len / 2, 16 - w / 2, 16 + len / 2, 16 + w / 2), deg);
}

class Canvas {
  public:
    Canvas(int cx, int cy, uint32_t *argb) : cx_(cx), cy_(cy), px_(argb) {
        for (int i = 0; i < cx * cy; ++i) px_[i] = 0;
    }
    // Paints `shape` in `fill`; pels within the outline width of its edge get `outline`
    // (no outline when it is 0).
    void Stamp(const Shape &shape, uint32_t fill, uint32_t outline) {
        double u = cx_ / 32.0;
        int t = outline ? std::max(1, static_cast<int>(std::lround(u))) : 0;
        std::vector<uint8_t> in(static_cast<size_t>(cx_) * cy_);
        for (int y = 0; y < cy_; ++y)
            for (int x = 0; x < cx_; ++x)
                in[static_cast<size_t>(y) * cx_ + x] =
                    shape((x + 0.5) / u, (y + 0.5) / (cy_ / 32.0));
        for (int y = 0; y < cy_; ++y)
            for (int x = 0; x < cx_; ++x) {
                if (!in[static_cast<size_t>(y) * cx_ + x]) continue;
                bool edge = false;
                for (int dy = -t; dy <= t && !edge; ++dy)
                    for (int dx = -t; dx <= t && !edge; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= cx_ || ny >= cy_ ||
                            !in[static_cast<size_t>(ny) * cx_ + nx])
                            edge = true;
                    }
                px_[static_cast<size_t>(y) * cx_ + x] = edge ? outline : fill;
            }
    }

  private:
    int cx_, cy_;
    uint32_t *px_;
};

Shape DoubleArrow(double deg) {
    return Rotate(Polygon({{1, 16},
                           {8, 9},
                           {8, 14.2},
                           {24, 14.2},
                           {24, 9},
                           {31, 16},
                           {24, 23},
                           {24, 17.8},
                           {8, 17.8},
                           {8, 23}}),
                  deg);
}

}  // namespace

bool DrawSystemPointer(long id, int cx, int cy, uint32_t *argb, int &xHot, int &yHot) {
    Canvas c(cx, cy, argb);
    // Hot spot in design units (y downwards); converted below.
    double hx = 16, hy = 16;
    switch (id) {
        case SPTR_ARROW:
            c.Stamp(Polygon({{1, 1},
                             {1, 24},
                             {6.5, 18.5},
                             {10.5, 27.5},
                             {14, 26},
                             {10, 17.5},
                             {17.5, 17.5}}),
                    kWhite, kBlack);
            hx = 1.5;
            hy = 1.5;
            break;
        case SPTR_TEXT:
            c.Stamp(Union({Rect(14.5, 4, 17.5, 28), Rect(10, 2, 22, 5), Rect(10, 27, 22, 30)}),
                    kBlack, kWhite);
            break;
        case SPTR_WAIT:
            c.Stamp(Circle(16, 16, 14), kWhite, kBlack);
            c.Stamp(Union({Rect(15, 6, 17, 17), Rect(15, 15, 24, 17)}), kBlack, 0);
            break;
        case SPTR_MOVE:
            c.Stamp(Union({DoubleArrow(0), DoubleArrow(90)}), kWhite, kBlack);
            break;
        case SPTR_SIZE:
            c.Stamp(Union({DoubleArrow(45), DoubleArrow(-45)}), kWhite, kBlack);
            break;
        case SPTR_SIZENWSE:
            c.Stamp(DoubleArrow(-45), kWhite, kBlack);
            break;
        case SPTR_SIZENESW:
            c.Stamp(DoubleArrow(45), kWhite, kBlack);
            break;
        case SPTR_SIZEWE:
            c.Stamp(DoubleArrow(0), kWhite, kBlack);
            break;
        case SPTR_SIZENS:
            c.Stamp(DoubleArrow(90), kWhite, kBlack);
            break;
        case SPTR_APPICON:
        case SPTR_PROGRAM:
            c.Stamp(Rect(3, 4, 29, 28), kWhite, kBlack);
            c.Stamp(Rect(3, 4, 29, 10), id == SPTR_APPICON ? 0xFF000080u : 0xFF008080u, kBlack);
            if (id == SPTR_PROGRAM) c.Stamp(Rect(7, 14, 25, 24), 0xFFCCCCCCu, kBlack);
            break;
        case SPTR_ICONINFORMATION:
            c.Stamp(Circle(16, 16, 15), 0xFF0000C0u, kBlack);
            c.Stamp(Union({Circle(16, 8.5, 2.4), Rect(14, 13, 18, 24), Rect(12, 13, 16, 15),
                           Rect(12, 23, 20, 25)}),
                    kWhite, 0);
            break;
        case SPTR_ICONQUESTION:
            c.Stamp(Circle(16, 16, 15), 0xFF008000u, kBlack);
            c.Stamp(Union({Minus(Ring(16, 11.5, 3.2, 6.6), Rect(0, 11.5, 16, 32)),
                           Rect(14.3, 15, 17.7, 20.5), Circle(16, 24.8, 2.2)}),
                    kWhite, 0);
            break;
        case SPTR_ICONERROR:
            c.Stamp(Circle(16, 16, 15), 0xFFC00000u, kBlack);
            c.Stamp(And(Union({Bar(18, 4, 45), Bar(18, 4, -45)}), Circle(16, 16, 15)), kWhite, 0);
            break;
        case SPTR_ICONWARNING:
            c.Stamp(Polygon({{16, 1.5}, {31, 29}, {1, 29}}), 0xFFFFFF00u, kBlack);
            c.Stamp(
                Union({Polygon({{14.2, 10}, {17.8, 10}, {17, 21}, {15, 21}}), Circle(16, 25, 1.9)}),
                kBlack, 0);
            break;
        case SPTR_ILLEGAL:
            c.Stamp(Union({Ring(16, 16, 9, 14), And(Bar(24, 4.5, 45), Circle(16, 16, 13))}), kBlack,
                    kWhite);
            break;
        case SPTR_FILE:
            c.Stamp(Polygon({{7, 3}, {20, 3}, {26, 9}, {26, 29}, {7, 29}}), kWhite, kBlack);
            c.Stamp(Polygon({{20, 3}, {26, 9}, {20, 9}}), 0xFFCCCCCCu, kBlack);
            break;
        case SPTR_MULTFILE:
            c.Stamp(Rect(10, 2, 27, 24), kWhite, kBlack);
            c.Stamp(Rect(5, 8, 22, 30), kWhite, kBlack);
            break;
        case SPTR_FOLDER:
            c.Stamp(Polygon({{3, 6}, {12, 6}, {14, 9}, {29, 9}, {29, 27}, {3, 27}}), 0xFFE0C040u,
                    kBlack);
            break;
        default:
            return false;
    }
    xHot = static_cast<int>(hx * cx / 32.0);
    yHot = cy - 1 - static_cast<int>(hy * cy / 32.0);
    if (id == SPTR_ARROW) {
        // The hot spot is the tip: the first pel of the image's top row with ink.
        for (int i = 0; i < cx * cy; ++i)
            if (argb[i] >> 24) {
                xHot = i % cx;
                yHot = cy - 1 - i / cx;
                break;
            }
    }
    return true;
}

}  // namespace pm
