/*
 * Pins byte order and alpha rules of the colour conversions, using four different bytes so that a
 * swapped pair changes the result.
 */
#include "zk/property/geometry.h"

#include <gtest/gtest.h>

namespace zk {
namespace {

TEST(Geometry, ColourByteOrders)
{
    const Colour colour{0x12, 0x34, 0x56, 0x78};
    EXPECT_EQ(ColourToArgb(colour), 0x78123456u);
    EXPECT_EQ(ColourFromArgb(0x78123456u), colour);
    EXPECT_EQ(ColourToBgr(colour), 0x00563412u);
    EXPECT_EQ(ColourFromBgr(0xFF563412u), (Colour{0x12, 0x34, 0x56, 255}));
    EXPECT_EQ(ColourFromArgb(0), (Colour{0, 0, 0, 0}));
}

} // namespace
} // namespace zk
