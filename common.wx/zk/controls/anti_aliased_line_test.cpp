/*
 * Measures the painted line by its brightness: white on black makes the red channel a direct
 * reading of coverage, and CoverageAcross sums it over one column or row. The tests cover the band
 * width for several slopes, exact blending over a grey background, inputs that must paint nothing,
 * and ends far outside the image.
 */
#include "zk/controls/anti_aliased_line.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zk {
namespace {

const Colour kWhite{255, 255, 255, 255};

// Coverage painted white on black, summed across the line at one position
// along the main axis, in units of a pixel.
double CoverageAcross(const RgbImage& image, int along, bool steep)
{
    int sum = 0;
    const int across = steep ? image.GetWidth() : image.GetHeight();
    for (int i = 0; i < across; ++i)
        sum += steep ? image.GetPixel(i, along).red : image.GetPixel(along, i).red;
    return sum / 255.0;
}

TEST(AntiAliasedLine, EveryInnerColumnCarriesTheBandWidth)
{
    struct Case {
        double x0, y0, x1, y1;
        int width;
        bool steep;
        int first, last;  // inner columns (rows when steep)
        double coverage;
    };
    const Case cases[] = {
        {2, 5, 17, 5, 2, false, 3, 16, 2},       // flat
        {17, 5.3, 2, 5.3, 2, false, 3, 16, 2},   // right to left, between rows
        {2, 4.5, 17, 7.2, 5, false, 3, 16, 5},   // shallow, width 5
        {5, 1, 5, 17, 2, true, 2, 16, 2},        // steep
        {3, 3, 15, 15, 2, false, 4, 14, 3},      // diagonal: band sqrt(2) * 2 rounded
    };
    for (const Case& c : cases) {
        RgbImage image(20, 20);
        AntiAliasedLine(image, kWhite, c.x0, c.y0, c.x1, c.y1, c.width);
        for (int a = c.first; a <= c.last; ++a)
            EXPECT_NEAR(CoverageAcross(image, a, c.steep), c.coverage, 0.02) << c.x0 << "," << c.y0 << " at " << a;
        EXPECT_EQ(CoverageAcross(image, c.first - 1, c.steep), 0) << "end column stays unpainted";
        EXPECT_EQ(CoverageAcross(image, c.last + 1, c.steep), 0) << "end column stays unpainted";
    }
}

TEST(AntiAliasedLine, BlendsOverTheBackground)
{
    RgbImage image(10, 10);
    image.Fill(Colour{100, 100, 100, 255});
    AntiAliasedLine(image, Colour{200, 0, 0, 255}, 0, 4.25, 9, 4.25, 2);
    // The band runs from 3.25 to 5.25: row 3 covered 0.75, row 4 fully, row 5 0.25.
    EXPECT_EQ(image.GetPixel(4, 3), (Colour{175, 25, 25, 255}));
    EXPECT_EQ(image.GetPixel(4, 4), (Colour{200, 0, 0, 255}));
    EXPECT_EQ(image.GetPixel(4, 5), (Colour{125, 75, 75, 255}));
    EXPECT_EQ(image.GetPixel(4, 6), (Colour{100, 100, 100, 255}));
}

TEST(AntiAliasedLine, DegenerateLinesDrawNothing)
{
    struct Case {
        double x0, y0, x1, y1;
        int width;
    };
    // The last line has a length, but both ends round to 5, so the walk would go from 6 to 4.
    const Case cases[] = {
        {5, 5, 5, 5, 2}, {1, 1, 8, 8, 0}, {NAN, 1, 8, 8, 2}, {1, 1, INFINITY, 8, 2}, {5.2, 5, 5.4, 5, 2},
    };
    for (const Case& c : cases) {
        RgbImage image(10, 10);
        AntiAliasedLine(image, kWhite, c.x0, c.y0, c.x1, c.y1, c.width);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                ASSERT_EQ(image.GetPixel(x, y).red, 0) << c.x0 << "," << c.y0;
    }
}

TEST(AntiAliasedLine, FarEndsOutsideThePictureAreCut)
{
    RgbImage image(10, 10);
    // Clipping cuts the walk to the columns near the image instead of two billion steps, and
    // columns 0 and 9 are painted because the true ends lie far outside.
    AntiAliasedLine(image, kWhite, -1e9, 5, 1e9, 5, 2);
    EXPECT_NEAR(CoverageAcross(image, 0, false), 2, 0.02);
    EXPECT_NEAR(CoverageAcross(image, 9, false), 2, 0.02);
    EXPECT_EQ(RoundHalfAway(2.5), 3);
    EXPECT_EQ(RoundHalfAway(-2.5), -3);
    EXPECT_EQ(RoundHalfAway(1e300), 2147483647);
}

} // namespace
} // namespace zk
