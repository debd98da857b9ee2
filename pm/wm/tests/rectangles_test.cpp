// Rectangle arithmetic: each call against a table of rectangles whose answers the platform
// documents (left and bottom edges inside, right and top outside; an empty rectangle has no
// width or no height).
#include <gtest/gtest.h>

#define INCL_WINRECTANGLES
#include <os2.h>

#include <string>

namespace {

std::string Text(const RECTL &r) {
    return "{" + std::to_string(r.xLeft) + "," + std::to_string(r.yBottom) + "," +
           std::to_string(r.xRight) + "," + std::to_string(r.yTop) + "}";
}

bool Same(const RECTL &a, const RECTL &b) {
    return a.xLeft == b.xLeft && a.yBottom == b.yBottom && a.xRight == b.xRight && a.yTop == b.yTop;
}

const RECTL kEmpty = {0, 0, 0, 0};

struct PairCase {
    const char *name;
    RECTL a, b;
    BOOL intersects;
    RECTL intersection;
    BOOL unionNonEmpty;
    RECTL unionRect;
    BOOL differenceNonEmpty;
    RECTL difference;  // a minus b
};

const PairCase kPairs[] = {
    {"Overlapping",
     {0, 0, 10, 10},
     {5, 5, 15, 15},
     TRUE,
     {5, 5, 10, 10},
     TRUE,
     {0, 0, 15, 15},
     TRUE,
     {0, 0, 10, 10}},
    {"TouchingEdgesDoNotMeet",
     {0, 0, 10, 10},
     {10, 0, 20, 10},
     FALSE,
     kEmpty,
     TRUE,
     {0, 0, 20, 10},
     TRUE,
     {0, 0, 10, 10}},
    {"Apart",
     {0, 0, 5, 5},
     {20, 20, 30, 30},
     FALSE,
     kEmpty,
     TRUE,
     {0, 0, 30, 30},
     TRUE,
     {0, 0, 5, 5}},
    {"SecondInsideFirst",
     {0, 0, 10, 10},
     {2, 2, 8, 8},
     TRUE,
     {2, 2, 8, 8},
     TRUE,
     {0, 0, 10, 10},
     TRUE,
     {0, 0, 10, 10}},
    {"SecondCoversFirst",
     {2, 2, 8, 8},
     {0, 0, 10, 10},
     TRUE,
     {2, 2, 8, 8},
     TRUE,
     {0, 0, 10, 10},
     FALSE,
     kEmpty},
    {"SecondCutsTheLeftSide",
     {0, 0, 10, 10},
     {-5, -1, 4, 11},
     TRUE,
     {0, 0, 4, 10},
     TRUE,
     {-5, -1, 10, 11},
     TRUE,
     {4, 0, 10, 10}},
    {"SecondCutsTheTop",
     {0, 0, 10, 10},
     {0, 6, 10, 20},
     TRUE,
     {0, 6, 10, 10},
     TRUE,
     {0, 0, 10, 20},
     TRUE,
     {0, 0, 10, 6}},
    {"SecondCutsTheRightButNotTheFullHeight",
     {0, 0, 10, 10},
     {6, 1, 12, 10},
     TRUE,
     {6, 1, 10, 10},
     TRUE,
     {0, 0, 12, 10},
     TRUE,
     {0, 0, 10, 10}},
    {"FirstEmptyCountsForNothing",
     {3, 3, 3, 9},
     {0, 0, 4, 4},
     FALSE,
     kEmpty,
     TRUE,
     {0, 0, 4, 4},
     FALSE,
     kEmpty},
    {"BothEmpty", {3, 3, 3, 9}, {5, 5, 1, 1}, FALSE, kEmpty, FALSE, kEmpty, FALSE, kEmpty},
};

TEST(Rectangles, IntersectUnionAndSubtractAsDocumented) {
    for (const PairCase &c : kPairs) {
        RECTL a = c.a, b = c.b, dst = {99, 99, 99, 99};
        EXPECT_EQ(WinIntersectRect(0, &dst, &a, &b), c.intersects) << c.name;
        EXPECT_TRUE(Same(dst, c.intersection)) << c.name << " intersection " << Text(dst);
        dst = RECTL{99, 99, 99, 99};
        EXPECT_EQ(WinUnionRect(0, &dst, &a, &b), c.unionNonEmpty) << c.name;
        EXPECT_TRUE(Same(dst, c.unionRect)) << c.name << " union " << Text(dst);
        dst = RECTL{99, 99, 99, 99};
        EXPECT_EQ(WinSubtractRect(0, &dst, &a, &b), c.differenceNonEmpty) << c.name;
        EXPECT_TRUE(Same(dst, c.difference)) << c.name << " difference " << Text(dst);
        // The sources are left as they were, also when the destination is one of them.
        EXPECT_TRUE(Same(a, c.a) && Same(b, c.b)) << c.name;
        RECTL self = c.a;
        WinIntersectRect(0, &self, &self, &b);
        EXPECT_TRUE(Same(self, c.intersection)) << c.name << " in place " << Text(self);
    }
}

TEST(Rectangles, PointsOnTheLeftAndBottomEdgesAreInsideAndOnTheOthersOutside) {
    RECTL r;
    ASSERT_TRUE(WinSetRect(0, &r, 10, 20, 30, 40));
    EXPECT_TRUE(Same(r, RECTL{10, 20, 30, 40})) << Text(r);
    struct {
        POINTL p;
        BOOL inside;
    } points[] = {{{10, 20}, TRUE}, {{29, 39}, TRUE},  {{30, 25}, FALSE}, {{15, 40}, FALSE},
                  {{9, 25}, FALSE}, {{15, 19}, FALSE}, {{20, 30}, TRUE}};
    for (auto &pt : points)
        EXPECT_EQ(WinPtInRect(0, &r, &pt.p), pt.inside) << pt.p.x << "," << pt.p.y;
    RECTL empty = {5, 5, 5, 10};
    POINTL p = {5, 5};
    EXPECT_FALSE(WinPtInRect(0, &empty, &p));
}

TEST(Rectangles, MoveGrowCopyCompareAndEmpty) {
    RECTL r = {0, 0, 10, 20}, copy;
    ASSERT_TRUE(WinOffsetRect(0, &r, 5, -5));
    EXPECT_TRUE(Same(r, RECTL{5, -5, 15, 15})) << Text(r);
    ASSERT_TRUE(WinInflateRect(0, &r, 2, -3));
    EXPECT_TRUE(Same(r, RECTL{3, -2, 17, 12})) << Text(r);
    ASSERT_TRUE(WinCopyRect(0, &copy, &r));
    EXPECT_TRUE(WinEqualRect(0, &copy, &r));
    copy.yTop += 1;
    EXPECT_FALSE(WinEqualRect(0, &copy, &r));
    EXPECT_FALSE(WinIsRectEmpty(0, &r));
    RECTL flat = {0, 4, 10, 4}, inverted = {10, 0, 0, 10};
    EXPECT_TRUE(WinIsRectEmpty(0, &flat));
    EXPECT_TRUE(WinIsRectEmpty(0, &inverted));
    ASSERT_TRUE(WinSetRectEmpty(0, &r));
    EXPECT_TRUE(Same(r, kEmpty)) << Text(r);
}

TEST(Rectangles, MissingRectanglesAreRefused) {
    RECTL r = {0, 0, 1, 1};
    POINTL p = {0, 0};
    EXPECT_FALSE(WinSetRect(0, nullptr, 0, 0, 1, 1));
    EXPECT_FALSE(WinCopyRect(0, &r, nullptr));
    EXPECT_FALSE(WinPtInRect(0, nullptr, &p));
    EXPECT_FALSE(WinIntersectRect(0, nullptr, &r, &r));
    EXPECT_FALSE(WinUnionRect(0, &r, nullptr, &r));
    EXPECT_FALSE(WinSubtractRect(0, &r, &r, nullptr));
    EXPECT_TRUE(WinIsRectEmpty(0, nullptr));
}

}  // namespace
