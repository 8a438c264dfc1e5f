/*
 * Checks the transfer buffer at the limits of its length byte and of its data area. The cases use
 * a buffer whose bytes count upwards, so an expected value also tells the offset it was read from.
 * Refused calls are checked for what they leave unchanged as well as for their result.
 */
#include "drives/dravik/link/ziv_buffer.h"

#include <gtest/gtest.h>

#include <cstring>

namespace ZIV {
namespace {

// Data byte i holds i, so a word read shows where it came from.
ZivBuffer CountingBuffer(uint8_t length)
{
    ZivBuffer buffer;
    buffer.length = length;
    for (size_t i = 0; i < ZivBuffer::kDataSize; ++i)
        buffer.data[i] = static_cast<uint8_t>(i);
    return buffer;
}

TEST(ZivBuffer, ReadsOnlyWithinWhatArrived)
{
    struct Case {
        uint8_t length;
        size_t index;
        uint16_t word;
        uint32_t dword;
    };
    const Case cases[] = {
        {250, 0, 0x0100, 0x03020100},
        {250, 61, 0x7B7A, 0xF7F6F5F4},  // the last whole 32-bit word: bytes 244 to 247
        {250, 62, 0x7D7C, 0},
        {250, 124, 0xF9F8, 0},          // the last whole word: bytes 248 and 249
        {250, 125, 0, 0},
        {250, 1000, 0, 0},
        {255, 62, 0x7D7C, 0},           // a length byte beyond the data changes nothing
        {3, 0, 0x0100, 0},
        {3, 1, 0, 0},
        {4, 0, 0x0100, 0x03020100},
        {7, 1, 0x0302, 0},
        {8, 1, 0x0302, 0x07060504},
        {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << int(c.length) << ", index " << c.index);
        ZivBuffer buffer = CountingBuffer(c.length);
        EXPECT_EQ(buffer.GetWord(c.index), c.word);
        EXPECT_EQ(buffer.GetDword(c.index), c.dword);
        // A dword of 0 in the table stands for an index outside the length; the rows inside it
        // have nonzero dwords, because their bytes count upwards.
        const bool inside = c.dword != 0;
        // None of the counted byte patterns reads as -2.5, so getting that value back means the
        // default was used.
        EXPECT_EQ(buffer.GetFloat(c.index, -2.5f) == -2.5f, !inside);
        EXPECT_EQ(buffer.SetFloat(c.index, 1.5f), inside);
        if (inside) {
            EXPECT_EQ(buffer.GetFloat(c.index, 0), 1.5f);
            // 0x3FC00000 is 1.5 in IEEE single precision.
            EXPECT_EQ(buffer.GetDword(c.index), 0x3FC00000u) << "stored little-endian";
        }
    }
}

TEST(ZivBuffer, SetDword0NeedsFourBytes)
{
    ZivBuffer buffer;
    buffer.length = 3;
    EXPECT_FALSE(buffer.SetDword0(0x11223344));
    // The refused call leaves the zero the buffer started with.
    EXPECT_EQ(buffer.data[0], 0);
    buffer.length = 4;
    EXPECT_TRUE(buffer.SetDword0(0x11223344));
    EXPECT_EQ(buffer.data[0], 0x44);
    EXPECT_EQ(buffer.data[3], 0x11);
}

TEST(ZivBuffer, CopiesRefuseWhatDoesNotFit)
{
    // One byte more than the data area, so the 251-byte copy is refused for its size and not for a
    // short source.
    uint8_t bytes[251] = {1, 2, 3};
    ZivBuffer buffer;
    buffer.length = 9;
    EXPECT_EQ(buffer.CopyIn(bytes, 3), kZivOk);
    EXPECT_EQ(buffer.length, 9) << "the length stays";
    EXPECT_EQ(buffer.data[2], 3);
    EXPECT_EQ(buffer.CopyIn(bytes, 250), kZivOk);
    EXPECT_EQ(buffer.CopyIn(bytes, 251), kZivLengthMismatch);
    EXPECT_EQ(buffer.CopyIn(nullptr, 1), kZivLengthMismatch);

    uint8_t out[250] = {};
    EXPECT_EQ(buffer.CopyOut(out, 9), kZivOk);
    EXPECT_EQ(out[2], 3);
    // 250 bytes were copied in above, but the length is still 9 and that is what counts here.
    EXPECT_EQ(buffer.CopyOut(out, 10), kZivLengthMismatch) << "fewer bytes arrived";
    EXPECT_EQ(buffer.CopyOut(nullptr, 1), kZivLengthMismatch);
}

TEST(ZivBuffer, ClearAssignAndEquals)
{
    ZivBuffer a = CountingBuffer(5);
    ZivBuffer b;
    b.Assign(a);
    EXPECT_TRUE(b.Equals(a));
    EXPECT_EQ(std::memcmp(a.data, b.data, sizeof a.data), 0) << "all 250 data bytes";
    // With length 5, byte 5 is the first that does not count and byte 4 the last that does.
    b.data[5] = 99;
    EXPECT_TRUE(b.Equals(a)) << "bytes past the length do not count";
    b.data[4] = 99;
    EXPECT_FALSE(b.Equals(a));
    b.Assign(a);
    // The bytes are equal again after Assign, so the length alone makes the difference.
    b.length = 6;
    EXPECT_FALSE(b.Equals(a));
    b.Clear();
    EXPECT_EQ(b.length, 0);
    // Byte 249 held 249 and lay far past the length, so this shows that the whole area is cleared.
    EXPECT_EQ(b.data[249], 0);
}

} // namespace
} // namespace ZIV
