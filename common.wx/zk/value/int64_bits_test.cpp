/*
 * Checks the 64-bit helpers against fixed inputs whose answers can be worked out by hand. The sign
 * extension cases run from a table, and the other tests call the helpers directly. The cases lean
 * towards the edges: the extreme integers, a width of 0 or 64, bit 64, and inputs with no set bit.
 * In the field test one word is carried from step to step, so the order of its lines matters.
 */
#include "zk/value/int64_bits.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace zk {
namespace {

TEST(SignExtendBits, ReadsTheLowBitsAsASignedNumber)
{
    struct Case {
        unsigned n;
        uint64_t value;
        int64_t expected;
        bool overflow;
    };
    // Zeros above the field raise no flag even when the reading is negative: 0xFF gives -1
    // unflagged. In 0x1FF only bit 8 is set above the field, which is neither all zeros nor all
    // ones, so it is flagged.
    const Case cases[] = {
        {8, 0xFF, -1, false},
        {8, 0x1FF, -1, true},
        {8, 0x7F, 127, false},
        {8, 0x17F, 127, true},
        {8, 0xFFFFFFFFFFFFFF80, -128, false},
        {1, 5, 5, false},
        {64, 5, 5, false},
        {63, 0x4000000000000000, static_cast<int64_t>(0xC000000000000000), false},
    };
    for (const auto& c : cases) {
        // A fresh flag for each case keeps one case's overflow from showing up in the next.
        bool overflow = false;
        EXPECT_EQ(SignExtendBits(c.n, c.value, &overflow), c.expected) << c.n << " " << c.value;
        EXPECT_EQ(overflow, c.overflow) << c.n << " " << c.value;
    }
}

TEST(Int64Bits, MagnitudesAndDifferencesNeverOverflow)
{
    EXPECT_EQ(AbsInt64(INT64_MIN), uint64_t{1} << 63);
    EXPECT_EQ(AbsDifferenceInt64(INT64_MIN, INT64_MAX), UINT64_MAX);
    EXPECT_EQ(AbsDifferenceInt64(-3, -10), 7u);
    EXPECT_EQ(AbsDifferenceUInt64(3, 10), 7u);
    // Casting UINT64_MAX to int64 would make it -1 and turn this answer round.
    EXPECT_EQ(CompareInt64UInt64(INT64_MAX, UINT64_MAX), -1);
    EXPECT_EQ(CompareUInt64Int64(uint64_t{1} << 63, INT64_MAX), 1);
    EXPECT_EQ(SignumInt64(INT64_MIN), -1);
}

TEST(Int64Bits, FieldsMasksAndSingleBits)
{
    EXPECT_EQ(BitMask64(0, 3), 0u);
    // At full width the shift has no effect.
    EXPECT_EQ(BitMask64(64, 3), UINT64_MAX);
    EXPECT_EQ(BitMask64(4, 8), 0xF00u);
    // 0xABCD shifted right by 4 is 0xABC, and its low 8 bits are 0xBC.
    EXPECT_EQ(ExtractBits64(0xABCD, 4, 8), 0xBCu);
    EXPECT_EQ(ExtractBits64(0xABCD, 0, 64), 0xABCDu);

    uint64_t word = 0xFFFF;
    EXPECT_TRUE(SetBitField64(word, 4, 8, 0x12));
    // Bits 4 to 11 are replaced: 0xF00F combined with 0x120.
    EXPECT_EQ(word, 0xF12Fu);
    // Refused in turn: a value needing nine bits, a field ending past bit 63, and an empty field.
    EXPECT_FALSE(SetBitField64(word, 4, 8, 0x100));
    EXPECT_FALSE(SetBitField64(word, 60, 8, 1));
    EXPECT_FALSE(SetBitField64(word, 0, 0, 0));
    EXPECT_TRUE(SetBitField64(word, 0, 64, 7));
    EXPECT_EQ(word, 7u);

    EXPECT_TRUE(SetBit64(word, 63, true));
    EXPECT_TRUE(TestBit64(word, 63));
    EXPECT_FALSE(SetBit64(word, 64, true));
    EXPECT_FALSE(TestBit64(word, 64));
    EXPECT_TRUE(SetMask64(word, 0x3, false));
    // The word was 7 plus bit 63; clearing mask 0x3 leaves bits 2 and 63.
    EXPECT_EQ(word, (uint64_t{1} << 63) | 4);
}

TEST(Int64Bits, ReversalsAndCounts)
{
    EXPECT_EQ(ReverseBits8(0x01), 0x80);
    EXPECT_EQ(ReverseBits8(0x1E), 0x78);
    EXPECT_EQ(ReverseBits64(1), uint64_t{1} << 63);
    EXPECT_EQ(ReverseBits64(0x0123456789ABCDEF), 0xF7B3D591E6A2C480u);
    EXPECT_EQ(ReverseBytes64(0x0123456789ABCDEF), 0xEFCDAB8967452301u);
    EXPECT_EQ(ReverseNibbles64(0x0123456789ABCDEF), 0xFEDCBA9876543210u);
    EXPECT_EQ(ReverseWords64(0x0123456789ABCDEF), 0xCDEF89AB45670123u);
    EXPECT_EQ(MakeUInt64(0x12345678, 0x9ABCDEF0), 0x123456789ABCDEF0u);
    EXPECT_EQ(PopCount64(0xF0F0), 8);
    EXPECT_EQ(ClearBitCount64(0xF0F0), 56);
    EXPECT_TRUE(Parity64(0x7));
    EXPECT_FALSE(Parity64(0x3));
    EXPECT_TRUE(IsPowerOfTwo64(0x1000));
    EXPECT_FALSE(IsPowerOfTwo64(0));
    EXPECT_EQ(HighestBitIndex64(0x1010, -1), 12);
    EXPECT_EQ(HighestBitIndex64(0, -1), -1);
    EXPECT_EQ(HighestBitValue64(0x1010, 9), 0x1000u);
    EXPECT_EQ(LowestBitIndex64(0x1010, -1), 4);
    EXPECT_EQ(LowestBitValue64(0x1010, 9), 0x10u);
    EXPECT_EQ(LowestBitValue64(0, 9), 9u);
    // The mask selects the bits of the second argument: 0xF000 from the first and 0x00F0 from the
    // second.
    EXPECT_EQ(MergeBits64(0xFF00, 0x00FF, 0x0FF0), 0xF0F0u);
}

} // namespace
} // namespace zk
